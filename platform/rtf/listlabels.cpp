#include "platform/rtf/listlabels.h"

#include "platform/rtf/layoutreach.h"
#include "platform/rtf/lists.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

namespace platform::rtf {

namespace {

bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

// A bullet as the layout draws one: a third of a line wide, centred on the line's first row.
void drawBullet(QPainter& painter, QTextListFormat::Style style, const QRectF& mark, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (style) {
    case QTextListFormat::ListDisc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(mark);
        break;
    case QTextListFormat::ListCircle:
        painter.setPen(color);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark);
        break;
    default:
        painter.fillRect(mark, color);
        break;
    }
    painter.restore();
}

// The block `start` or, when it stands in a table or frame, the first of the outermost one: the
// cells of a row run down side by side, so that a block may stand lower than those after it.
QTextBlock startOfItsFrame(const QTextDocument& doc, const QTextBlock& block)
{
    int start = block.position();
    for (QTextFrame* frame = doc.frameAt(start); frame && frame != doc.rootFrame(); frame = frame->parentFrame())
        start = frame->firstPosition();
    return doc.findBlock(start);
}

// The first block that may meet `exposed`, once the layout has reached its foot. The blocks of the
// document's own flow follow one another down; those the layout has not reached stand below the
// rest: a search by halves finds the first that does not end above `exposed`.
QTextBlock firstBlockShown(const QTextDocument& doc, const QRectF& exposed)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    detail::layOutDownTo(doc, exposed.bottom());
    const auto above = [&](int number) {
        const QTextBlock block = doc.findBlockByNumber(number);
        return detail::isLaidOut(block) && block.isVisible()
            && layout->blockBoundingRect(block).bottom() < exposed.top();
    };
    const auto numbers = std::views::iota(0, doc.blockCount());
    const auto first = int(std::ranges::partition_point(numbers, above) - numbers.begin());
    // The one before may share a table with it, or be a table that runs lower than it.
    const QTextBlock found = doc.findBlockByNumber(std::max(0, first - 1));
    return startOfItsFrame(doc, found);
}

} // namespace

namespace detail {

int firstNumber(const QTextListFormat& format)
{
    return format.hasProperty(ListStartProperty) ? format.intProperty(ListStartProperty) : 1;
}

bool labelDrawnByLayout(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    return !list || (!list->format().hasProperty(ListStartProperty) && !list->format().hasProperty(ListBulletProperty));
}

} // namespace detail

QString ownLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextBlockFormat format = block.blockFormat();
    if (!list || !format.hasProperty(QTextFormat::ListStyle)
        || format.intProperty(QTextFormat::ListStyle) != QTextListFormat::ListStyleUndefined)
        return {};
    const QTextListFormat listFormat = list->format();
    if (listFormat.hasProperty(detail::ListBulletProperty))
        return listFormat.stringProperty(detail::ListBulletProperty);
    switch (listFormat.style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        const int number = detail::firstNumber(listFormat) + list->itemNumber(block);
        const QString suffix
            = listFormat.hasProperty(QTextFormat::ListNumberSuffix) ? listFormat.numberSuffix() : QStringLiteral(".");
        return listFormat.numberPrefix() + detail::numberText(number, detail::numberFormatOf(listFormat.style()))
            + suffix;
    }
    default:
        return {};
    }
}

void drawOwnLabels(QPainter& painter, const QTextDocument& doc, const QRectF& exposed)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = firstBlockShown(doc, exposed); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        const bool inTheFlow = doc.frameAt(block.position()) == doc.rootFrame();
        if (inTheFlow && !detail::isLaidOut(block))
            break; // the layout has not gone further
        if (text->lineCount() == 0)
            continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        if (inTheFlow && bounds.top() > exposed.bottom())
            break;
        const QString label = ownLabel(block);
        if (label.isEmpty() || !bounds.intersects(exposed))
            continue;
        const QTextLine first = text->lineAt(0);
        // The block's bounding rectangle starts at its layout's position.
        const QPointF lineStart = bounds.topLeft() + first.naturalTextRect().topLeft();
        const QTextCharFormat charFormat = block.charFormat();
        QFont font = charFormat.font();
        if (layout->paintDevice())
            font = QFont(font, layout->paintDevice());
        const QFontMetricsF metrics(font);
        const QColor color = charFormat.hasProperty(QTextFormat::ForegroundBrush) ? charFormat.foreground().color()
                                                                                  : painter.pen().color();
        const QTextListFormat listFormat = block.textList()->format();
        const QTextListFormat::Style style = listFormat.style();
        if (isBullet(style) && !listFormat.hasProperty(detail::ListBulletProperty)) {
            const qreal size = metrics.lineSpacing() / 3;
            const QRectF mark(lineStart.x() - metrics.horizontalAdvance(u' ') - size,
                              lineStart.y() + metrics.height() / 2 - size / 2, size, size);
            drawBullet(painter, style, mark, color);
            continue;
        }
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        const qreal width = metrics.horizontalAdvance(label);
        painter.drawText(
            QPointF(lineStart.x() - metrics.horizontalAdvance(u' ') - width, lineStart.y() + first.ascent()), label);
        painter.restore();
    }
}

std::unique_ptr<QTextDocument> printableCopy(const QTextDocument& doc)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    std::vector<std::pair<QTextBlock, QString>> labelled;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (QString label = ownLabel(block); !label.isEmpty())
            labelled.emplace_back(block, std::move(label));
    }
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    for (const auto& [block, label] : labelled) {
        // Out of its list, the block keeps the list's indent as its own.
        block.textList()->remove(block);
        const QFontMetricsF metrics(block.charFormat().font());
        const QString text = label + u' ';
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::ListStyle);
        format.setTextIndent(format.textIndent() - metrics.horizontalAdvance(text));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        cursor.insertText(text, block.charFormat());
    }
    cursor.endEditBlock();
    return copy;
}

} // namespace platform::rtf
