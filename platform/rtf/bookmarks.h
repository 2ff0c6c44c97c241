#pragma once

#include "platform/rtf/preserved.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

#include <optional>

class QTextDocument;

// Bookmarks: each end ({\*\bkmkstart name}, {\*\bkmkend name}) is a kept group where it stood. An edit
// can delete the text holding one end and leave the other; written alone, a word processor cannot
// resolve the references to it ("Error: Reference source not found"). The writer writes an end whose
// other end the document no longer holds as a collapsed pair where it stands, so that the bookmark
// goes on as a place.
namespace platform::rtf::detail {

struct BookmarkEnd
{
    QByteArray name;
    bool start = true;
};

// The bookmark end a kept group is, when it is one and nothing else.
std::optional<BookmarkEnd> bookmarkEnd(QByteArrayView group);

class BookmarkPairs
{
public:
    // Every end of a bookmark the document's kept groups hold, those inside larger groups included.
    explicit BookmarkPairs(const QTextDocument& doc);

    // The bytes to write for a kept group: as read, or a collapsed pair for a bookmark end alone.
    QByteArray toWrite(const QByteArray& group) const;

private:
    void add(QByteArrayView rtf);

    QSet<QByteArray> m_starts;
    QSet<QByteArray> m_ends;
};

} // namespace platform::rtf::detail
