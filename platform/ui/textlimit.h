#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::ui {

// Text lengths in characters as the user sees them: a character outside the Basic Multilingual
// Plane (an emoji) is two UTF-16 units and counts once, and no cut ever falls between its halves.
qsizetype characterCount(const QString& text);
// The first maximum characters of text.
QString leftCharacters(const QString& text, qsizetype maximum);

// Limits a box to maximum characters, however the text arrives. What is typed, pasted or dropped
// past the limit is dropped from the end of what just arrived, so the text after the caret stays
// and the caret stays where the insertion ended; a text set by the program is cut at the limit.
// Line breaks count as characters and are kept. A box keeps one limit: a later call replaces it.
void limitLength(QLineEdit* box, int maximum);
void limitLength(QPlainTextEdit* box, int maximum);
// The limit given to a box, or 0 when it has none.
int lengthLimit(const QWidget* box);

} // namespace platform::ui
