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

} // namespace cajasTexto
