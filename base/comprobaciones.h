#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace platform::ui {
class MaskedDateEdit;
}

// The key filters and the date, NIF and CIF checks that every window uses while the user types
// or before a value is stored. They keep no state and touch no database; the checks explain a
// refusal in a message titled "Aviso".
namespace modFunciones {

// A warning or refusal: the text with the exclamation icon, an OK button and the title "Aviso".
void aviso(const QString& texto, QWidget* ventana = nullptr);

// Key filters on a key code (8 Backspace, 44 comma, 45 minus, 48-57 digits, 65-90 and 97-122
// letters): the result, also written back into codigo, is the code when it passes and 0 when it
// is swallowed. Backspace and digits always pass; the minus sign only with negativos, the comma
// only with decimales; admitirLetrasNumeros also lets the letters A-Z and a-z through.
int admitirNumeros(int& codigo, bool negativos, bool decimales);
int admitirLetrasNumeros(int& codigo, bool negativos, bool decimales);
// The same filters kept on a box for good, for what the user types and pastes alike.
void admitirNumeros(QLineEdit* caja, bool negativos, bool decimales);
void admitirLetrasNumeros(QLineEdit* caja, bool negativos, bool decimales);

// The amount filter of a box that takes a signed decimal amount: a typed full stop writes a decimal
// comma; a comma, or a minus sign, is dropped when the box already holds one, unless the whole text
// is selected (it will be replaced); then the keys of admitirNumeros with the minus sign and the
// comma. The filter is for typed keys only: text pasted or dropped stays as it came, for the window
// to read (and refuse when it is no amount). A limit above 0 holds for typing and pasting alike: a
// key past it is dropped, a paste or a drop that would pass it is refused whole; a longer text set
// by the program (a stored amount) stays whole.
void admitirImporte(QLineEdit* caja, int limiteTecleo = 0);
// The length rule of a box, for what is typed, pasted or dropped alike: an edit that makes the
// text longer than limite, and longer than it was, is refused whole and the box undoes it (a cut
// figure would be another figure); a longer text the program set (a stored one) stays whole and
// may be shortened. alRechazarPegado, when given, is called once the box has undone a refused
// edit that would have added more than one character (a paste or a drop), never for a key pressed
// in a full box, which is dropped without a word; a paste of one character more goes untold too.
void limitarLargo(QLineEdit* caja, int limite, std::function<void()> alRechazarPegado = {});

// The control letter of a Spanish NIF number; empty text (after a logged error) for a negative number.
QString calcularLetraNIF(qint32 numero);
// True when cif passes the length, first-letter and control-character rules; otherwise the
// first rule broken is explained in a message.
bool validarCIF(const QString& cif);

// True for an untouched date box and for a complete, existing date from 1950 to 2100; otherwise,
// after isFecha's message, the whole text is selected and the box takes the focus.
bool validarFecha(platform::ui::MaskedDateEdit* caja);
// The check of a "dd/mm/yyyy" text behind validarFecha, with one message for the first failure.
bool isFecha(const QString& fecha);

} // namespace modFunciones
