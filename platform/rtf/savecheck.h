#pragma once

#include "platform/rtf/rtf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

class QTextDocument;

// What a save would change of the file a document was read from, found by counting rather than
// from a list of known losses: the control words and destinations of the file read against those
// of what the writer writes of the document as read, each counted by name.
namespace platform::rtf::detail {

struct WordCounts
{
    QHash<QByteArray, int> words;
    QHash<QByteArray, int> destinations;
};

// The words and destinations of RTF text that say what it holds. Not counted: what the writer
// writes afresh from what the editor shows, in its own words (the font and colour tables, list
// labels for readers without lists, the code page and Unicode escapes, the page's size and margins),
// and words that state a default (a parameter of 0, \plain, \pard, \ql, \nosupersub), which the writer
// leaves out.
WordCounts countWords(QByteArrayView rtf);

// What `written` holds fewer of than `read`: a destination written fewer times, a word or a break
// (a paragraph, page, column or section end, a row, a note's mark) that stood in the file and is no
// longer written at all or, for breaks, as often.
QList<SaveChange> lostOnSave(const WordCounts& read, const WordCounts& written);

// Keeps with `doc` what the check needs, the bytes `read` into it, and makes the check when it is
// first asked for (saveChanges()), so that opening a document does not write it: the counts of
// `read` against what the writer writes of the document as the reader left it. While the document
// has not changed since, that is the document itself; once it has, the bytes are read again into a
// document of their own, so that edits never show as losses.
void checkSaveWhenAsked(QTextDocument& doc, const QByteArray& read);
// Settles the check of `doc` with `changes`, dropping any check still waiting.
void setSaveChanges(QTextDocument& doc, const QList<SaveChange>& changes);

} // namespace platform::rtf::detail
