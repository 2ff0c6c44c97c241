/*
 * Each primitive sets the pen, font or brush it needs on the borrowed QPainter just before
 * drawing, so text, lines and boxes can come in any order.
 */
#include "pagedrawing.h"

#include <QPainter>

namespace platform::report {

void PainterDrawing::glyphRun(const QPointF& baseline, const QGlyphRun& run, const QString& text)
{
    Q_UNUSED(text);
    m_painter.setPen(Qt::black);
    m_painter.drawGlyphRun(baseline, run);
}

void PainterDrawing::text(const QPointF& baseline, const QString& text, const QFont& font)
{
    m_painter.setPen(Qt::black);
    m_painter.setFont(font);
    m_painter.drawText(baseline, text);
}

void PainterDrawing::pushClip(const QRectF& rect)
{
    // This saves the pen and font as well as the clip, so each push needs its own popClip().
    m_painter.save();
    m_painter.setClipRect(rect);
}

void PainterDrawing::popClip()
{
    m_painter.restore();
}

void PainterDrawing::line(const QLineF& line, double width)
{
    QPen pen(Qt::black, width);
    // QPen's default square cap would lengthen a line of width 4 by 2 units at each end.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(line);
}

void PainterDrawing::box(const QRectF& rect, double penWidth, const QColor& fill)
{
    // A pen of width 0 would still draw a hairline, so no outline needs NoPen.
    if (penWidth > 0) {
        QPen pen(Qt::black, penWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter.setPen(pen);
    } else {
        m_painter.setPen(Qt::NoPen);
    }
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter.drawRect(rect);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterDrawing::picture(const QRectF& target, const QString& source, const QImage& image)
{
    Q_UNUSED(source);
    m_painter.drawImage(target, image);
}

} // namespace platform::report
