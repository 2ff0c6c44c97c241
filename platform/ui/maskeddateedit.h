#pragma once

#include <QLineEdit>

namespace platform::ui {

// How every box under the date mask "99/99/9999" takes a date, however it is entered: a click into
// a box with no digit puts the caret at its first place, and a click past its end at the first
// unfilled place after the last digit, so that the digits typed next fill the mask in order; a
// click elsewhere in a partly filled box leaves the caret where it was clicked. A whole date pasted
// or dropped ("05/03/2024", "5/3/2024", "05032024") replaces what the box held; anything else is
// inserted at the caret as the mask allows. A box whose mask changes (a search box that takes a
// date or a text) behaves so only while it has the date mask. MaskedDateEdit takes this itself.
void takeDatesAsEntered(QLineEdit* box);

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

    // Shows a text read from storage as it is: under the mask when the mask shows it unchanged
    // ("31/02/2008", "01/02/____"), otherwise without the mask ("2008-03-15"), until the first key
    // that edits it starts an untouched date under the mask.
    void showStoredText(const QString& text);
    // Puts the mask back on a box showing a stored text without it; the text the program sets
    // next comes under the mask.
    void setMasked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform::ui
