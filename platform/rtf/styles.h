#pragma once

#include <QByteArrayView>
#include <QTextFormat>

#include <set>

// The paragraph styles of a document's style sheet (\sN), which its paragraphs name.
namespace platform::rtf::detail {

// A block read from a paragraph naming a style keeps its number, written back with it: word
// processors give a style they know by its name their own look. Its spacing, when the paragraph
// stated it, is written even where it is nothing, so that the style's does not take its place.
inline constexpr int StyleProperty = QTextFormat::UserProperty + 0x525E;
inline constexpr int SpacingStatedProperty = QTextFormat::UserProperty + 0x525F;

class StyleSheet
{
public:
    // Reads the {\stylesheet ...} group.
    void read(QByteArrayView group);
    bool has(int number) const { return m_styles.count(number) > 0; }

private:
    std::set<int> m_styles;
};

} // namespace platform::rtf::detail
