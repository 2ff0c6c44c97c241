#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include <utility>

namespace platform::ui {

// The application's style: the desktop's own, drawing every control as it does, with two
// differences in how, never in what.
//
// A vertical scroll bar paints itself in strips of a couple of dozen lines, each on a small image of
// its own, and the strips are put in place. Qt 6.4's raster engine hands a fill to its worker
// threads as soon as it spans 96 lines, however little it paints: a vertical scroll bar, a few
// pixels across and hundreds of lines down, then costs ten times its own painting in hand-offs
// between threads, each time it is painted, when a list opens and at every step of a scroll. In
// strips, every fill stays on the thread that paints. Each strip is the whole bar drawn on an image
// that holds only its lines and two more at either end, so that every smoothed edge is shaded as
// when the bar is drawn whole; drawing the strip onto the window gives what drawing its shapes there
// gives, but for a level or two of rounding where the bar leaves a pixel translucent.
//
// The strips are used only when the bar paints itself through the raster engine at full opacity,
// composing over what is there, each of its pixels mapped onto one, or onto a whole square of the
// device's. Anything else, horizontal bars among it, is drawn directly: painted in strips of
// columns, a corner of a horizontal bar's slider comes out shaded darker.
//
// The standard icons asked for without an option (the title bar buttons and system menu of every
// window of the multiple-document area, among others) are made once for each direction of writing
// of the application, instead of decoded from their pictures for each window.
class ApplicationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The desktop's style (or the one the command line or QT_STYLE_OVERRIDE names) underneath;
    // base, when given, instead. The style owns it.
    explicit ApplicationStyle(QStyle* base = nullptr);

    // The most device lines a strip holds: few enough that the outline of the lines drawn for it,
    // a span for each line of its two sides and for each pixel of an end, stays under 96 spans.
    static constexpr int StripLines = 24;
    // The lines drawn beyond each end of a strip and left out of it.
    static constexpr int StripMargin = 2;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> m_standardIcons;
};

} // namespace platform::ui
