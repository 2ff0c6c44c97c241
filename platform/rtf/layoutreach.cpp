#include "platform/rtf/layoutreach.h"

#include <QTextBlock>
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

} // namespace platform::rtf::detail
