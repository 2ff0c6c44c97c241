#pragma once

#include "pagedrawing.h"
#include "pdfcontent.h"

#include <QPaintDevice>

namespace platform::report {

class PdfFonts;
class PdfImages;

// A device that is only a resolution and a paper size: what a PDF page's texts are shaped for.
class ResolutionDevice final : public QPaintDevice
{
public:
    ResolutionDevice(int dotsPerInch, const QSizeF& millimetres);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_dotsPerInch;
    QSizeF m_millimetres;
};

// Draws a page into a PDF content stream: glyph runs as text in the document's embedded fonts,
// pictures as the document's image objects.
class PdfPageDrawing final : public PageDrawing
{
public:
    PdfPageDrawing(PdfFonts& fonts, PdfImages& images, const QPaintDevice& device);

    // Starts a page of the given height in points, drawn in the device's units.
    void beginPage(double pageHeight);
    const std::string& content() const { return m_content.bytes(); }

    void glyphRun(const QPointF& baseline, const QGlyphRun& run, const QString& text) override;
    void text(const QPointF& baseline, const QString& text, const QFont& font) override;
    void pushClip(const QRectF& rect) override;
    void popClip() override;
    void line(const QLineF& line, double width) override;
    void box(const QRectF& rect, double penWidth, const QColor& fill) override;
    void picture(const QRectF& target, const QString& source, const QImage& image) override;

private:
    PdfFonts& m_fonts;
    PdfImages& m_images;
    const QPaintDevice& m_device;
    PdfContent m_content;
};

} // namespace platform::report
