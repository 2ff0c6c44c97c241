/*
 * Reads the tables named by database::tablas() into memory, so that a test can take a snapshot,
 * apply the edits it expects with cambiar and compare its lineas with those of a later snapshot.
 * bytesDe goes below SQL and gives the file's raw bytes.
 */
#include "tests/support/volcado.h"

#include "database/basedatos.h"

#include <QFile>

#include <algorithm>

namespace testsupport {

Volcado Volcado::de(const ProgramaDePrueba& programa)
{
    Volcado volcado;
    const QStringList tablas = database::tablas();
    for (const QString& tabla : tablas) {
        // Made before any row is read, so an empty table has its key too; lineas has no line for
        // it.
        auto& filas = volcado.m_tablas[tabla];
        const auto leidas = programa.baseDatos.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla));
        for (const auto& leida : leidas) {
            QList<std::pair<QString, QVariant>> fila;
            for (int i = 0; i < leida.count(); ++i)
                fila.append({leida.columnName(i), leida.value(i)});
            filas.append(fila);
        }
    }
    return volcado;
}

void Volcado::cambiar(const QString& tabla, int posicion, const QVariantMap& columnas)
{
    // posicion must be an existing row: QMap's operator[] makes an empty entry for an unknown
    // table, and QList's does not check the range in a release build.
    auto& fila = m_tablas[tabla][posicion];
    for (auto [columna, valor] : columnas.asKeyValueRange()) {
        const auto celda
            = std::find_if(fila.begin(), fila.end(), [&columna](const auto& c) { return c.first == columna; });
        if (celda == fila.end())
            qFatal("No column %s in %s", qPrintable(columna), qPrintable(tabla));
        celda->second = valor;
    }
}

QStringList Volcado::lineas() const
{
    QStringList resultado;
    for (auto [tabla, filas] : m_tablas.asKeyValueRange()) {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            QStringList celdas;
            for (const auto& [columna, valor] : filas.at(i))
                celdas.append(columna + QLatin1Char('=') + textoDe(valor));
            resultado.append(QStringLiteral("%1[%2] ").arg(tabla).arg(i) + celdas.join(QStringLiteral("; ")));
        }
    }
    return resultado;
}

QByteArray bytesDe(const QString& fichero)
{
    QFile leido(fichero);
    return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
}

} // namespace testsupport
