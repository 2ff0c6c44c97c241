#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform::xlsx {

// "A", "B", … "Z", "AA", … for a zero-based column.
QByteArray columnName(int column);

// Whether any value is a date that needs the date style.
bool containsDates(const QList<QVariantList>& rows);

// Adds a "dd/mm/yyyy" cell style to a workbook's styles part; returns the new part and the
// style's index. Throws platform::Error when the part has no cell styles.
std::pair<QByteArray, int> addDateStyle(const QByteArray& styles);

// The worksheet part with rows 1 to 5 kept and rows written from row 6; dateStyle is the style
// of date cells (-1 when there are none). Throws platform::Error when the part has no sheet data.
QByteArray fillSheet(const QByteArray& sheet, const QList<QVariantList>& rows, int dateStyle);

} // namespace platform::xlsx
