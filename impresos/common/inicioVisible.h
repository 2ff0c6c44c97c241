#pragma once

class QLineEdit;
class QWidget;

// A long text the program puts in a read-only box (a project's title, a use name, a person's name)
// is read from its start, not from its end, where QLineEdit leaves the caret.
namespace inicioVisible {

// From now on, while caja is read-only, each text the program sets in it is shown from its start;
// the text it already holds too. A box the user may type in is left as it is.
void vigilar(QLineEdit* caja);
// vigilar() for every single-line box inside ventana.
void vigilarCajas(QWidget& ventana);

} // namespace inicioVisible
