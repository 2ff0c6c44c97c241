#pragma once

#include "base/propietariosRegistros.h"
#include "platform/db/row.h"

#include <QList>
#include <QString>

namespace platform::db {
class Connection;
}

// What the stored rows of impresos name, read through the catalogue's declaration of the columns
// that name people and projects (declaracionImpresos::Mencion, Historico::columnaProyecto): the same
// declaration the in-use check and the copies of an edited person read. The impreso data aids
// (datosImpreso) check with it every row they store, so that no store can name a record without
// that record being checked.
namespace referenciasImpreso {

// Rows of one table of impresos: the condition over the table and its bound values.
struct Filas
{
    QString condicion;
    platform::db::Params parametros;
};

// One code a row names in one of its columns: the records it may be (one for each kind of person
// the row's condition admits; the project), and the name the row keeps for it, when it keeps one.
struct Referencia
{
    QList<RegistroNombrado> registros;
    QString nombre;
};

// What the rows filas of tabla (a history table or a table its rows own) name. Nothing for any
// other table. Throws platform::Error.
QList<Referencia> leer(platform::db::Connection& conexion, const QString& tabla, const Filas& filas);

// Every record the references name, for the check of a store.
QList<RegistroNombrado> registros(const QList<Referencia>& referencias);

// The check of a store, run on the connection given inside its write transaction after the rows
// filas of tabla were written: each record they name that those rows did not name before the
// store (antes, read in the same transaction) must exist. A reference the rows held already is
// written back as it was stored, whatever became of its record. Throws RegistroDesaparecido for
// the first new one gone, named as its row names it.
void comprobar(platform::db::Connection& conexion, const QString& tabla, const Filas& filas,
               const QList<RegistroNombrado>& antes);

} // namespace referenciasImpreso
