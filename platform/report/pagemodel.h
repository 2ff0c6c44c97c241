#pragma once

#include "layout.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform::report {

// One line of a laid-out text; the last line of a paragraph is never stretched by justification.
struct TextLine
{
    QString text;
    bool endsParagraph = true;
};

// One positioned object of a page, in millimetres from the page's top-left corner.
struct PageItem
{
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // text, box, picture
    QLineF line; // line

    QList<TextLine> lines;
    double lineHeight = 0;
    Font font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;

    double thickness = 0;
    QColor fill;
    QString source;
    bool keepAspect = true;

    // Taken off again when the report fits on one page.
    bool severalPagesOnly = false;
};

} // namespace platform::report

Q_DECLARE_TYPEINFO(platform::report::TextLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(platform::report::PageItem, Q_RELOCATABLE_TYPE);

namespace platform::report {

struct Page
{
    QList<PageItem> items;
};

// The laid-out report: what the painter draws and what tests compare.
struct PageModel
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageSize; // millimetres
    QList<Page> pages;

    // A4 in the model's orientation without margins: coordinates start at the paper's corner.
    QPageLayout pageLayout() const;
    // Stable text of every page and item, for reference files.
    QString dump() const;
};

} // namespace platform::report
