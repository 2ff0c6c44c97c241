#include "platform/rtf/hiddenmarks.h"

#include "platform/rtf/keptwords.h"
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

QTextCharFormat joinMarkFormat(const Paragraph& first, const Paragraph& next)
{
    QTextCharFormat format = first.mark;
    format.setProperty(JoinedParagraphProperty,
                       QVariantList {first.block.property(HiddenMarkProperty),
                                     QVariant::fromValue(QTextFormat(next.block)),
                                     QVariant::fromValue(QTextFormat(next.mark))});
    return format;
}

std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc)
{
    std::vector<int> marks; // positions of the join marks, in order
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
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
    if (marks.empty())
        return nullptr;
    std::unique_ptr<QTextDocument> apart(doc.clone());
    for (const QByteArray& name : doc.dynamicPropertyNames())
        apart->setProperty(name.constData(), doc.property(name.constData()));
    // A copy's first block takes the format of the block it is copied into, not its own.
    QTextCursor first(apart.get());
    first.setBlockFormat(doc.begin().blockFormat());
    first.setBlockCharFormat(doc.begin().charFormat());
    // Taking out a mark and putting a block's end in its place leaves every later position as it was.
    for (const int position : marks) {
        QTextCursor cursor(apart.get());
        cursor.setPosition(position + 1);
        QTextCharFormat mark = cursor.charFormat(); // the hidden mark's own format
        const QVariantList joined = mark.property(JoinedParagraphProperty).toList();
        if (joined.size() != 3)
            continue;
        mark.clearProperty(JoinedParagraphProperty);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextBlockFormat before = cursor.blockFormat();
        if (joined.at(0).isValid())
            before.setProperty(HiddenMarkProperty, joined.at(0));
        else
            before.clearProperty(HiddenMarkProperty);
        cursor.setBlockFormat(before);
        cursor.setBlockCharFormat(mark);
        cursor.insertBlock(joined.at(1).value<QTextFormat>().toBlockFormat(),
                           joined.at(2).value<QTextFormat>().toCharFormat());
    }
    return apart;
}

} // namespace platform::rtf::detail
