#include "schema.h"

#include "error.h"
#include "sqlitestatement.h"

#include <QHash>
#include <QStringList>

#include <sqlite3.h>

namespace platform::db {

namespace {

// What a file's schema is made of, names in upper case so that they compare without regard to case.
struct Schema
{
    int version = 0;
    // Table → column → declared type name (without size).
    QHash<QString, QHash<QString, QString>> tables;
    // Trigger or view → its SQL text.
    QHash<QString, QString> triggersAndViews;
};

QString typeName(const QString& declared)
{
    const qsizetype bracket = declared.indexOf(u'(');
    return (bracket < 0 ? declared : declared.left(bracket)).simplified().toUpper();
}

Rows read(sqlite3* db, const QString& sql, const Params& params = {})
{
    detail::Statement statement(db, sql);
    statement.bind(params);
    return statement.readAll();
}

Schema schemaOf(const QString& file)
{
    const detail::SqliteHandle handle = detail::openFile(file, SQLITE_OPEN_READONLY);
    sqlite3* db = handle.get();
    Schema schema;
    schema.version = read(db, QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
    const Rows objects = read(db,
                              QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                             "WHERE type IN ('table', 'trigger', 'view')"));
    for (const Row& object : objects) {
        const QString name = object.text(QStringLiteral("name"));
        if (object.text(QStringLiteral("type")) != QLatin1String("table")) {
            schema.triggersAndViews.insert(name.toUpper(), object.text(QStringLiteral("sql")));
            continue;
        }
        QHash<QString, QString>& columns = schema.tables[name.toUpper()];
        const Rows info = read(db, QStringLiteral("SELECT name, type FROM pragma_table_info(:table)"),
                               {{QStringLiteral(":table"), name}});
        for (const Row& column : info)
            columns.insert(column.text(QStringLiteral("name")).toUpper(),
                           typeName(column.text(QStringLiteral("type"))));
    }
    return schema;
}

} // namespace

std::optional<QString> schemaShortfall(const QString& file, const QString& referenceFile)
{
    const Schema reference = schemaOf(referenceFile);
    Schema candidate;
    try {
        candidate = schemaOf(file);
    } catch (const Error& error) {
        return QStringLiteral("no se puede leer su esquema: %1").arg(error.description());
    }
    if (candidate.version > reference.version)
        return QStringLiteral("es de una versión posterior del programa (%1)").arg(candidate.version);
    for (auto table = reference.tables.cbegin(); table != reference.tables.cend(); ++table) {
        const auto found = candidate.tables.constFind(table.key());
        if (found == candidate.tables.cend())
            return QStringLiteral("le falta la tabla %1").arg(table.key());
        for (auto column = table->cbegin(); column != table->cend(); ++column) {
            const auto has = found->constFind(column.key());
            if (has == found->cend())
                return QStringLiteral("le falta la columna %1 de la tabla %2").arg(column.key(), table.key());
            if (*has != *column)
                return QStringLiteral("la columna %1 de la tabla %2 es de tipo %3 en lugar de %4")
                    .arg(column.key(), table.key(), *has, *column);
        }
    }
    for (auto object = candidate.triggersAndViews.cbegin(); object != candidate.triggersAndViews.cend(); ++object) {
        if (reference.triggersAndViews.value(object.key()) != *object)
            return QStringLiteral("contiene el disparador o la vista %1, que el programa no crea").arg(object.key());
    }
    return std::nullopt;
}

} // namespace platform::db
