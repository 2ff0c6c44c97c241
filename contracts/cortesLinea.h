#pragma once

#include <QTextOption>

class QTextDocument;

// Where the editor breaks the lines of a document. At word boundaries, a word longer than the line
// broken anywhere: the usual way. But the text layout lays out each line of a word longer than the
// line by measuring the whole rest of the word first, so that one word of some thousand characters
// (a paragraph of runs with no blank between them, say) costs the square of its length, for every
// layout of its paragraph: such a document breaks its lines anywhere, each line measured once.
namespace cortesLinea {

// Characters without a place to break between them, beyond which a document breaks its lines anywhere:
// more than any line holds, and few enough to lay out a line quickly.
inline constexpr int PalabraMaxima = 1000;

// The way doc's lines break: anywhere when it holds a word of more than PalabraMaxima characters.
// Counts each character once.
QTextOption::WrapMode modoPara(const QTextDocument& doc);

} // namespace cortesLinea
