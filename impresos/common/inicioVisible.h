#pragma once

class QLineEdit;
class QWidget;

// A long text the program puts in a box (a project's title, a use name, a stored impreso) is read
// from its start: a box the user is not typing in shows the beginning of what it is given, not its
// end, where QLineEdit leaves the caret.
namespace inicioVisible {

// From now on, each text the program sets in caja while caja does not have the focus is shown
// from its start; the text caja already holds too. Typing, pasting and editing are left as they are.
void vigilar(QLineEdit* caja);
// vigilar() for every single-line box inside ventana.
void vigilarCajas(QWidget& ventana);

} // namespace inicioVisible
