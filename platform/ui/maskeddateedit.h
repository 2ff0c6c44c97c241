#pragma once

#include <QLineEdit>

namespace platform::ui {

// A date box with the mask "99/99/9999": unfilled places show "_", so an untouched box reads
// "__/__/____" and a half-typed one, say, "1_/1_/2004". Date checks read maskedText(); QLineEdit's
// own text() drops the unfilled places ("//" for an untouched box) and is not what they expect.
class MaskedDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    // What an untouched box shows: no date.
    static inline const QString Blank = QStringLiteral("__/__/____");

    explicit MaskedDateEdit(QWidget* parent = nullptr);

    // The box as shown, unfilled places included.
    QString maskedText() const { return displayText(); }
    // True while no digit has been typed.
    bool isBlank() const { return maskedText() == Blank; }
};

} // namespace platform::ui
