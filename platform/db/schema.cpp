#include "schema.h"

#include "connection.h"
#include "platform/core/error.h"
#include "sqlitestatement.h"

#include <QMap>
#include <QStringList>

#include <sqlite3.h>

namespace platform::db {

namespace {

// What a file's schema is made of: its version and, by type and upper-case name, the definition of
// each object (its table and normalised SQL; SQLite's own indexes of a table's keys have no SQL).
struct Schema
{
    int version = 0;
    QMap<QString, QString> objects;
};

Rows read(sqlite3* db, const QString& sql)
{
    return detail::Statement(db, sql).readAll();
}

const QString tableColumnsQuery
    = QStringLiteral("SELECT m.name AS t, c.name AS c FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                     "WHERE m.type = 'table' ORDER BY m.name, c.cid");

TableColumns tableColumnsOf(const Rows& rows)
{
    TableColumns columns;
    for (const Row& row : rows)
        columns[row.value(0).toString().toCaseFolded()].append(row.value(1).toString());
    return columns;
}

Schema schemaOf(const QString& file)
{
    const detail::SqliteHandle handle = detail::openFile(file, SQLITE_OPEN_READONLY);
    sqlite3* db = handle.get();
    Schema schema;
    schema.version = read(db, QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
    const Rows objects = read(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    for (const Row& object : objects) {
        const QString key = object.text(QStringLiteral("type")) + u' ' + object.text(QStringLiteral("name")).toUpper();
        schema.objects.insert(key,
                              object.text(QStringLiteral("tbl_name")).toUpper() + u':'
                                  + normalizedDefinition(object.text(QStringLiteral("sql"))));
    }
    return schema;
}

} // namespace

TableColumns tableColumns(Connection& connection)
{
    return tableColumnsOf(connection.query(tableColumnsQuery));
}

TableColumns tableColumnsOfScript(const QString& script)
{
    sqlite3* memory = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    const detail::SqliteHandle handle(memory);
    if (rc != SQLITE_OK)
        detail::throwSqliteError(memory, rc);
    char* message = nullptr;
    const int scriptRc = sqlite3_exec(memory, script.toUtf8().constData(), nullptr, nullptr, &message);
    if (scriptRc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(scriptRc));
        sqlite3_free(message);
        throw Error(detail::errorNumberFor(scriptRc), text);
    }
    return tableColumnsOf(read(memory, tableColumnsQuery));
}

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The quoted text that starts at position of sql, closed by close (doubled inside it), quotes
// included; position is left after it.
QString quoted(const QString& sql, qsizetype& position, QChar close)
{
    const qsizetype start = position++;
    while (position < sql.size()) {
        if (sql.at(position) == close) {
            if (position + 1 < sql.size() && sql.at(position + 1) == close && close != u']') {
                position += 2;
                continue;
            }
            ++position;
            break;
        }
        ++position;
    }
    return sql.mid(start, position - start);
}

} // namespace

QString normalizedDefinition(const QString& sql)
{
    QStringList tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            tokens.append(quoted(sql, i, u'\''));
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const QString name = quoted(sql, i, c == u'[' ? QChar(u']') : c);
            // Without its quotes; a doubled quote inside stands for one.
            QString inner
                = name.mid(1, name.size() - (name.size() > 1 && name.back() == (c == u'[' ? u']' : c) ? 2 : 1));
            if (c != u'[')
                inner.replace(QString(2, c), QString(c));
            tokens.append(inner.toUpper());
        } else if (isNameCharacter(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isNameCharacter(sql.at(i)))
                ++i;
            tokens.append(sql.mid(start, i - start).toUpper());
        } else {
            tokens.append(QString(c));
            ++i;
        }
    }
    return tokens.join(u' ');
}

std::optional<QString> schemaDifference(const QString& file, const QString& referenceFile)
{
    const Schema reference = schemaOf(referenceFile);
    Schema candidate;
    try {
        candidate = schemaOf(file);
    } catch (const Error& error) {
        return QStringLiteral("no se puede leer su esquema: %1").arg(error.description());
    }
    if (candidate.version != reference.version)
        return QStringLiteral("es de la versión %1 del esquema y no de la %2")
            .arg(candidate.version)
            .arg(reference.version);
    for (auto object = reference.objects.cbegin(); object != reference.objects.cend(); ++object) {
        const auto found = candidate.objects.constFind(object.key());
        if (found == candidate.objects.cend())
            return QStringLiteral("le falta el objeto %1").arg(object.key());
        if (*found != *object)
            return QStringLiteral("el objeto %1 está definido de otra forma: %2").arg(object.key(), *found);
    }
    for (auto object = candidate.objects.cbegin(); object != candidate.objects.cend(); ++object) {
        if (!reference.objects.contains(object.key()))
            return QStringLiteral("contiene el objeto %1, que el programa no crea").arg(object.key());
    }
    return std::nullopt;
}

} // namespace platform::db
