#include "platform/rtf/picture.h"
#include "platform/rtf/reader.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextDocument>
#include <QUrl>

#include <utility>

namespace platform::rtf::detail {

// A picture the editor can show: an image in the text, whose format holds the group to write back.
bool PictureReader::keepPicture(QByteArrayView raw)
{
    if (m_state.group().dest != Dest::Text)
        return false;
    const auto picture = pictureOf(raw, &m_decoding);
    if (!picture)
        return false;
    const QString name = QStringLiteral("rtf-picture:%1").arg(m_state.nextGroupId++);
    if (picture->decoding)
        m_decodingNames.emplace_back(name, *picture->decoding);
    else
        m_state.doc->addResource(QTextDocument::ImageResource, QUrl(name), picture->image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture->size.width());
    format.setHeight(picture->size.height());
    format.setProperty(PictureGroupProperty, raw.toByteArray());
    // Words of its run the editor does not show (\noproof, revision ids) go back with it.
    if (!m_state.group().chr.keptWords.isEmpty())
        format.setProperty(KeptCharacterWordsProperty, m_state.group().chr.keptWords);
    if (const auto& placement = picture->floating) {
        format.setProperty(FloatingBoxProperty, placement->box);
        format.setProperty(FloatingRelationProperty, int(placement->horizontal) + 3 * int(placement->vertical));
        format.setProperty(FloatingBehindProperty, placement->behindText);
    }
    if (picture->wrapped) {
        if (const auto frame = wrappedPictureFrame(*picture->wrapped, picture->size, textColumn()))
            format.setProperty(WrappingFrameProperty, QVariant::fromValue(QTextFormat(*frame)));
    }
    m_state.runs.push_back({QString(), m_state.group().chr, std::exchange(m_state.pendingGroups, {}), format});
    ++m_state.textAppended;
    return true;
}

// The column the paragraph being read stands in: the page's text area, or the table cell being read
// when its row's definition came before it.
TextColumn PictureReader::textColumn()
{
    const PageSetup page = m_reader.sections().page().value_or(PageSetup {});
    const TextColumn column {page.marginLeft + page.gutter,
                             page.paperWidth - page.marginLeft - page.marginRight - page.gutter};
    if (!m_state.group().par.inTable && m_state.group().par.tableLevel == 0)
        return column;
    return m_reader.tables().cellColumn(column, m_state.group().par.tableLevel);
}

void PictureReader::addDecoded()
{
    m_decoding.waitForDone();
    for (const auto& [name, number] : m_decodingNames)
        m_state.doc->addResource(QTextDocument::ImageResource, QUrl(name), m_decoding.image(number));
}

} // namespace platform::rtf::detail
