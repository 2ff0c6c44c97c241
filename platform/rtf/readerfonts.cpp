#include "platform/rtf/reader.h"

namespace platform::rtf::detail {

void FontTableReader::word(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::Font) {
        if (m_state.group().dest == Dest::FontTable) {
            m_state.definingFont = token.parameter;
            m_state.fonts.try_emplace(m_state.definingFont);
        } else if (token.hasParameter) {
            m_state.group().chr.font = token.parameter;
        }
        return;
    }
    if (m_state.group().dest == Dest::FontTable && m_state.definingFont != -1
        && m_state.fonts.count(m_state.definingFont)) {
        FontEntry& entry = m_state.fonts[m_state.definingFont];
        if (keyword.kw == Kw::FontCharset)
            entry.charset = token.parameter;
        else if (keyword.kw == Kw::FontCodePage)
            entry.codePage = token.parameter > 0 && token.parameter < 100000 ? token.parameter : 0;
    }
}

// ';' ends a font's name; it is never the second byte of a double-byte character.
void FontTableReader::nameBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf(';');
        m_reader.bufferBytes(end < 0 ? bytes : bytes.first(end));
        if (end < 0)
            break;
        m_reader.flushBytes();
        if (const auto entry = m_state.fonts.find(m_state.definingFont); entry != m_state.fonts.end())
            entry->second.nameDone = true;
        bytes = bytes.sliced(end + 1);
    }
}

void FontTableReader::nameText(const QString& text)
{
    if (const auto entry = m_state.fonts.find(m_state.definingFont);
        entry != m_state.fonts.end() && !entry->second.nameDone)
        entry->second.name += text;
}

} // namespace platform::rtf::detail
