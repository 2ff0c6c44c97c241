/*
 * Blends a cell's pattern colour into its background by the share of the cell the shading covers,
 * using whole-number arithmetic in ten-thousandths. A named pattern takes precedence over a stated
 * percentage, and without either the result is an invalid colour, which callers can test for.
 */
#include "platform/rtf/cellshading.h"

#include "platform/rtf/keptwords.h"

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// How much of the cell each pattern's lines cover, in hundredths of a percent: thin lines a
// quarter, thick ones half, crossed lines more.
struct PatternWord
{
    const char* word;
    int coverage;
};

constexpr PatternWord PatternWords[] = {
    {"clbghoriz", 2500},   {"clbgvert", 2500},    {"clbgfdiag", 2500},   {"clbgbdiag", 2500},
    {"clbgcross", 4400},   {"clbgdcross", 4400},  {"clbgdkhor", 5000},   {"clbgdkvert", 5000},
    {"clbgdkfdiag", 5000}, {"clbgdkbdiag", 5000}, {"clbgdkcross", 7500}, {"clbgdkdcross", 7500},
};

} // namespace

QColor shadingTint(const QString& keptWords, const QColor& background, const std::function<QColor(int)>& colorAt)
{
    // Here -1 stands for no pattern found, which leads on to the percentage.
    int coverage = -1;
    for (const PatternWord& pattern : PatternWords) {
        if (lastKept(keptWords, pattern.word).at >= 0)
            coverage = pattern.coverage;
    }
    if (coverage < 0) {
        const KeptValue shading = lastKept(keptWords, "clshdng");
        // A missing, zero or negative percentage counts as no shading, and values above 10000 are
        // cut to full cover below.
        if (shading.at < 0 || shading.value.value_or(0) <= 0)
            return {};
        coverage = std::clamp(*shading.value, 0, 10000);
    }
    const KeptValue pattern = lastKept(keptWords, "clcfpat");
    // Black stands in when no pattern colour is stated or the lookup gives an invalid one.
    QColor fore = pattern.at >= 0 && pattern.value ? colorAt(*pattern.value) : QColor();
    if (!fore.isValid())
        fore = Qt::black;
    const QColor back = background.isValid() ? background : QColor(Qt::white);
    const auto mix = [coverage](int f, int b) {
        // Adding 5000 rounds to the nearest value: black at 5000 over white gives (0 + 1275000 +
        // 5000) / 10000 = 128.
        return (f * coverage + b * (10000 - coverage) + 5000) / 10000;
    };
    return QColor(mix(fore.red(), back.red()), mix(fore.green(), back.green()), mix(fore.blue(), back.blue()));
}

} // namespace platform::rtf::detail
