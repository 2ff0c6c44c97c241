#include "impresos/common/datosImpreso.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "shell/catalogoImpresos.h"

#include <QRegularExpression>

#include <limits>

namespace datosImpreso {

namespace {

using namespace Qt::StringLiterals;

void comprobarTabla(const QString& tabla)
{
    if (!esTablaHistorico(tabla) && !esTablaPropia(tabla) && !esTablaImpresion(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de impresos: "_s + tabla);
}

// Column names come from the subsystems' own constants; this keeps anything else out of the SQL.
void comprobarColumnas(const Columnas& columnas)
{
    static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    for (const auto& [columna, valor] : columnas) {
        if (!identificador.match(columna).hasMatch())
            throw platform::Error(platform::errors::DatabaseCommand, u"Nombre de columna no válido: "_s + columna);
    }
}

platform::db::Params parametros(const Columnas& columnas)
{
    platform::db::Params lista;
    lista.reserve(columnas.size());
    for (const auto& [columna, valor] : columnas)
        lista.append({u':' + columna, valor});
    return lista;
}

} // namespace

std::optional<QString> municipioPractica(platform::db::Connection& conexion)
{
    const platform::db::Rows filas = conexion.query(u"SELECT Municipio FROM Config"_s);
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first().text(u"Municipio"_s);
}

bool esTablaHistorico(const QString& tabla)
{
    return catalogoImpresos::esTablaHistorico(tabla);
}

bool esTablaPropia(const QString& tabla)
{
    return catalogoImpresos::esTablaPropia(tabla);
}

bool esTablaImpresion(const QString& tabla)
{
    return catalogoImpresos::esTablaImpresion(tabla);
}

void vaciarTablas(platform::db::Connection& conexion, const QStringList& tablas)
{
    for (const QString& tabla : tablas) {
        if (!esTablaImpresion(tabla))
            throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de impresión: "_s + tabla);
        conexion.execute(u"DELETE FROM "_s + tabla);
    }
}

void insertar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas)
{
    comprobarTabla(tabla);
    comprobarColumnas(columnas);
    QStringList nombres;
    QStringList marcadores;
    for (const auto& [columna, valor] : columnas) {
        nombres.append(columna);
        marcadores.append(u':' + columna);
    }
    conexion.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabla, nombres.join(u", "_s), marcadores.join(u", "_s)),
                     parametros(columnas));
}

bool actualizar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas, qint32 clave)
{
    if (!esTablaHistorico(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de histórico: "_s + tabla);
    comprobarColumnas(columnas);
    QStringList asignaciones;
    for (const auto& [columna, valor] : columnas)
        asignaciones.append(u"%1 = :%1"_s.arg(columna));
    platform::db::Params valores = parametros(columnas);
    valores.append({u":ClaveImpreso"_s, clave});
    const QString sql = u"UPDATE %1 SET %2 WHERE Clave = :ClaveImpreso"_s.arg(tabla, asignaciones.join(u", "_s));
    return conexion.execute(sql, valores) > 0;
}

std::optional<platform::db::Row> leerHistorico(platform::db::Connection& conexion, const QString& tabla, qint32 clave)
{
    if (!esTablaHistorico(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de histórico: "_s + tabla);
    const platform::db::Rows filas
        = conexion.query(u"SELECT * FROM %1 WHERE Clave = :Clave"_s.arg(tabla), {{u":Clave"_s, clave}});
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

QString recortar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == u' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QVariant textoONulo(const QString& texto)
{
    const QString recortado = recortar(texto);
    return recortado.isEmpty() ? QVariant() : QVariant(recortado);
}

qint32 aEntero32(const QString& texto)
{
    static const QRegularExpression entero(u"^[+-]?[0-9]+$"_s);
    const QString recortado = recortar(texto);
    if (!entero.match(recortado).hasMatch())
        throw platform::Error(platform::errors::TypeMismatch, u"No coinciden los tipos"_s);
    bool correcto = false;
    const qlonglong valor = recortado.toLongLong(&correcto);
    if (!correcto || valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::Overflow, u"Desbordamiento"_s);
    return static_cast<qint32>(valor);
}

QString nombreMostrado(const platform::db::Row& persona)
{
    return recortar(persona.text(u"Nombre_Cli"_s) + u' ' + persona.text(u"Ape_Cli"_s));
}

} // namespace datosImpreso
