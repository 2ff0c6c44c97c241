#pragma once

#include "layout.h"
#include "pagemodel.h"

#include <QFont>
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
    struct Metrics
    {
        QFont font;
        double lineHeight = 0;
    };
    const Metrics& metrics(const Font& font);

    QImage m_device;
    QHash<QString, Metrics> m_metrics;
};

} // namespace platform::report
