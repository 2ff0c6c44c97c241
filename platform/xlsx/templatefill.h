#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace platform::xlsx {

// What a template may hold. A listing's template is a few kilobytes; these leave room for a logo
// or a hand-edited sheet and keep a crafted file (a few megabytes that unpack to gigabytes) from
// taking the memory of the program.
inline constexpr qint64 MaxTemplateFileBytes = 64LL << 20;
inline constexpr qint64 MaxPartBytes = 64LL << 20;
inline constexpr qint64 MaxUnpackedBytes = 256LL << 20;
inline constexpr qint64 MaxParts = 10000;
// Unpacked size over packed size, judged for parts of more than a megabyte: text compresses a few
// dozen times, a crafted part a thousand times.
inline constexpr qint64 MaxCompressionRatio = 200;

// Checks that templatePath is a workbook a fill can use, reading it only: a regular file holding a
// sound zip archive within the limits above, whose first sheet (and styles, when it has them) can
// be read. Throws platform::Error: FileNotFound when there is no such file, OversizedWorkbook when
// it passes a limit, InvalidWorkbook otherwise.
void checkTemplate(const QString& templatePath);

// Copies a template workbook to targetPath (which may be the template itself) and writes rows
// into its first sheet from row 6 on, column A first; rows 1 to 5 stay as the template has them.
// A cell holds what its value is: text as text (never a formula, "=1+1" included), numbers as
// numbers, QDate and QDateTime as dates shown dd/mm/yyyy, bool as TRUE/FALSE; Null and empty
// text leave the cell empty. Text loses the characters XML cannot carry and is cut to the
// 32,767 characters a cell holds. The template is checked (checkTemplate) before anything is
// written; the workbook is built in a temporary file beside the target and replaces it only once
// it is complete. Throws platform::Error when the template is refused, when the rows pass the
// format's last row or column, or when the target cannot be written.
void fillTemplate(const QString& templatePath, const QString& targetPath, const QList<QVariantList>& rows);

} // namespace platform::xlsx
