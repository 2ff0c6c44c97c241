#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::ui {

// Text lengths in characters as the user sees them: a character outside the Basic Multilingual
// Plane (an emoji) is two UTF-16 units and counts once, and no cut ever falls between its halves.
qsizetype characterCount(const QString& text);
// The first maximum characters of text.
QString leftCharacters(const QString& text, qsizetype maximum);

// Removes the control characters from text, as a single-line box keeps it: a line break (CR LF
// counting as one), a tab or a line or paragraph separator becomes one blank, and any other control
// character (NUL, BEL, ESC…) is dropped without cutting what follows it, as are the controls of
// bidirectional text (the marks U+200E and U+200F, embeddings and overrides U+202A–U+202E, isolates
// U+2066–U+2069). pos, a place in text, is moved with what stood before it.
void withoutControlCharacters(QString& text, int& pos);

// The validator of a single-line box: the text arrives in it already without control characters
// (withoutControlCharacters) and within the box's length limit (limitLength), in one change, so
// that everybody told of the change sees the box's final text. The box's earlier validator, if
// any, still judges the text between the two steps. Owned by the box.
class SingleLineValidator : public QValidator
{
    Q_OBJECT

public:
    SingleLineValidator(QLineEdit* box, const QValidator* inner);
    ~SingleLineValidator() override;

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QPointer<QLineEdit> m_box;
    QPointer<const QValidator> m_inner;
};

// Limits a box to maximum characters, however the text arrives. What is typed, pasted or dropped
// past the limit is dropped from the end of what just arrived, so the text after the caret stays
// and the caret stays where the insertion ended; a text set by the program is cut at the limit.
// A single-line box is cut before it reports the change, so that textChanged carries the final
// text only, and keeps no control character (keepSingleLine). In a multi-line box line breaks
// count as characters and are kept. A box keeps one limit: a later call replaces it.
void limitLength(QLineEdit* box, int maximum);
void limitLength(QPlainTextEdit* box, int maximum);
// Keeps control characters out of a single-line box, however the text arrives (SingleLineValidator).
// A validator set on the box later replaces this one; one set before keeps judging the text.
void keepSingleLine(QLineEdit* box);
// The limit given to a box, or 0 when it has none.
int lengthLimit(const QWidget* box);

} // namespace platform::ui
