#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

// The control words and destinations of RTF text counted by what they state, for comparing the file
// a document was read from with what the writer writes of it (the save check). Every word is
// counted, known to the reader or not; what counts as one is chosen so that two writers stating the
// same document in their own ways count alike:
//
// - A destination counts once for each group it opens.
// - Breaks and marks (\par, \page, \column, \sect, \cell, \row, their nested forms, \tab, \line, a
//   note's mark) count once each: each is a part of the text.
// - Any other word counts once for each paragraph that states it, however often the paragraph
//   restates it (a writer may state a run's words on every run, or join runs alike); inside a
//   destination (a note, a header, a field's instruction) its own paragraphs are counted apart. A
//   field's result is no destination: its paragraphs are the text's. A word of the paragraph's
//   formatting that \pard sets back, in its group, before any text follows it, states nothing and
//   is not counted (office suites write a note style's indents between a section's words and the
//   first paragraph's). Nor is a word of a run's formatting in a group that closes holding nothing
//   but such words: no text, group, break or other word (word processors write a revision id so,
//   before a picture or a paragraph's mark); it formats no character.
// - The words of a row's definition (from \trowd up to its first paragraph) count once for each row
//   of the table, as often as one definition of the row states them: a row defined again before
//   its \row, as some word processors write it, is the same row. What stands between a row's last
//   cell and its \row (or a nested row's {\*\nesttableprops}) is the paragraph of the row's end
//   mark: its definition there counts as the row's, and of its other words only those of the
//   paragraph's formatting (widow control, keeping with the next, spacing…), once for each row.
//   The paragraph of a cell of the outer table merged into another (\clvmrg into the one above,
//   \clmrg into the one before) states nothing when it holds no text: the cell shows the one it is
//   merged into, readers pass over its paragraph and the writer writes it empty.
// - The words of the font table, the style sheet and the list table count once for each entry
//   (group) that states them; the font table's are kept apart (`fonts`), as they describe fonts.
// - A word with a parameter of 0 is counted apart from the word (as "kerning0" beside "kerning"),
//   and only where the document's default formatting ({\*\defchp}, {\*\defpap}) states the word
//   with another value: elsewhere it states what the text has without it. A word of the
//   paragraph's formatting stated with 0 and with another value in one paragraph counts as the
//   last statement only (\sa140 … \sa0 is a paragraph without space after).
// - Not counted, as they state nothing the text would not hold without them: the words that set the
//   formatting back to its defaults (\plain, \pard, \sectd, \ql, \trql and the left-to-right words,
//   \nosupersub, \ulnone, \brdrnone) and \itap1 (the depth \intbl gives), the Unicode escapes and special characters
//   (written as Unicode), the document's code page words (a font's \fcharset and \cpg count with its entry); the colour
//   table (colours are written by their values, from what the text uses); and list labels written for readers without
//   lists (\listtext, \pntext, which stand for each other), except destinations of their own inside them.
namespace platform::rtf::detail {

struct WordCounts
{
    QHash<QByteArray, int> words;
    QHash<QByteArray, int> destinations;
    QHash<QByteArray, int> fonts; // the words of the font table's entries
};

// One pass over the tokens of `rtf`: linear in its size, with memory for each distinct word.
WordCounts countWords(QByteArrayView rtf);

} // namespace platform::rtf::detail
