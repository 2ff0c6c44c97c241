#pragma once

#include <QByteArray>
#include <QList>
#include <QTextFormat>
#include <QTextOption>

class QTextBlockFormat;

// A paragraph's tab stops (\tx, its kind \tqr \tqc \tqdec and its leader \tldot…): the block shows
// their positions and kinds; the leaders, which the editor does not draw, stay with the block and go
// back with the stops they belong to while those stand.
namespace platform::rtf::detail {

struct TabLeader
{
    const char* word;
};

inline constexpr TabLeader TabLeaders[] = {{"tldot"}, {"tlmdot"}, {"tlhyph"}, {"tlul"}, {"tlth"}, {"tleq"}};
inline constexpr int NoLeader = -1;

struct TabKind
{
    const char* word;
    QTextOption::TabType type;
};

// A stop aligned on the decimal sign: the practice writes amounts with a decimal comma.
inline constexpr QChar DecimalTabSign = u',';

inline constexpr TabKind TabKinds[] = {
    {"tqr", QTextOption::RightTab},
    {"tqc", QTextOption::CenterTab},
    {"tqdec", QTextOption::DelimiterTab},
};

// The most stops a paragraph keeps; word processors offer a few dozen.
inline constexpr int MaxTabStops = 64;

struct TabStop
{
    int twips = 0; // from the text's left margin
    QTextOption::TabType type = QTextOption::LeftTab;
    int leader = NoLeader; // an index of TabLeaders

    bool operator==(const TabStop&) const = default;
};

// The leaders of a block's stops: twips and leader, pair after pair.
inline constexpr int TabLeadersProperty = QTextFormat::UserProperty + 0x5284;

void setTabStops(QTextBlockFormat& format, const QList<TabStop>& stops);
// The RTF words of the block's stops, in their order.
QByteArray tabWords(const QTextBlockFormat& format);

} // namespace platform::rtf::detail
