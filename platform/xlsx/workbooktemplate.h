#pragma once

#include <QList>
#include <QString>

namespace platform::xlsx {

// Error number of a workbook that is not the .xlsx file it claims to be.
inline constexpr qint32 InvalidWorkbook = 321;
// Error number of a workbook that would unpack to more than a template may hold.
inline constexpr qint32 OversizedWorkbook = 322;

// The first data row of a template's first sheet; rows above it hold the titles and headings.
inline constexpr int FirstDataRow = 6;
// The last row and column the format allows.
inline constexpr int MaxRow = 1048576;
inline constexpr int MaxColumn = 16384;

struct TemplateColumn
{
    QString heading;
    double width = 0; // in characters; 0 keeps the sheet's default width
};

// A listing template: a title in row 1, an optional subtitle in row 2 and the column headings in
// row 5, above the data rows that a fill writes from row 6.
struct TemplateLayout
{
    QString sheetName;
    QString title;
    QString subtitle;
    QList<TemplateColumn> columns;
};

// Writes a new template workbook, replacing path only once it is complete. Throws
// platform::Error when it cannot be written.
void writeTemplate(const QString& path, const TemplateLayout& definition);

} // namespace platform::xlsx
