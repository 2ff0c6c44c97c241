#pragma once

#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/wordcount.h"

#include <QByteArray>
#include <QList>

class QTextDocument;

// What a save would change of the file a document was read from, found by counting rather than
// from a list of known losses: every control word and destination of the file read against those
// of what the writer writes of the document as read, each counted by what it states (wordcount.h).
namespace platform::rtf::detail {

// What `written` holds fewer of than `read`: any word, destination or font table word whose count
// falls, once what the writer writes in another form is counted by what it means (cells merged
// across, written as one wide cell).
QList<SaveChange> lostOnSave(const WordCounts& read, const WordCounts& written);

// Keeps with `doc` what the check needs, the bytes `read` into it, and makes the check when it is
// first asked for (saveChanges()), so that opening a document does not write it: the counts of
// `read` against what the writer writes of the document as the reader left it. While the document
// has not changed since, that is the document itself; once it has, the bytes are read again into a
// document of their own, so that edits never show as losses.
void checkSaveWhenAsked(QTextDocument& doc, const QByteArray& read);
// Everything a save would lose (what saveChanges() tells, and planora_rtf_rewrite).
QList<SaveChange> allSaveChanges(const QTextDocument& doc);
// Settles the check of `doc` with `changes`, dropping any check still waiting.
void setSaveChanges(QTextDocument& doc, const QList<SaveChange>& changes);

} // namespace platform::rtf::detail
