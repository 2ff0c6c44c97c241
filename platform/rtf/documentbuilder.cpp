#include "platform/rtf/documentbuilder.h"

#include "platform/rtf/preserved.h"

#include <QTextDocument>
#include <QTextList>

namespace platform::rtf::detail {

DocumentBuilder::DocumentBuilder(QTextDocument* doc)
    : m_cursor(doc)
{
    m_cursor.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder()
{
    m_cursor.endEditBlock();
}

void DocumentBuilder::add(const Paragraph& paragraph)
{
    if (m_count == 0) {
        m_cursor.setBlockFormat(paragraph.block);
        m_cursor.setBlockCharFormat(paragraph.mark);
    } else {
        m_cursor.insertBlock(paragraph.block, paragraph.mark);
    }
    ++m_count;
    for (const Run& run : paragraph.runs) {
        if (run.format.isImageFormat())
            m_cursor.insertImage(run.format.toImageFormat());
        else if (!run.text.isEmpty())
            m_cursor.insertText(run.text, run.format);
    }
    attachToList(paragraph);
}

void DocumentBuilder::addGroupsAtEnd(const QVariant& groups)
{
    QTextBlockFormat format = m_cursor.blockFormat();
    QVariantList all = format.property(GroupsAtEndProperty).toList();
    all.append(groups.toList());
    format.setProperty(GroupsAtEndProperty, all);
    m_cursor.setBlockFormat(format);
}

void DocumentBuilder::attachToList(const Paragraph& paragraph)
{
    const auto level = static_cast<std::size_t>(paragraph.bulletLevel);
    if (level == 0) {
        m_lists.clear();
        return;
    }
    // A shallower item closes the deeper lists, as a new outline branch starts there.
    m_lists.resize(level);
    OpenList& open = m_lists[level - 1];
    if (open.list && open.style == paragraph.bulletStyle) {
        open.list->add(m_cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(paragraph.bulletStyle);
    format.setIndent(paragraph.bulletLevel);
    open = {m_cursor.createList(format), paragraph.bulletStyle};
}

QString sanitized(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean.append(c);
            clean.append(text[++i]);
        } else if (c.isSurrogate()) {
            clean.append(QChar::ReplacementCharacter);
        } else if ((u < 0x20 && u != u'\t') || u == 0x7f || u == QChar::ParagraphSeparator
                   || u == QChar::ObjectReplacementCharacter || u == 0xfdd0 || u == 0xfdd1 || u == 0xfeff) {
            // control characters, the document's block and frame markers and byte-order marks
            continue;
        } else {
            clean.append(c);
        }
    }
    return clean;
}

} // namespace platform::rtf::detail
