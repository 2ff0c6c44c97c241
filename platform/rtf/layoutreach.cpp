#include "platform/rtf/layoutreach.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <ranges>

namespace platform::rtf::detail {

bool isLaidOut(const QTextBlock& block)
{
    if (!block.isVisible())
        return true; // never laid out: it takes no room
    if (block.layout()->lineCount() == 0)
        return false;
    // Lines kept from an earlier layout stand after a block the layout has not reached.
    const QTextBlock before = block.previous();
    return !before.isValid() || !before.isVisible() || before.layout()->lineCount() > 0;
}

void layOutDownTo(const QTextDocument& doc, qreal y)
{
    // The layout goes from the start on: the blocks it has reached come first. A search by halves
    // finds the first it has not.
    const auto numbers = std::views::iota(0, doc.blockCount());
    const auto reached = int(
        std::ranges::partition_point(numbers, [&](int number) { return isLaidOut(doc.findBlockByNumber(number)); })
        - numbers.begin());
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    if (reached == doc.blockCount())
        return;
    // The last block reached, when it stands in the document's own flow, says how far down that is.
    const QTextBlock last = doc.findBlockByNumber(reached - 1);
    if (last.isValid() && doc.frameAt(last.position()) == doc.rootFrame() && last.isVisible()
        && layout->blockBoundingRect(last).bottom() >= y)
        return;
    layout->hitTest(QPointF(0, y), Qt::FuzzyHit);
}

} // namespace platform::rtf::detail
