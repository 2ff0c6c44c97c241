#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform::report {

// What a page is drawn with: the primitives a placed page is made of, in device units from the
// paper's top-left corner (y down). PagePainter decides where things go; a drawing only draws.
class PageDrawing
{
public:
    virtual ~PageDrawing() = default;

    // A run of shaped glyphs, its positions taken from the baseline's start. text: the characters
    // the run was shaped from (with those of other runs of the same text).
    virtual void glyphRun(const QPointF& baseline, const QGlyphRun& run, const QString& text) = 0;
    // A text drawn as QPainter::drawText draws it (control characters, underlined fonts).
    virtual void text(const QPointF& baseline, const QString& text, const QFont& font) = 0;
    // Cuts what is drawn until the matching popClip() to the rectangle.
    virtual void pushClip(const QRectF& rect) = 0;
    virtual void popClip() = 0;
    // A black line with flat ends; width 0 is the thinnest line the device can draw.
    virtual void line(const QLineF& line, double width) = 0;
    // A rectangle outlined in black with mitred corners when penWidth > 0, filled when fill is valid.
    virtual void box(const QRectF& rect, double penWidth, const QColor& fill) = 0;
    // A picture stretched over target; source names it, so that a picture used again is known.
    virtual void picture(const QRectF& target, const QString& source, const QImage& image) = 0;
};

// Draws on a QPainter: the screen, the preview, the printer.
class PainterDrawing final : public PageDrawing
{
public:
    explicit PainterDrawing(QPainter& painter)
        : m_painter(painter)
    { }

    void glyphRun(const QPointF& baseline, const QGlyphRun& run, const QString& text) override;
    void text(const QPointF& baseline, const QString& text, const QFont& font) override;
    void pushClip(const QRectF& rect) override;
    void popClip() override;
    void line(const QLineF& line, double width) override;
    void box(const QRectF& rect, double penWidth, const QColor& fill) override;
    void picture(const QRectF& target, const QString& source, const QImage& image) override;

private:
    QPainter& m_painter;
};

} // namespace platform::report
