#pragma once

#include <QByteArray>
#include <QString>

// Workbooks that a spreadsheet export must refuse, made from a sound one.
namespace testsupport {

// Cuts the file to its first half, as an interrupted copy or download leaves it: the zip's
// directory, at its end, is gone. False when the file cannot be rewritten.
bool truncateFile(const QString& path);

// Replaces the part named part of the workbook at path (added when it has none) with bytes
// unpacked bytes of blanks after the part's own text, packed at the highest ratio deflate gives
// (about a thousand to one): a few hundred kilobytes that unpack to a hundred megabytes. False
// when the workbook cannot be rewritten.
bool inflatePart(const QString& path, const QString& part, qint64 bytes);

} // namespace testsupport
