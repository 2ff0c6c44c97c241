#include "platform/rtf/hiddenmarks.h"

#include "platform/rtf/keptwords.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace platform::rtf::detail {

bool joinsNext(const Paragraph& paragraph)
{
    const QVariantList mark = paragraph.block.property(HiddenMarkProperty).toList();
    return mark.size() == 2 && mark.at(1).toString() == u"\\v" && !paragraph.inList() && !paragraph.table
        && !paragraph.block.hasProperty(BreakAfterProperty) && !paragraph.block.hasProperty(SectionBreakProperty);
}

bool joinable(const Paragraph& paragraph)
{
    return !paragraph.table && !paragraph.inList() && !paragraph.block.hasProperty(BreakBeforeProperty)
        && std::none_of(paragraph.runs.cbegin(), paragraph.runs.cend(), [](const Run& run) {
               return run.format.isImageFormat() && run.format.hasProperty(WrappingFrameProperty);
           });
}

namespace {

// What a JoinMark joins: the hidden mark of the paragraph before it, the block and mark formats of
// the paragraph after it.
struct Joined
{
    QVariant hiddenMark;
    QTextBlockFormat block;
    QTextCharFormat mark;
};

constexpr const char* JoinedStoreName = "platform.rtf.joinedParagraphs";

} // namespace

QTextCharFormat joinMarkFormat(QTextDocument& doc, const Paragraph& first, const Paragraph& next)
{
    const int key
        = addToStore(doc, JoinedStoreName, Joined {first.block.property(HiddenMarkProperty), next.block, next.mark});
    QTextCharFormat format = first.mark;
    format.setProperty(JoinedParagraphProperty, key);
    return format;
}

void addJoinMarks(const QTextBlock& block, std::vector<int>& marks)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().hasProperty(JoinedParagraphProperty))
            continue;
        const QString text = fragment.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == JoinMark)
                marks.push_back(fragment.position() + int(i));
        }
    }
}

std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc)
{
    std::vector<int> marks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        addJoinMarks(block, marks);
    return paragraphsApart(doc, marks);
}

std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc, const std::vector<int>& marks)
{
    const auto store = storeOf<Joined>(doc, JoinedStoreName);
    if (marks.empty() || !store)
        return nullptr;
    std::unique_ptr<QTextDocument> apart(doc.clone());
    apart->setUndoRedoEnabled(false); // nobody undoes the copy's edits
    for (const QByteArray& name : doc.dynamicPropertyNames())
        apart->setProperty(name.constData(), doc.property(name.constData()));
    // A copy's first block takes the format of the block it is copied into, not its own.
    QTextCursor first(apart.get());
    first.setBlockFormat(doc.begin().blockFormat());
    first.setBlockCharFormat(doc.begin().charFormat());
    // Taking out a mark and putting a block's end in its place leaves every later position as it was.
    // One edit: a cursor moved outside an edit lays out the block it lands in, each time anew.
    first.beginEditBlock();
    for (const int position : marks) {
        QTextCursor cursor(apart.get());
        cursor.setPosition(position + 1);
        QTextCharFormat mark = cursor.charFormat(); // the hidden mark's own format
        const auto found = store->find(mark.intProperty(JoinedParagraphProperty));
        if (found == store->end())
            continue;
        const Joined& joined = found->second;
        mark.clearProperty(JoinedParagraphProperty);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextBlockFormat before = cursor.blockFormat();
        if (joined.hiddenMark.isValid())
            before.setProperty(HiddenMarkProperty, joined.hiddenMark);
        else
            before.clearProperty(HiddenMarkProperty);
        cursor.setBlockFormat(before);
        cursor.setBlockCharFormat(mark);
        cursor.insertBlock(joined.block, joined.mark);
    }
    first.endEditBlock();
    return apart;
}

} // namespace platform::rtf::detail
