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
#include <QTextTable>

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

// Where a table starts at `block`: the first cell of the first of its rows that may meet `exposed`,
// those above it passed over (found by halves: each row starts below the one before ends, and only
// a cell spanning rows reaches below its own); else `block` itself.
QTextBlock rowsAbovePassedOver(const QTextDocument& doc, const QTextBlock& block, const QRectF& exposed)
{
    const int position = block.position();
    // The outermost table the block starts, if any.
    QTextTable* entered = nullptr;
    for (QTextFrame* frame = doc.frameAt(position); frame && frame != doc.rootFrame(); frame = frame->parentFrame()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table && table->firstPosition() == position)
            entered = table;
    }
    if (!entered)
        return block;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const auto startsAbove = [&](int row) {
        const QTextBlock first = doc.findBlock(entered->cellAt(row, 0).firstPosition());
        return layout->blockBoundingRect(first).top() <= exposed.top();
    };
    const auto rows = std::views::iota(0, entered->rows());
    // The last row that starts above `exposed` may reach into it; every row before it ends above,
    // but for cells that span rows down into it.
    int row = std::max(0, int(std::ranges::partition_point(rows, startsAbove) - rows.begin()) - 1);
    const int last = row;
    for (int column = 0; column < entered->columns(); ++column)
        row = std::min(row, entered->cellAt(last, column).row());
    return row == 0 ? block : doc.findBlock(entered->cellAt(row, 0).firstPosition());
}

// The next block that may still meet `exposed` after `block`, a block in a table or frame that
// starts below it: the rest of its cell runs further down; so do the rows after the cell's, and what
// follows its table, unless the cell spans rows (it may then reach below rows that start above the
// foot of `exposed`). The next cell beside it in its row may start higher.
QTextBlock nextAfterOneBelow(const QTextDocument& doc, const QTextBlock& block)
{
    int position = block.position();
    for (;;) {
        QTextFrame* frame = doc.frameAt(position);
        if (!frame || frame == doc.rootFrame())
            return {};
        const auto* table = qobject_cast<const QTextTable*>(frame);
        if (!table)
            return block.next();
        const QTextTableCell cell = table->cellAt(position);
        if (cell.rowSpan() > 1)
            return doc.findBlock(cell.lastPosition()).next();
        for (int column = cell.column() + cell.columnSpan(); column < table->columns();) {
            const QTextTableCell beside = table->cellAt(cell.row(), column);
            if (beside.row() == cell.row())
                return doc.findBlock(beside.firstPosition());
            column += std::max(1, beside.columnSpan());
        }
        position = table->lastPosition() + 1;
    }
}

} // namespace

namespace detail {

void forEachBlockShown(const QTextDocument& doc, const QRectF& exposed,
                       const std::function<void(const QTextBlock&, const QRectF&)>& visit)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextBlock block = firstBlockShown(doc, exposed);
    while (block.isValid()) {
        const bool inTheFlow = doc.frameAt(block.position()) == doc.rootFrame();
        if (inTheFlow && !detail::isLaidOut(block))
            break; // the layout has not gone further
        if (const QTextBlock shown = rowsAbovePassedOver(doc, block, exposed); shown != block) {
            block = shown;
            continue;
        }
        if (block.layout()->lineCount() == 0) {
            block = block.next();
            continue;
        }
        const QRectF bounds = layout->blockBoundingRect(block);
        if (bounds.top() > exposed.bottom()) {
            block = inTheFlow ? QTextBlock() : nextAfterOneBelow(doc, block);
            continue;
        }
        visit(block, bounds);
        block = block.next();
    }
}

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
    detail::forEachBlockShown(doc, exposed, [&](const QTextBlock& block, const QRectF& bounds) {
        const QTextLayout* text = block.layout();
        const QString label = ownLabel(block);
        if (label.isEmpty() || !bounds.intersects(exposed))
            return;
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
            return;
        }
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        const qreal width = metrics.horizontalAdvance(label);
        painter.drawText(
            QPointF(lineStart.x() - metrics.horizontalAdvance(u' ') - width, lineStart.y() + first.ascent()), label);
        painter.restore();
    });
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
