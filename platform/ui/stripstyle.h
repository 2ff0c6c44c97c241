#pragma once

#include <QProxyStyle>

namespace platform::ui {

// The application's style: the desktop's own, drawing every control as it does, except that a
// vertical scroll bar paints itself in strips of a couple of dozen lines, each on a small image of
// its own, and the strips are put in place.
//
// Qt 6.4's raster engine hands a fill to its worker threads as soon as it spans 96 lines, however
// little it paints: a vertical scroll bar, a few pixels across and hundreds of lines down, then
// costs ten times its own painting in hand-offs between threads, each time it is painted, when a
// list opens and at every step of a scroll. In strips, every fill stays on the thread that paints.
// Each strip is the whole bar drawn on an image that holds only its lines and two more at either
// end, so that every smoothed edge is shaded as when the bar is drawn whole; drawing the strip onto
// the window gives what drawing its shapes there gives, but for a level or two of rounding where
// the bar leaves a pixel translucent.
//
// The strips are used only when the bar paints itself through the raster engine at full opacity,
// composing over what is there, each of its pixels mapped onto one, or onto a whole square of the
// device's. Anything else, horizontal bars among it, is drawn directly: the smoothed corners of a
// horizontal bar's slider, at the bar's edge, are shaded differently on an image of the bar's
// height alone.
class StripPaintedScrollBars : public QProxyStyle
{
    Q_OBJECT

public:
    // The desktop's style (or the one the command line or QT_STYLE_OVERRIDE names) underneath;
    // base, when given, instead. The style owns it.
    explicit StripPaintedScrollBars(QStyle* base = nullptr);

    // The most device lines a strip holds: few enough that the outline of the lines drawn for it,
    // a span for each line of its two sides and for each pixel of an end, stays under 96 spans.
    static constexpr int StripLines = 24;
    // The lines drawn beyond each end of a strip and left out of it.
    static constexpr int StripMargin = 2;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace platform::ui
