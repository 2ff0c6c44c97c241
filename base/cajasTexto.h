#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The text boxes of the windows, each with its length limit in whole characters (typed, pasted,
// dropped or loaded text never passes it, and no character is cut in two: platform::ui::limitLength).
namespace cajasTexto {

// A single-line box, which keeps no control character (a pasted line break becomes a blank); a
// limit of 0 leaves it without a length limit.
QLineEdit* caja(QWidget* padre, const QString& nombre, int limite);
// A multi-line box (observations, conditions, notes): line breaks kept, Tab leaves it, its
// vertical scroll bar always shown.
QPlainTextEdit* cajaVariasLineas(QWidget* padre, const QString& nombre, int limite);

// True when no text box of ventana (single- or multi-line) holds half a character, which nothing can
// store (a pasted fragment of an emoji, for instance); otherwise the user is told which box holds
// it, the box gets the focus, and the result is false.
bool sinCaracteresIncompletos(QWidget* ventana);

} // namespace cajasTexto
