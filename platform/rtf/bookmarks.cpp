/*
 * Collects where bookmark ends stand and which text each bookmark still covers, then works out
 * what to write for an end whose partner is gone. The add steps fill the start, end and span
 * tables, and finish() compares them to place missing ends round the surviving text. After that,
 * toWrite() and movedTo() only look up the results, so they give complete answers only once
 * finish() has run. The names are the keys that tie all the tables together.
 */
#include "platform/rtf/bookmarks.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

namespace {

// A bookmark's end as word processors write it; its name runs to the group's end.
const QRegularExpression& bookmarkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\\\\\*\\\\bkmk(start|end)[ \\r\\n]*([^{}\\\\]*)\\}"));
    return pattern;
}

QByteArray startOf(const QByteArray& name)
{
    return "{\\*\\bkmkstart " + name + '}';
}

QByteArray endOf(const QByteArray& name)
{
    return "{\\*\\bkmkend " + name + '}';
}

} // namespace

std::optional<BookmarkEnd> bookmarkEnd(QByteArrayView group)
{
    if (!group.contains("\\bkmk"))
        return std::nullopt;
    // Latin-1 maps each byte to one character, so lengths compare directly and the name converts
    // back to the same bytes.
    const QString text = QString::fromLatin1(group);
    const QRegularExpressionMatch match = bookmarkPattern().match(text);
    // The match has to cover the whole group. A larger group that merely contains a bookmark end
    // is no end itself, and toWrite() returns it untouched.
    if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != text.size())
        return std::nullopt;
    return BookmarkEnd {match.captured(2).trimmed().toLatin1(), match.captured(1) == u"start"};
}

void followBookmark(QString& open, const BookmarkEnd& end)
{
    const QString name = QString::fromLatin1(end.name);
    // The open names are joined by spaces, so a name holding a space would split into several.
    // Such a bookmark gets no span, and finish() does not complete it.
    if (name.isEmpty() || name.contains(u' '))
        return;
    QStringList names = open.split(u' ', Qt::SkipEmptyParts);
    // Removing the name first serves both cases: an end closes it, and a repeated start does not
    // list it twice. With "a b" open, a start of "a" gives "b a", and an end of "b" gives "a".
    names.removeAll(name);
    if (end.start && names.size() < MaxOpenBookmarks)
        names.append(name);
    open = names.join(u' ');
}

void BookmarkPairs::addDocumentGroups(const QTextDocument& doc)
{
    // The position -1 puts these ends before all text, so a start found here precedes any span.
    for (const KeptGroup& group : documentGroups(doc))
        add(group.rtf, -1);
}

void BookmarkPairs::addBlock(const QTextBlock& block)
{
    // The fragments follow one another from the paragraph's start.
    int position = block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // Takes the old position as this fragment's start and moves position on to its end in one
        // step.
        const int start = std::exchange(position, position + fragment.length());
        for (const KeptGroup& group : groupsOf(format.property(GroupsBeforeProperty)))
            add(group.rtf, start);
        addSpans(format, start, position);
    }
    // By now position is the end of the last fragment, or the block's own start when the block is
    // empty.
    for (const KeptGroup& group : groupsOf(block.blockFormat().property(GroupsAtEndProperty)))
        add(group.rtf, position);
}

void BookmarkPairs::add(QByteArrayView rtf, int position)
{
    if (!rtf.contains("\\bkmk"))
        return;
    const QString text = QString::fromLatin1(rtf);
    for (auto it = bookmarkPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // A group goes back in front of the first text holding it.
        QHash<QByteArray, int>& ends = match.captured(1) == u"start" ? m_starts : m_ends;
        const QByteArray name = match.captured(2).trimmed().toLatin1();
        if (!ends.contains(name))
            ends.insert(name, position);
    }
}

void BookmarkPairs::addSpans(const QTextFormat& format, int start, int end)
{
    const QString names = format.stringProperty(BookmarkSpanProperty);
    if (names.isEmpty())
        return;
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
        // A new span begins at -1, so the first fragment seen sets its start and later ones only
        // extend its end. This relies on blocks being added in document order.
        Span& span = m_spans[name.toLatin1()];
        if (span.first < 0)
            span.first = start;
        span.last = std::max(span.last, end);
    }
}

// A bookmark that lost an end to an edit starts before the first letter still standing in it, or
// ends after the last, where those lie on the right side of the end it kept.
void BookmarkPairs::finish()
{
    for (auto it = m_spans.cbegin(); it != m_spans.cend(); ++it) {
        const QByteArray& name = it.key();
        const auto start = m_starts.constFind(name);
        const auto end = m_ends.constFind(name);
        if (start != m_starts.cend() && end != m_ends.cend())
            continue;
        // Both ends are gone but text still carries the name, so both are written round it. No
        // kept group is left to ask about this name, so it need not enter m_completed.
        if (start == m_starts.cend() && end == m_ends.cend()) {
            // Starts are appended and ends prepended, so at a shared position the ends come first.
            // A bookmark ending at 10 is closed before another starting at 10 opens.
            m_moved[it->first].append(startOf(name));
            m_moved[it->last].prepend(endOf(name));
            continue;
        }
        // With the end kept at 20 and the first letter at 12, the start goes to 12. With the first
        // letter at 25 it would follow its end, so nothing is moved and toWrite() writes a
        // collapsed pair instead.
        if (start == m_starts.cend() && it->first <= *end) {
            m_moved[it->first].append(startOf(name));
            m_completed.insert(name);
        } else if (end == m_ends.cend() && it->last >= *start) {
            m_moved[it->last].prepend(endOf(name));
            m_completed.insert(name);
        }
    }
}

QByteArray BookmarkPairs::toWrite(const QByteArray& group) const
{
    const std::optional<BookmarkEnd> end = bookmarkEnd(group);
    // Looks for the partner in the opposite table. The end goes out as read when the partner was
    // found or finish() has placed one; otherwise it becomes a start and end together.
    if (!end || (end->start ? m_ends : m_starts).contains(end->name) || m_completed.contains(end->name))
        return group;
    return startOf(end->name) + endOf(end->name);
}

} // namespace platform::rtf::detail
