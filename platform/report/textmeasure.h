#pragma once

#include "layout.h"
#include "pagemodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace platform::report {

// The QFont a layout font stands for. Hinting is off so that text measured at one resolution
// takes the same room at another (screen, printer, PDF).
QFont toQFont(const Font& font);

// Breaks texts into lines and measures them in millimetres, at a fixed high resolution so that
// the page model does not depend on the screen.
class TextMeasure
{
public:
    TextMeasure();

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
    QList<TextLine> wrap(const QString& text, const QFont& font, double width);

    QImage m_device;
    QHash<Font, Metrics> m_metrics;
};

} // namespace platform::report
