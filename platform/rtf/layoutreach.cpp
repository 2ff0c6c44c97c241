#include "platform/rtf/layoutreach.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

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
    int reached = 0;
    for (int count = doc.blockCount(); count > 0;) {
        const int half = count / 2;
        if (isLaidOut(doc.findBlockByNumber(reached + half))) {
            reached += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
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
