#include "pagepainter.h"

#include "platform/db/error.h"
#include "textmeasure.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QVarLengthArray>

namespace platform::report {

namespace {

constexpr double MillimetresPerInch = 25.4;

} // namespace

PagePainter::PagePainter(QPainter& painter)
    : m_painter(painter)
    , m_scaleX(painter.device()->logicalDpiX() / MillimetresPerInch)
    , m_scaleY(painter.device()->logicalDpiY() / MillimetresPerInch)
{ }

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
    const QFont font = toQFont(item.font);
    const QFontMetricsF metrics(font, m_painter.device());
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

    QVarLengthArray<double, 8> widths;
    bool overflows = false;
    for (const TextLine& line : item.lines) {
        widths.append(metrics.horizontalAdvance(line.text));
        overflows = overflows || widths.last() > rect.width() + 0.5;
    }

    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    if (overflows) {
        // A text wider than its box is cut at the box's sides, as a field is on a form;
        // vertically it may spill so that no glyph of a tight box is cut.
        m_painter.save();
        m_painter.setClipRect(QRectF(rect.left(), std::min(rect.top(), top) - lineHeight, rect.width(),
                                     std::max(rect.height(), textHeight) + 2 * lineHeight));
    }
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const TextLine& line = item.lines.at(i);
        const double y = top + i * lineHeight + baseline;
        if (item.align == HAlign::Justify && !line.endsParagraph && drawJustified(line.text, rect, y, metrics))
            continue;
        double x = rect.left();
        if (item.align == HAlign::Center)
            x += (rect.width() - widths.at(i)) / 2;
        else if (item.align == HAlign::Right)
            x += rect.width() - widths.at(i);
        m_painter.drawText(QPointF(x, y), line.text);
    }
    if (overflows)
        m_painter.restore();
}

bool PagePainter::drawJustified(const QString& text, const QRectF& rect, double baseline, const QFontMetricsF& metrics)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    double wordsWidth = 0;
    for (const QString& word : words)
        wordsWidth += metrics.horizontalAdvance(word);
    const double gap = (rect.width() - wordsWidth) / (words.size() - 1);
    if (gap <= 0)
        return false;
    double x = rect.left();
    for (const QString& word : words) {
        m_painter.drawText(QPointF(x, baseline), word);
        x += metrics.horizontalAdvance(word) + gap;
    }
    return true;
}

void PagePainter::drawLine(const PageItem& item)
{
    // Thickness 0 is the thinnest line the device can draw.
    QPen pen(Qt::black, item.thickness * m_scaleX);
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(toDevice(item.line.p1()), toDevice(item.line.p2()));
}

void PagePainter::drawBox(const PageItem& item)
{
    if (item.thickness > 0) {
        QPen pen(Qt::black, item.thickness * m_scaleX);
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter.setPen(pen);
    } else {
        m_painter.setPen(Qt::NoPen);
    }
    m_painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    m_painter.drawRect(toDevice(item.rect));
    m_painter.setBrush(Qt::NoBrush);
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
    m_painter.drawImage(target, image);
}

void paintPages(const PageModel& model, QPagedPaintDevice& device, int from, int to)
{
    const int last = int(model.pages.size());
    from = std::max(from, 1);
    to = to <= 0 ? last : std::min(to, last);
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(errors::PathFileAccess, QStringLiteral("The report cannot be drawn on its printer or file"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter pages(painter);
    for (int page = from; page <= to; ++page) {
        if (page > from && !device.newPage())
            throw Error(errors::PathFileAccess, QStringLiteral("The report's page %1 cannot be started").arg(page));
        pages.drawPage(model.pages.at(page - 1));
    }
    if (!painter.end())
        throw Error(errors::PathFileAccess, QStringLiteral("The report cannot be finished on its printer or file"));
}

void exportPdf(const PageModel& model, const QString& path, const QString& title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(errors::PathFileAccess,
                    QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(model.pageLayout());
        writer.setTitle(title);
        if (model.pages.isEmpty()) {
            // A PDF needs a page; an empty model still gives a valid (blank) document.
            QPainter painter(&writer);
        } else {
            paintPages(model, writer);
        }
    }
    if (!file.commit())
        throw Error(errors::PathFileAccess,
                    QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
}

void setUpPrinter(const PageModel& model, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(model.pageLayout());
}

void print(const PageModel& model, QPrinter* printer)
{
    printer->setFullPage(true);
    const bool range = printer->printRange() == QPrinter::PageRange;
    paintPages(model, *printer, range ? printer->fromPage() : 1, range ? printer->toPage() : 0);
}

} // namespace platform::report
