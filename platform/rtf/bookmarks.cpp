#include "platform/rtf/bookmarks.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace platform::rtf::detail {

namespace {

// A bookmark's end as word processors write it; its name runs to the group's end.
const QRegularExpression& bookmarkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\\\\\*\\\\bkmk(start|end)[ \\r\\n]*([^{}\\\\]*)\\}"));
    return pattern;
}

QByteArray collapsedPair(const QByteArray& name)
{
    return "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + '}';
}

} // namespace

std::optional<BookmarkEnd> bookmarkEnd(QByteArrayView group)
{
    const QString text = QString::fromLatin1(group);
    const QRegularExpressionMatch match = bookmarkPattern().match(text);
    if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != text.size())
        return std::nullopt;
    return BookmarkEnd {match.captured(2).trimmed().toLatin1(), match.captured(1) == u"start"};
}

BookmarkPairs::BookmarkPairs(const QTextDocument& doc)
{
    for (const KeptGroup& group : documentGroups(doc))
        add(group.rtf);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (const KeptGroup& group : groupsOf(block.blockFormat().property(GroupsAtEndProperty)))
            add(group.rtf);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const KeptGroup& group : groupsOf(it.fragment().charFormat().property(GroupsBeforeProperty)))
                add(group.rtf);
        }
    }
}

void BookmarkPairs::add(QByteArrayView rtf)
{
    if (!rtf.contains("\\bkmk"))
        return;
    const QString text = QString::fromLatin1(rtf);
    for (auto it = bookmarkPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        (match.captured(1) == u"start" ? m_starts : m_ends).insert(match.captured(2).trimmed().toLatin1());
    }
}

QByteArray BookmarkPairs::toWrite(const QByteArray& group) const
{
    if (!group.contains("\\bkmk"))
        return group;
    const std::optional<BookmarkEnd> end = bookmarkEnd(group);
    if (!end || (end->start ? m_ends : m_starts).contains(end->name))
        return group;
    return collapsedPair(end->name);
}

} // namespace platform::rtf::detail
