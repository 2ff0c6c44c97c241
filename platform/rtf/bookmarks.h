#pragma once

#include "platform/rtf/preserved.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QTextFormat>

#include <optional>

class QTextBlock;
class QTextDocument;

// Bookmarks: each end ({\*\bkmkstart name}, {\*\bkmkend name}) is a kept group where it stood, and
// the text between them carries the bookmark's name. An edit can delete the text holding one end and
// leave the other; written alone, a word processor cannot resolve the references to it ("Error:
// Reference source not found"), and a pair collapsed where the end stood leaves them nothing to
// print. The writer writes the end an edit took away round the text still standing in the bookmark:
// deleting part of a bookmark shrinks it to what remains. One whose text went whole goes back as a
// collapsed pair where its remaining end stands, so that the bookmark goes on as a place.
namespace platform::rtf::detail {

// On a run's format: the bookmarks its text stands in, their names separated by spaces.
inline constexpr int BookmarkSpanProperty = QTextFormat::UserProperty + 0x52B0;

struct BookmarkEnd
{
    QByteArray name;
    bool start = true;
};

// The bookmark end a kept group is, when it is one and nothing else.
std::optional<BookmarkEnd> bookmarkEnd(QByteArrayView group);

// The bookmarks open at a point of the text, as the reader finds their ends in order: at most
// MaxOpenBookmarks at once (a file may open thousands and end none); one beyond them spans no text,
// and goes back as a collapsed pair where its end stands should an edit delete the other.
inline constexpr qsizetype MaxOpenBookmarks = 32;
void followBookmark(QString& open, const BookmarkEnd& end);

class BookmarkPairs
{
public:
    // Every end of a bookmark the document's kept groups hold, those inside larger groups included,
    // and the text each bookmark spans, found in steps: the document's own groups, then each block in
    // its order, then finish().
    void addDocumentGroups(const QTextDocument& doc);
    void addBlock(const QTextBlock& block);
    void finish();

    // The bytes to write for a kept group: as read, or a collapsed pair for a bookmark end alone.
    QByteArray toWrite(const QByteArray& group) const;
    // The ends an edit took away that go back in front of the document's position `position`.
    QByteArray movedTo(int position) const { return m_moved.value(position); }

private:
    struct Span
    {
        int first = -1; // where its first letter standing in the bookmark is
        int last = -1; // where the text standing in it ends
    };
    void add(QByteArrayView rtf, int position);
    void addSpans(const QTextFormat& format, int start, int end);

    QHash<QByteArray, int> m_starts; // each start read, at its position (-1 before the text)
    QHash<QByteArray, int> m_ends;
    QHash<QByteArray, Span> m_spans;
    QSet<QByteArray> m_completed; // bookmarks with one end alone whose other end is written where moved
    QHash<int, QByteArray> m_moved;
};

} // namespace platform::rtf::detail
