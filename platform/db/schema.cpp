#include "schema.h"

#include "connection.h"
#include "platform/core/error.h"
#include "sqlitestatement.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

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

// A token of an SQL text seen in place, for reading many statements at once: a word or a name
// (without its quotes; a doubled quote inside stays doubled), or anything else as one character.
struct Span
{
    QStringView text;
    bool name = false;
};

QList<Span> spansOf(QStringView sql)
{
    QList<Span> spans;
    spans.reserve(sql.size() / 4);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql.at(end) == close) {
                    if (close != u']' && end + 1 < sql.size() && sql.at(end + 1) == close) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            spans.append({sql.sliced(i + 1, std::min(end, sql.size()) - i - 1), c != u'\''});
            i = end + 1;
        } else if (isNameCharacter(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isNameCharacter(sql.at(i)))
                ++i;
            spans.append({sql.sliced(start, i - start), true});
        } else {
            spans.append({sql.sliced(i, 1), false});
            ++i;
        }
    }
    return spans;
}

bool isWord(const Span& span, QLatin1StringView word)
{
    return span.name && span.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool is(const Span& span, char16_t c)
{
    return !span.name && span.text.size() == 1 && span.text.front() == c;
}

// The tables that the CREATE TABLE statements of sql define, with their columns: the first name of
// each element of the column list that is not a table constraint.
TableColumns columnsOfCreateTables(const QString& sql)
{
    TableColumns columns;
    const QList<Span> spans = spansOf(sql);
    for (qsizetype i = 0; i + 1 < spans.size(); ++i) {
        if (!isWord(spans.at(i), QLatin1StringView("CREATE")))
            continue;
        qsizetype j = i + 1;
        if (isWord(spans.at(j), QLatin1StringView("TEMP")) || isWord(spans.at(j), QLatin1StringView("TEMPORARY")))
            ++j;
        if (j >= spans.size() || !isWord(spans.at(j), QLatin1StringView("TABLE")))
            continue;
        // The table's name is the last name before the column list (after IF NOT EXISTS, a schema).
        QStringView table;
        while (++j < spans.size() && !is(spans.at(j), u'(') && !is(spans.at(j), u';')) {
            if (spans.at(j).name)
                table = spans.at(j).text;
        }
        if (j >= spans.size() || !is(spans.at(j), u'('))
            continue;
        QStringList& list = columns[table.toString().toCaseFolded()];
        int depth = 1;
        bool elementStart = true;
        for (++j; j < spans.size() && depth > 0; ++j) {
            const Span& span = spans.at(j);
            if (is(span, u'(')) {
                ++depth;
            } else if (is(span, u')')) {
                --depth;
            } else if (depth == 1 && is(span, u',')) {
                elementStart = true;
                continue;
            }
            if (elementStart && depth == 1 && span.name) {
                const bool constraint = isWord(span, QLatin1StringView("CONSTRAINT"))
                    || isWord(span, QLatin1StringView("PRIMARY")) || isWord(span, QLatin1StringView("UNIQUE"))
                    || isWord(span, QLatin1StringView("CHECK")) || isWord(span, QLatin1StringView("FOREIGN"));
                if (!constraint)
                    list.append(span.text.toString());
            }
            elementStart = false;
        }
        i = j - 1;
    }
    return columns;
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

TableColumns tableColumns(Connection& connection)
{
    // SQLite keeps each table's CREATE statement as ALTER TABLE has left it.
    QString statements;
    for (const Row& table : connection.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table'")))
        statements += table.value(0).toString() + u';';
    return columnsOfCreateTables(statements);
}

TableColumns tableColumnsOfScript(const QString& script)
{
    return columnsOfCreateTables(script);
}

} // namespace platform::db
