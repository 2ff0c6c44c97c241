#pragma once

#include "layout.h"
#include "pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace platform::report {

class TextShaper;

// Breaks texts into lines and measures them in millimetres, at a fixed high resolution so that
// the page model does not depend on the screen.
class TextMeasure
{
public:
    // shaper: the painter's, when the pages are drawn as they are laid out. Where it draws at the
    // resolution texts are measured at, widths are taken from the texts it shapes, so that each
    // text is shaped once, for both.
    explicit TextMeasure(TextShaper* shaper = nullptr);
    // Whether widths come from the shaper given, when there is one; they are the same either way.
    void useShaper(bool on) { m_useShaper = on && m_shaper; }

    double lineHeight(const Font& font);
    // Width of one line of text, in millimetres.
    double width(const QString& line, const Font& font);
    // Hard line breaks always split; wrap also breaks at word boundaries (or anywhere, for a
    // word wider than the width).
    QList<TextLine> lines(const QString& text, const Font& font, double width, bool wrap);

private:
    // Everything measured in one font. Listings repeat the same texts row after row, so each width
    // and each wrapped text is measured once per font and kept for the rest of the rendering.
    struct Metrics
    {
        Metrics(const QFont& qfont, QPaintDevice* device);

        QFont font;
        QFontMetricsF measure;
        double lineHeight = 0;
        QHash<QString, double> widths;
        QHash<std::pair<QString, double>, QList<TextLine>> wrapped;
    };
    Metrics& metrics(const Font& font);
    QList<TextLine> wrap(const QString& text, const Font& font, double width);
    bool fitsOnOneLine(const QString& paragraph, const Font& font, double width);

    QImage m_device;
    TextShaper* m_shaper;
    bool m_useShaper;
    QHash<Font, Metrics> m_metrics;
};

} // namespace platform::report
