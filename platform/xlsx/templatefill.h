#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace platform::xlsx {

// Copies a template workbook to targetPath (which may be the template itself) and writes rows
// into its first sheet from row 6 on, column A first; rows 1 to 5 stay as the template has them.
// A cell holds what its value is: text as text (never a formula, "=1+1" included), numbers as
// numbers, QDate and QDateTime as dates shown dd/mm/yyyy, bool as TRUE/FALSE; Null and empty
// text leave the cell empty. Text loses the characters XML cannot carry and is cut to the
// 32,767 characters a cell holds. The target is replaced only once it is complete. Throws
// platform::Error when the template is missing or not a workbook, when the rows pass the
// format's last row or column, or when the target cannot be written.
void fillTemplate(const QString& templatePath, const QString& targetPath, const QList<QVariantList>& rows);

} // namespace platform::xlsx
