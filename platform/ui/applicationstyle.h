#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include <utility>

namespace platform::ui {

// The application's style: the desktop's own, drawing every control as it does, with three
// differences in how, never in what.
//
// A scroll bar paints itself in strips of a few dozen lines across its length, and the strips
// are put in place. Qt 6.4's raster engine hands a fill to its worker threads as soon as it spans 96
// lines or pixels drawn one by one, however little it paints: a scroll bar, a few pixels across and
// hundreds long, then costs several times its own painting in hand-offs between threads, each time
// it is painted, when a list opens and at every step of a scroll. In strips, every fill stays on the
// thread that paints. The whole bar is drawn on one image of its size, once for each strip, clipped
// to that strip: every outline is then laid out as when the bar is drawn directly (on an image the
// size of a strip, the engine would cut the outlines at its edges, and a corner where two sides meet
// would be drawn twice), and only what falls inside the strip is drawn. Each strip, put in place,
// gives the pixels the bar drawn directly gives, but for a level in a channel where a gradient's
// shade, worked out from where the pixel lies on the device, rounds the other way.
//
// The strips are used only when the bar paints itself through the raster engine at full opacity,
// composing over what is there, each of its pixels mapped onto one, or onto a whole square of the
// device's. Anything else is drawn directly.
//
// The text of an item of a list, a tree or a table is laid out and shaped once, where the common
// style that Fusion draws items with lays it out three times: to size it, to see whether it must be
// elided and to draw it. Only for the items it draws the same way: a single line that fits, not
// being edited, without the focus frame; any other is drawn by the desktop's style itself.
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

    // The most device lines a strip holds: few enough that an outline cut to a strip, whose pixels
    // the engine hands on together for one end and the side that follows it (a span for each pixel
    // across the bar and one for each line of the strip), stays under 96 spans on a bar up to 48
    // pixels thick.
    static constexpr int StripLines = 48;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> m_standardIcons;
};

} // namespace platform::ui
