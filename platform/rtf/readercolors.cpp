#include "platform/rtf/reader.h"

#include <algorithm>
#include <iterator>

namespace platform::rtf::detail {

void ColorTableReader::word(const Keyword& keyword, const Token& token)
{
    if (m_state.group().dest != Dest::ColorTable)
        return;
    const int component = keyword.kw == Kw::Red ? 0 : keyword.kw == Kw::Green ? 1 : keyword.kw == Kw::Blue ? 2 : -1;
    if (component >= 0)
        m_state.rgb[component] = std::clamp(token.parameter, 0, 255);
}

void ColorTableReader::text(QByteArrayView bytes)
{
    int* rgb = m_state.rgb;
    for (const char c : bytes) {
        if (c != ';')
            continue;
        const bool automatic = rgb[0] < 0 && rgb[1] < 0 && rgb[2] < 0;
        m_state.colors.push_back(automatic ? QColor()
                                           : QColor(std::max(rgb[0], 0), std::max(rgb[1], 0), std::max(rgb[2], 0)));
        std::fill(rgb, rgb + 3, -1);
    }
}

} // namespace platform::rtf::detail
