#pragma once

class QLineEdit;
class QWidget;

// A long text the program puts in a box (a project's title, a use name, a person's name) is read
// from its start, not from its end, where QLineEdit leaves the caret.
namespace inicioVisible {

// From now on, while caja is read-only, each text the program sets in it is shown from its start;
// the text it already holds too. A box the user may type in is left as it is.
void vigilar(QLineEdit* caja);
// vigilar() for every single-line box inside ventana.
void vigilarCajas(QWidget& ventana);

// Shows from its start every box inside ventana the program has just filled, read-only or not (a
// stored impreso's fields, a new one's proposals): the caret goes before the first character. The
// box with the focus and any box already typed in keep their caret. In an editable box the caret
// goes back to the end, where typing continues the text, when the box gets the focus from the
// keyboard or a key reaches it first; a click places it where it lands.
void mostrarInicio(QWidget& ventana);

} // namespace inicioVisible
