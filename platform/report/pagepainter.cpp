#include "pagepainter.h"

#include "platform/core/error.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform::report {

namespace {

constexpr double MillimetresPerInch = 25.4;

// Qt's PDF engine (behind QPdfWriter and, on this platform, the printer) compresses every page
// through two 10 MB buffers that it allocates and frees again. With glibc's sliding thresholds
// the freed blocks go back to the system after each page and the next page maps and faults them
// in again, which took as long as drawing the page. Blocks of that size are kept in the heap
// instead, so that every page reuses them; the program keeps at most 64 MB more after a print.
void keepPageBuffersInHeap()
{
#ifdef __GLIBC__
    static const bool tuned = [] {
        constexpr int MegaByte = 1024 * 1024;
        return mallopt(M_MMAP_THRESHOLD, 32 * MegaByte) == 1 && mallopt(M_TRIM_THRESHOLD, 64 * MegaByte) == 1;
    }();
    Q_UNUSED(tuned);
#endif
}

// The print preview records each page as a QPicture (its printer's engine is a picture engine).
GlyphRuns glyphRunsOf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture ? GlyphRuns::RecordedAsOutlines : GlyphRuns::Drawn;
}

} // namespace

PagePainter::PagePainter(QPainter& painter)
    : m_ownDrawing(std::make_unique<PainterDrawing>(painter))
    , m_drawing(*m_ownDrawing)
    , m_scaleX(painter.device()->logicalDpiX() / MillimetresPerInch)
    , m_scaleY(painter.device()->logicalDpiY() / MillimetresPerInch)
    , m_shaper(painter.device(), painter.layoutDirection(), glyphRunsOf(painter))
{ }

PagePainter::PagePainter(PageDrawing& drawing, QPaintDevice* device, Qt::LayoutDirection direction)
    : m_drawing(drawing)
    , m_scaleX(device->logicalDpiX() / MillimetresPerInch)
    , m_scaleY(device->logicalDpiY() / MillimetresPerInch)
    , m_shaper(device, direction)
{ }

PagePainter::~PagePainter() = default;

void PagePainter::drawPage(const Page& page)
{
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            drawText(item);
            break;
        case PageItem::Kind::Line:
            drawLine(item);
            break;
        case PageItem::Kind::Box:
            drawBox(item);
            break;
        case PageItem::Kind::Picture:
            drawPicture(item);
            break;
        }
    }
}

void PagePainter::drawText(const PageItem& item)
{
    if (item.lines.isEmpty())
        return;
    const QFontMetricsF& metrics = m_shaper.metrics(item.font);
    const QRectF rect = toDevice(item.rect);
    const double lineHeight = item.lineHeight * m_scaleY;
    const double textHeight = lineHeight * item.lines.size();
    double top = rect.top();
    if (item.valign == VAlign::Center)
        top += (rect.height() - textHeight) / 2;
    else if (item.valign == VAlign::Bottom)
        top += rect.height() - textHeight;
    // The glyphs sit in the middle of the line's leading, as the measurement counted it.
    const double baseline = (lineHeight - metrics.height()) / 2 + metrics.ascent();

    // Copies (their glyphs are shared): shaping the next line may move what the shaper holds.
    QVarLengthArray<ShapedText, 8> shaped;
    bool overflows = false;
    for (const TextLine& line : item.lines) {
        shaped.append(m_shaper.shape(line.text, item.font));
        overflows = overflows || shaped.last().width > rect.width() + 0.5;
    }

    if (overflows) {
        // A text wider than its box is cut at the box's sides, as a field is on a form;
        // vertically it may spill so that no glyph of a tight box is cut.
        m_drawing.pushClip(QRectF(rect.left(), std::min(rect.top(), top) - lineHeight, rect.width(),
                                  std::max(rect.height(), textHeight) + 2 * lineHeight));
    }
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const TextLine& line = item.lines.at(i);
        const double y = top + i * lineHeight + baseline;
        if (item.align == HAlign::Justify && !line.endsParagraph && drawJustified(line.text, rect, y, item.font))
            continue;
        double x = rect.left();
        if (item.align == HAlign::Center)
            x += (rect.width() - shaped.at(i).width) / 2;
        else if (item.align == HAlign::Right)
            x += rect.width() - shaped.at(i).width;
        drawShaped(QPointF(x, y), line.text, shaped.at(i), item.font);
    }
    if (overflows)
        m_drawing.popClip();
}

bool PagePainter::drawJustified(const QString& text, const QRectF& rect, double baseline, const Font& font)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    double wordsWidth = 0;
    for (const QString& word : words)
        wordsWidth += m_shaper.shape(word, font).width;
    const double gap = (rect.width() - wordsWidth) / (words.size() - 1);
    if (gap <= 0)
        return false;
    double x = rect.left();
    for (const QString& word : words) {
        const ShapedText& shaped = m_shaper.shape(word, font);
        drawShaped(QPointF(x, baseline), word, shaped, font);
        x += shaped.width + gap;
    }
    return true;
}

void PagePainter::drawShaped(const QPointF& baseline, const QString& text, const ShapedText& shaped, const Font& font)
{
    if (shaped.drawAsText) {
        m_drawing.text(baseline, text, m_shaper.font(font));
        return;
    }
    for (const QGlyphRun& run : shaped.runs)
        m_drawing.glyphRun(baseline, run, text);
}

void PagePainter::drawLine(const PageItem& item)
{
    // Thickness 0 is the thinnest line the device can draw.
    m_drawing.line(QLineF(toDevice(item.line.p1()), toDevice(item.line.p2())), item.thickness * m_scaleX);
}

void PagePainter::drawBox(const PageItem& item)
{
    m_drawing.box(toDevice(item.rect), std::max(item.thickness, 0.0) * m_scaleX, item.fill);
}

void PagePainter::drawPicture(const PageItem& item)
{
    auto it = m_pictures.find(item.source);
    if (it == m_pictures.end())
        it = m_pictures.insert(item.source, QImage(item.source));
    const QImage& image = it.value();
    if (image.isNull())
        return;
    QRectF target = toDevice(item.rect);
    if (item.keepAspect) {
        const QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    m_drawing.picture(target, item.source, image);
}

void beginPages(QPainter& painter, QPagedPaintDevice& device)
{
    keepPageBuffersInHeap();
    if (!painter.begin(&device))
        throw Error(errors::PathFileAccess, QStringLiteral("The report cannot be drawn on its printer or file"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void paintPages(const PageModel& model, QPagedPaintDevice& device, int from, int to)
{
    const int last = int(model.pages.size());
    from = std::max(from, 1);
    to = to <= 0 ? last : std::min(to, last);
    QPainter painter;
    beginPages(painter, device);
    PagePainter pages(painter);
    for (int page = from; page <= to; ++page) {
        if (page > from && !device.newPage())
            throw Error(errors::PathFileAccess, QStringLiteral("The report's page %1 cannot be started").arg(page));
        pages.drawPage(model.pages.at(page - 1));
    }
    if (!painter.end())
        throw Error(errors::PathFileAccess, QStringLiteral("The report cannot be finished on its printer or file"));
}

} // namespace platform::report
