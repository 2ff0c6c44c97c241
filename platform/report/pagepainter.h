#pragma once

#include "pagedrawing.h"
#include "pagemodel.h"
#include "textshaper.h"

#include <QHash>
#include <QImage>

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace platform::report {

// Places the items of a page model (alignment, baselines, justification, the cut of a text wider
// than its box, a picture's proportions) and draws them through a PageDrawing at a device's
// resolution: on any painter whose origin is the paper's top-left corner (printer in full-page
// mode, PDF writer without margins, image), or on a drawing of its own (the PDF file).
class PagePainter
{
public:
    explicit PagePainter(QPainter& painter);
    // device: what the texts are shaped for (its resolution); the drawing draws in its units.
    PagePainter(PageDrawing& drawing, QPaintDevice* device, Qt::LayoutDirection direction);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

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

    std::unique_ptr<PainterDrawing> m_ownDrawing;
    PageDrawing& m_drawing;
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
