/*
 * Carries a paragraph's tab stops into a block format and back to RTF words, matching leaders to
 * stops by position in twips, so a leader with no stop left at its position is not written.
 */
#include "platform/rtf/tabstops.h"

#include "platform/rtf/units.h"

#include <QTextBlockFormat>
#include <QVariantList>

#include <cmath>

namespace platform::rtf::detail {

void setTabStops(QTextBlockFormat& format, const QList<TabStop>& stops)
{
    if (stops.isEmpty())
        return;
    QList<QTextOption::Tab> tabs;
    QVariantList leaders;
    for (const TabStop& stop : stops) {
        const QChar sign = stop.type == QTextOption::DelimiterTab ? DecimalTabSign : QChar();
        tabs.append(QTextOption::Tab(stop.twips / TwipsPerPixel, stop.type, sign));
        // A stop at 720 with leader 0 and one at 1440 without a leader store just 720, 0.
        if (stop.leader != NoLeader)
            leaders << stop.twips << stop.leader;
    }
    format.setTabPositions(tabs);
    if (!leaders.isEmpty())
        format.setProperty(TabLeadersProperty, leaders);
}

QByteArray tabWords(const QTextBlockFormat& format)
{
    const QVariantList leaders = format.property(TabLeadersProperty).toList();
    QByteArray words;
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        // Rounded, not cut: losing a twip in the conversion from pixels would miss the leader's
        // pair.
        const int twips = int(std::lround(tab.position * TwipsPerPixel));
        for (qsizetype i = 0; i + 1 < leaders.size(); i += 2) {
            const int leader = leaders.at(i + 1).toInt();
            if (leaders.at(i).toInt() == twips && leader >= 0 && std::size_t(leader) < std::size(TabLeaders)) {
                words.append('\\');
                words.append(TabLeaders[leader].word);
                break;
            }
        }
        // A left stop matches no entry and gets no kind word.
        for (const TabKind& kind : TabKinds) {
            if (kind.type == tab.type) {
                words.append('\\');
                words.append(kind.word);
            }
        }
        // In RTF the leader and kind apply to the next \tx, so it comes last: \tldot\tqr\tx720.
        words.append("\\tx");
        words.append(QByteArray::number(twips));
    }
    return words;
}

} // namespace platform::rtf::detail
