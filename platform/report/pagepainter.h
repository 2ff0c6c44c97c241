#pragma once

#include "pagemodel.h"
#include "textshaper.h"

#include <QHash>
#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace platform::report {

// Draws pages of a page model on any painter whose origin is the paper's top-left corner
// (printer in full-page mode, PDF writer without margins, image), at the device's resolution.
class PagePainter
{
public:
    explicit PagePainter(QPainter& painter);

    void drawPage(const Page& page);
    // What the texts are shaped with: a layout measuring with it shapes each text once.
    TextShaper& shaper() { return m_shaper; }

private:
    QPointF toDevice(const QPointF& point) const { return {point.x() * m_scaleX, point.y() * m_scaleY}; }
    QRectF toDevice(const QRectF& rect) const { return {toDevice(rect.topLeft()), toDevice(rect.bottomRight())}; }
    void drawText(const PageItem& item);
    bool drawJustified(const QString& text, const QRectF& rect, double baseline, const Font& font);
    void drawShaped(const QPointF& baseline, const QString& text, const ShapedText& shaped, const Font& font);
    void drawLine(const PageItem& item);
    void drawBox(const PageItem& item);
    void drawPicture(const PageItem& item);

    QPainter& m_painter;
    double m_scaleX; // device units per millimetre
    double m_scaleY;
    TextShaper m_shaper;
    QHash<QString, QImage> m_pictures;
};

// Begins painting pages on a paged device as the painter draws them. Throws platform::Error when
// the device cannot be painted on.
void beginPages(QPainter& painter, QPagedPaintDevice& device);

// Draws pages from..to (1-based, inclusive; 0 for the last page) on a paged device, one page of
// the model per device page. Throws platform::Error when the device cannot be painted on.
void paintPages(const PageModel& model, QPagedPaintDevice& device, int from = 1, int to = 0);

} // namespace platform::report
