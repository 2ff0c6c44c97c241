#pragma once

#include <QFont>
#include <QRect>

class QHeaderView;
class QTreeView;

namespace platform::ui {

// Lengths of the original window designs, given in twips for their 8-point interface font, in
// this desktop's pixels. The design had 15 twips to a pixel with an interface font whose average
// character was 6 pixels wide and 13 high; the interface font here is larger on most desktops, so
// horizontal lengths grow with the average character width and vertical ones with the line
// height (never below the design), and text keeps fitting where it fitted.
class TwipsScale
{
public:
    // The scale of font; the default is the application's interface font.
    explicit TwipsScale(const QFont& font = QFont());

    int x(int twips) const;
    int y(int twips) const;
    QPoint point(int left, int top) const;
    QSize size(int width, int height) const;
    QRect rect(int left, int top, int width, int height) const;

    // Pixels per twip, horizontally and vertically.
    double horizontal() const { return m_horizontal; }
    double vertical() const { return m_vertical; }

private:
    double m_horizontal;
    double m_vertical;
};

// Shorthands on the interface font's scale.
int twipsX(int twips);
int twipsY(int twips);
QRect twipsRect(int left, int top, int width, int height);

// Widens every shown section of header that is narrower than its own caption needs.
void widenSectionsToCaptions(QHeaderView* header);
// The rows around those on screen whose values widenColumns looks at in a long list.
constexpr int RowsMeasuredToWiden = 500;
// Widens the columns of view to their captions, and each column to the values it shows when they
// fit within twice its width: codes, numbers and dates are shown whole; longer texts keep their
// width, but for the room the view has to spare beside its columns, which they take left to right.
void widenColumns(QTreeView* view);

} // namespace platform::ui
