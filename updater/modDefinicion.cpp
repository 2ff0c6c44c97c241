#include "updater/modDefinicion.h"

#include "platform/db/connection.h"
#include "platform/db/exclusive.h"

#include <QHash>
#include <QSet>

namespace modDefinicion {

QList<TablaNecesaria> formaDelEsquema()
{
    QList<TablaNecesaria> forma;
    for (const platform::db::RequiredTable& tabla : tablasDelEsquema()) {
        QStringList columnas;
        for (const char* columna : tabla.columns)
            columnas.append(QString::fromUtf8(columna));
        forma.append({QString::fromUtf8(tabla.name), columnas});
    }
    return forma;
}

QString enPalabras(const platform::db::MissingFromSchema& falta)
{
    if (falta.column.isEmpty())
        return QStringLiteral("le falta la tabla '%1'").arg(falta.table);
    return QStringLiteral("a la tabla '%1' le falta la columna '%2'").arg(falta.table, falta.column);
}

std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion)
{
    const auto falta = platform::db::firstMissing(conexion, tablasDelEsquema());
    if (!falta)
        return std::nullopt;
    return enPalabras(*falta);
}

std::optional<platform::db::MissingFromSchema> faltaEn(platform::db::ExclusiveAccess& bd,
                                                       const QList<TablaNecesaria>& forma)
{
    // The tables and their columns, names in upper case as SQLite compares them.
    QHash<QString, QSet<QString>> esquema;
    const auto filas = bd.query(QStringLiteral("SELECT t.name AS tabla, c.name AS columna FROM sqlite_master AS t, "
                                               "pragma_table_info(t.name) AS c WHERE t.type = 'table'"));
    for (const auto& fila : filas)
        esquema[fila.text(QStringLiteral("tabla")).toUpper()].insert(fila.text(QStringLiteral("columna")).toUpper());
    for (const TablaNecesaria& tabla : forma) {
        const auto columnas = esquema.constFind(tabla.nombre.toUpper());
        if (columnas == esquema.cend())
            return platform::db::MissingFromSchema {tabla.nombre, {}};
        for (const QString& columna : tabla.columnas) {
            if (!columnas->contains(columna.toUpper()))
                return platform::db::MissingFromSchema {tabla.nombre, columna};
        }
    }
    return std::nullopt;
}

std::optional<QString> faltaEnEsquema(platform::db::ExclusiveAccess& bd)
{
    const auto falta = faltaEn(bd, formaDelEsquema());
    if (!falta)
        return std::nullopt;
    return enPalabras(*falta);
}

} // namespace modDefinicion
