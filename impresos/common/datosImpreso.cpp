/*
 * Reads and writes the rows behind the impresos: history rows, the lists they own and the print
 * tables. Table names are joined into the SQL text, so the functions that take one check it
 * against the catalogue before running a statement. Writes follow one pattern: note which records
 * the row already named, write, then have referenciasImpreso check the result against that note.
 * The remaining helpers turn what was typed into dates, codes and text ready to store.
 */
#include "impresos/common/datosImpreso.h"

#include "datos/configuracion/tablaConfiguracion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/referenciasImpreso.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

#include <QRegularExpression>

#include <limits>

namespace datosImpreso {

namespace {

using namespace Qt::StringLiterals;

// A table name cannot be a bound parameter, so this check is what limits the statements to tables
// the catalogue declares.
void comprobarTabla(const QString& tabla)
{
    if (!esTablaHistorico(tabla) && !esTablaPropia(tabla) && !esTablaImpresion(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de impresos: "_s + tabla);
}

void comprobarTablaImpresion(const QString& tabla)
{
    if (!esTablaImpresion(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de impresión: "_s + tabla);
}

} // namespace

std::optional<QString> municipioPractica(platform::db::Connection& conexion)
{
    const std::optional<platform::db::Row> configuracion = tablaConfiguracion::fila(conexion);
    if (!configuracion)
        return std::nullopt;
    return configuracion->text(u"Municipio"_s);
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
        // Checked just before its own DELETE, so a history or owned table can never be emptied by
        // this path. Tables earlier in the list have already been emptied when a later name is
        // refused.
        comprobarTablaImpresion(tabla);
        conexion.execute(u"DELETE FROM "_s + tabla);
    }
}

bool tieneFilas(platform::db::Connection& conexion, const QString& tabla)
{
    comprobarTablaImpresion(tabla);
    return conexion.query(u"SELECT COUNT(*) AS Filas FROM "_s + tabla).first().value(u"Filas"_s).toLongLong() > 0;
}

namespace {

// Adds the row and returns its rowid, unchecked.
qint64 anadirFila(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas)
{
    const platform::db::GeneratedStatement insercion = platform::db::insertStatement(tabla, columnas);
    conexion.execute(insercion.sql, insercion.params);
    return conexion.lastInsertId();
}

// The filter uses its own placeholder name, and the same filter selects the row before and after
// an update.
referenciasImpreso::Filas porClave(qint32 clave)
{
    return {u"Clave = :ClaveReferencias"_s, {{u":ClaveReferencias"_s, clave}}};
}

} // namespace

// The row is written first because the reference check finds it by its rowid. If that check or the
// range check throws, the row has already been inserted and nothing here removes it.
qint32 insertar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas)
{
    comprobarTabla(tabla);
    const qint64 clave = anadirFila(conexion, tabla, columnas);
    // A new row names nothing it named before: every record it names must exist.
    referenciasImpreso::comprobar(conexion, tabla, {u"rowid = :FilaReferencias"_s, {{u":FilaReferencias"_s, clave}}},
                                  {});
    // The rowid has 64 bits and a Clave 32, so 2147483648 is reported as an overflow, not cut to a
    // wrong key.
    if (clave < std::numeric_limits<qint32>::min() || clave > std::numeric_limits<qint32>::max())
        throw platform::Error(platform::errors::Overflow, u"Desbordamiento"_s);
    return static_cast<qint32>(clave);
}

// Replaces the whole list of one history row: its old rows are deleted and filas inserted in the
// order given, so an empty filas leaves the row with no list.
void reemplazarPropias(platform::db::Connection& conexion, const QString& tabla, qint32 clave,
                       const QList<Columnas>& filas)
{
    const QString columnaClave = catalogoImpresos::claveDePropia(tabla);
    if (columnaClave.isEmpty())
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla propia de un impreso: "_s + tabla);
    const referenciasImpreso::Filas suyas {u"%1 = :ClaveReferencias"_s.arg(columnaClave),
                                           {{u":ClaveReferencias"_s, clave}}};
    // Must be read before the DELETE, since afterwards there is no trace of what the old rows
    // named. A person who was already in the list is thus told apart from one this save brings in.
    const QList<RegistroNombrado> antes
        = referenciasImpreso::registros(referenciasImpreso::leer(conexion, tabla, suyas));
    conexion.execute(u"DELETE FROM %1 WHERE %2 = :Clave"_s.arg(tabla, columnaClave), {{u":Clave"_s, clave}});
    for (Columnas columnas : filas) {
        // The key column is added here to a copy of each row, so filas must not contain it
        // already.
        columnas.prepend({columnaClave, clave});
        anadirFila(conexion, tabla, columnas);
    }
    referenciasImpreso::comprobar(conexion, tabla, suyas, antes);
}

// Reads the text by position as dd/mm/yyyy: day at 0, month at 3, year at 6. The separators
// themselves are not examined. "1_/03/2008" gives 1 March 2008.
std::optional<QDate> fechaDeCaja(const QString& texto)
{
    // Each part's leading digits, as a date check that reads "1_" as 1 does.
    const auto numero = [&texto](qsizetype desde, qsizetype largo) {
        const QString parte = texto.mid(desde, largo);
        qsizetype fin = 0;
        while (fin < parte.size() && parte.at(fin).isDigit())
            ++fin;
        // A part with no leading digit becomes -1, which no valid date accepts, so an unfilled box
        // ends in nullopt.
        return fin == 0 ? -1 : parte.left(fin).toInt();
    };
    if (texto.size() != 10)
        return std::nullopt;
    const QDate fecha(numero(6, 4), numero(3, 2), numero(0, 2));
    // The check refuses a year outside these: a text read by position that gives one is no date
    // ('2008-03-15' reads as the year 3).
    if (!fecha.isValid() || fecha.year() < AnioMinimo || fecha.year() > AnioMaximo)
        return std::nullopt;
    return fecha;
}

// Only history tables are accepted, since the row is found by Clave. Returns false when no row has
// that key, for example because it was deleted in the meantime, and then skips the reference
// check.
bool actualizar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas, qint32 clave)
{
    if (!esTablaHistorico(tabla))
        throw platform::Error(platform::errors::DatabaseCommand, u"No es una tabla de histórico: "_s + tabla);
    // What the row named as stored is written back unchecked; what the store brings in must exist.
    const QList<RegistroNombrado> antes
        = referenciasImpreso::registros(referenciasImpreso::leer(conexion, tabla, porClave(clave)));
    const platform::db::GeneratedStatement actualizacion
        = platform::db::updateStatement(tabla, columnas, u"Clave = :ClaveImpreso"_s, {{u":ClaveImpreso"_s, clave}});
    if (conexion.execute(actualizacion.sql, actualizacion.params) == 0)
        return false;
    referenciasImpreso::comprobar(conexion, tabla, porClave(clave), antes);
    return true;
}

// Without a key the row is inserted and the result is true, with the new key not passed on; a
// caller that needs it must use insertar(). False can only come from an update that found no row.
bool guardarHistorico(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas,
                      std::optional<qint32> clave)
{
    if (!clave) {
        insertar(conexion, tabla, columnas);
        return true;
    }
    return actualizar(conexion, tabla, columnas, *clave);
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

// Removes ordinary spaces only, unlike QString::trimmed(): tabs and line breaks at the ends are
// kept as part of the text.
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

// Text made only of spaces is stored as Null, not as an empty string.
QVariant textoONulo(const QString& texto)
{
    const QString recortado = recortar(texto);
    return recortado.isEmpty() ? QVariant() : QVariant(recortado);
}

namespace {

// Stricter than toLongLong() alone, which would skip white space such as a leading tab.
bool esEntero(const QString& recortado)
{
    static const QRegularExpression entero(u"^[+-]?[0-9]+$"_s);
    return entero.match(recortado).hasMatch();
}

} // namespace

// " 42 " gives 42. "3000000000" fits the 64-bit reading but not a qint32, and a number too long
// even for 64 bits clears correcto; both give nullopt, never a wrapped value.
std::optional<qint32> leerCodigo(const QString& texto)
{
    const QString recortado = recortar(texto);
    if (!esEntero(recortado))
        return std::nullopt;
    bool correcto = false;
    const qlonglong valor = recortado.toLongLong(&correcto);
    if (!correcto || valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(valor);
}

// For places where a code is mandatory: an absent one becomes a type mismatch error for the caller
// to handle.
qint32 codigoRequerido(const std::optional<qint32>& codigo)
{
    if (!codigo)
        throw platform::Error(platform::errors::TypeMismatch, u"No coinciden los tipos"_s);
    return *codigo;
}

// The trim removes the joining space when either part is empty: "Ana" without a surname gives
// "Ana", not "Ana ".
QString nombreMostrado(const platform::db::Row& persona)
{
    return recortar(persona.text(u"Nombre_Cli"_s) + u' ' + persona.text(u"Ape_Cli"_s));
}

} // namespace datosImpreso
