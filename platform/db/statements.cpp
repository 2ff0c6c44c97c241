/*
 * Builds INSERT and UPDATE texts together with their parameter lists. checkName guards each table
 * and column name put into the SQL, while values travel only as parameters named by position, so
 * sql and params must be used together. The column list must not be empty, since the SQL would
 * then be malformed.
 */
#include "platform/db/statements.h"

#include "platform/core/error.h"

#include <QStringList>

namespace platform::db {

namespace {

bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    return true;
}

void checkName(const QString& name)
{
    if (!isIdentifier(name))
        throw Error(errors::DatabaseCommand, QStringLiteral("Nombre no válido en una instrucción: %1").arg(name));
}

QString quoted(const QString& column)
{
    // checkName has already refused names containing a quote, so none needs doubling; the quotes
    // let a column be called by a keyword such as order.
    return u'"' + column + u'"';
}

QString parameterName(qsizetype index)
{
    return QStringLiteral(":c%1").arg(index + 1);
}

} // namespace

GeneratedStatement insertStatement(const QString& table, const Params& columns)
{
    checkName(table);
    QStringList names;
    QStringList placeholders;
    GeneratedStatement statement;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        checkName(columns.at(i).first);
        names.append(quoted(columns.at(i).first));
        placeholders.append(parameterName(i));
        statement.params.append({parameterName(i), columns.at(i).second});
    }
    statement.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    return statement;
}

GeneratedStatement updateStatement(const QString& table, const Params& columns, const QString& condition,
                                   const Params& conditionParams)
{
    checkName(table);
    QStringList assignments;
    GeneratedStatement statement;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        checkName(columns.at(i).first);
        assignments.append(quoted(columns.at(i).first) + QStringLiteral(" = ") + parameterName(i));
        statement.params.append({parameterName(i), columns.at(i).second});
    }
    statement.sql
        = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition);
    // Names here must differ from :c1, :c2 and so on: Statement::bind would put both values in one
    // slot, and the condition's would replace the column's.
    statement.params.append(conditionParams);
    return statement;
}

} // namespace platform::db
