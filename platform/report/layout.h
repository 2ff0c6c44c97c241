#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace platform::report {

// Error number of a layout that cannot be used: unreadable JSON, an unknown key or item type, a
// field, format, formatter or condition that the data or the registry do not have.
inline constexpr qint32 InvalidLayout = 321;

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

struct Font
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

inline size_t qHash(const Font& font, size_t seed = 0) noexcept
{
    return qHashMulti(seed, font.family, font.size, font.bold, font.italic, font.underline);
}

struct SortKey
{
    QString field;
    bool descending = false;
};

struct SubreportLayout;

// One object of a band. Positions and sizes are millimetres from the band's top-left corner; a
// line runs from rect.topLeft() to rect.bottomRight().
struct LayoutItem
{
    enum class Kind { Text, Line, Box, Picture, Subreport };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;

    // Text: static text (with {page}, {pages}, {date}, {count}), a field with an optional named
    // value format, or a named row formatter whose "no answer" keeps the static text.
    QString text;
    QString field;
    QString format;
    QString formatter;
    Font font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    bool canGrow = false;
    // Texts of a band that name the same group print at one size: the smallest any of them needs
    // to fit its box.
    QString fitGroup;
    // Prints only in a report that runs over more than one page ("Página {page} de {pages}").
    bool severalPagesOnly = false;
    // What a continuation sheet calls the box, above what did not fit in it; the name when unset.
    QString label;

    bool hidden = false;
    QString showIfNotEmpty; // field that must hold a non-empty value
    QString showIf; // registered condition
    // Items of a band that name the same group go onto one page together (a signature block).
    QString keepTogether;

    // Line and box.
    double thickness = 0.2;
    QColor fill;
    bool extendToBottom = false;

    // Picture.
    QString source;
    bool keepAspect = true;

    std::shared_ptr<const SubreportLayout> subreport;
};

struct Band
{
    bool present = false;
    QString name;
    double height = 0;
    QList<LayoutItem> items;
    bool newPageBefore = false;
    bool newPageAfter = false;
    // Detail only: with no rows the band still prints once, its fields empty (a blank form).
    bool blankWhenNoRows = false;
};

struct Group
{
    QString field;
    Band header;
    Band footer;
    // When set, a group running onto a new page prints its header again below the page header,
    // its last text followed by this suffix (" (continuación)").
    QString continuedSuffix;
};

// A report inside a band: its own data set, optionally restricted to the rows whose subField
// equals the field of the main record.
struct SubreportLayout
{
    QString dataSet;
    QString linkField;
    QString subLinkField;
    QList<SortKey> sort;
    Band header;
    Band detail;
    Band footer;
    // Thickness of the box drawn round the sub-report, grown with its rows; none when unset. Rows
    // that run onto another page continue there under the frame and the header again.
    std::optional<double> frame;
};

// A declarative report layout, read from the JSON format described in README.md.
struct Layout
{
    QString name;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins {15, 15, 15, 15};
    Font font;
    QList<SortKey> sort;
    Band reportHeader;
    Band pageHeader;
    // At the top of every page that continues the one before (not one a band starts with a new
    // page of its own), below the page header: what says whose a loose continuation sheet is. It
    // sees the record being printed.
    Band continuationHeader;
    QList<Group> groups;
    Band detail;
    Band pageFooter;
    Band reportFooter;

    // A4 in the layout's orientation, in millimetres.
    QSizeF pageSize() const;

    // source names the layout in error messages. Both throw platform::Error (InvalidLayout, or
    // errors::FileNotFound when the file cannot be read).
    static Layout fromJson(const QByteArray& json, const QString& source);
    static Layout load(const QString& path);
    // ":/informes/<name>.json", the layouts compiled into the program.
    static Layout fromResource(const QString& name);
};

} // namespace platform::report
