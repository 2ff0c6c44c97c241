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

namespace {

// One token of an SQL text: a word or a name (without its quotes), a literal text with its quotes,
// or one character of punctuation.
struct Token
{
    QString text;
    bool name = false; // a word or a quoted name
};

QList<Token> tokensOf(const QString& sql)
{
    QList<Token> tokens;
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
            tokens.append({quoted(sql, i, u'\''), false});
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const QString name = quoted(sql, i, c == u'[' ? QChar(u']') : c);
            // Without its quotes; a doubled quote inside stands for one.
            QString inner
                = name.mid(1, name.size() - (name.size() > 1 && name.back() == (c == u'[' ? u']' : c) ? 2 : 1));
            if (c != u'[')
                inner.replace(QString(2, c), QString(c));
            tokens.append({inner, true});
        } else if (isNameCharacter(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isNameCharacter(sql.at(i)))
                ++i;
            tokens.append({sql.mid(start, i - start), true});
        } else {
            tokens.append({QString(c), false});
            ++i;
        }
    }
    return tokens;
}

} // namespace

QString normalizedDefinition(const QString& sql)
{
    QStringList tokens;
    for (const Token& token : tokensOf(sql))
        tokens.append(token.name ? token.text.toUpper() : token.text);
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

namespace {

// Whether SQLite finds the table in the main database (column null) or the column in it. SQLite says
// SQLITE_ERROR for a name it does not find; anything else is a failure to read the schema.
bool found(sqlite3* db, const char* table, const char* column)
{
    const int rc
        = sqlite3_table_column_metadata(db, "main", table, column, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    if (rc == SQLITE_ERROR)
        return false;
    detail::throwSqliteError(db, rc);
}

} // namespace

std::optional<MissingFromSchema> firstMissing(Connection& connection, std::span<const RequiredTable> tables)
{
    sqlite3* db = detail::openHandle(connection);
    // A statement on the schema reads it anew when another connection has changed it since it was
    // last read (and says so when it cannot be read): the lookups below find names in what it read.
    detail::run(db, QStringLiteral("SELECT 1 FROM sqlite_schema LIMIT 1"));
    const detail::ConnectionLock lock(db);
    for (const RequiredTable& table : tables) {
        if (!found(db, table.name, nullptr))
            return MissingFromSchema {QString::fromUtf8(table.name), QString()};
        for (const char* column : table.columns) {
            if (!found(db, table.name, column))
                return MissingFromSchema {QString::fromUtf8(table.name), QString::fromUtf8(column)};
        }
    }
    return std::nullopt;
}

} // namespace platform::db
