#pragma once

#include "platform/db/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform::db {
class Connection;
}

// What every impreso subsystem needs of the database besides its own tables: the footer place a
// new impreso proposes, the emptying of print tables, the statements that store a row from a list
// of columns, and the value rules of history and print rows. Table names come only from the fixed
// lists below; every value is a bound parameter.
namespace datosImpreso {

// Municipio of the settings row (Null as empty text); nullopt when the settings have no row.
std::optional<QString> municipioPractica(platform::db::Connection& conexion);

// True for the history tables of the impresos, the child tables owned by their history rows (fee
// lines, the notice's person lists) and their print tables: the catalogue's fixed lists.
bool esTablaHistorico(const QString& tabla);
bool esTablaPropia(const QString& tabla);
bool esTablaImpresion(const QString& tabla);

// Empties each print table, in order ("DELETE FROM A2"). Throws platform::Error for a name that
// is no print table.
void vaciarTablas(platform::db::Connection& conexion, const QStringList& tablas);
// True when the print table holds a row. Even "DELETE FROM" on an empty table is a write that the
// database commits to disk, so a table that may be empty already is asked first. Throws
// platform::Error for a name that is no print table.
bool tieneFilas(platform::db::Connection& conexion, const QString& tabla);

// The columns of a row in the order they are written, each with its value (an invalid QVariant
// writes Null).
using Columnas = platform::db::Params;

// Every store below checks, inside the caller's write transaction, the records the rows it wrote
// name as the catalogue declares them (referenciasImpreso): each one they did not name before must
// still exist, else RegistroDesaparecido is thrown and the caller's transaction rolls back.

// Adds a row to a history, owned or print table and returns its key (Clave of a history row),
// read on the same connection inside the same transaction. Throws platform::Error when the table
// is not one of them, the database refuses the row or the key is no 32-bit number.
qint32 insertar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas);
// Rewrites the history row whose Clave is clave; false when there is no such row. A record the
// row named as stored and still names is written back unchecked.
bool actualizar(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas, qint32 clave);
// Replaces the rows of the owned table tabla that belong to the history row clave with filas,
// each given without its key column, in order. A record the replaced rows named is written back
// unchecked.
void reemplazarPropias(platform::db::Connection& conexion, const QString& tabla, qint32 clave,
                       const QList<Columnas>& filas);
// Stores a history row: a new one when clave is nullopt, otherwise the row clave, which is false
// when that row no longer exists.
bool guardarHistorico(platform::db::Connection& conexion, const QString& tabla, const Columnas& columnas,
                      std::optional<qint32> clave);
// The history row whose Clave is clave, or nullopt.
std::optional<platform::db::Row> leerHistorico(platform::db::Connection& conexion, const QString& tabla, qint32 clave);

// The date of a date box as validarFecha reads it ("dd/mm/yyyy", each part's leading digits, a
// year from AnioMinimo to AnioMaximo); nullopt for the untouched box "__/__/____" or a text the
// check refuses.
constexpr int AnioMinimo = 1950;
constexpr int AnioMaximo = 2100;
std::optional<QDate> fechaDeCaja(const QString& texto);

// A box's text without the blanks at either end; tabs and line breaks stay.
QString recortar(const QString& texto);
// The trimmed text, or Null when that is empty.
QVariant textoONulo(const QString& texto);
// A code typed as decimal text, blanks around it allowed, or nullopt for a text that is no 32-bit
// whole number.
std::optional<qint32> leerCodigo(const QString& texto);
// The code a record must hold to be printed; throws platform::Error (TypeMismatch) for none.
qint32 codigoRequerido(const std::optional<qint32>& codigo);
// First name, one blank and surname, trimmed; a Null part counts as empty.
QString nombreMostrado(const platform::db::Row& persona);

} // namespace datosImpreso
