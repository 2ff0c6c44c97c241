/*
 * Collects the colours of the colour table: words set the components, a ';' in the text closes the
 * entry, and keepFor() copies the result out.
 */
#include "platform/rtf/reader.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform::rtf::detail {

void ColorTableReader::word(const Keyword& keyword, const Token& token)
{
    if (m_state.group().dest != Dest::ColorTable)
        return;
    const int component = keyword.kw == Kw::Red ? 0 : keyword.kw == Kw::Green ? 1 : keyword.kw == Kw::Blue ? 2 : -1;
    if (component >= 0)
        m_rgb[std::size_t(component)] = std::clamp(token.parameter, 0, 255);
}

void ColorTableReader::text(QByteArrayView bytes)
{
    std::array<int, 3>& rgb = m_rgb;
    for (const char c : bytes) {
        if (c != ';')
            continue;
        // A component of -1 was not stated: "\red255;" gives 255, 0, 0, while a bare ";" gives an
        // invalid QColor, the automatic colour.
        const bool automatic = rgb[0] < 0 && rgb[1] < 0 && rgb[2] < 0;
        m_colors.push_back(automatic ? QColor()
                                     : QColor(std::max(rgb[0], 0), std::max(rgb[1], 0), std::max(rgb[2], 0)));
        rgb.fill(-1);
    }
}

void ColorTableReader::keepFor(KeptTables& tables) const
{
    tables.colors.append(QColor());
    for (std::size_t i = 1; i < m_colors.size(); ++i)
        tables.colors.append(m_colors[i]);
}

} // namespace platform::rtf::detail
