#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::db {
class Connection;
}

// Table Costes: the reference costs, one use of a building with its coefficients Ct and Cc. Codes
// are compared without regard to case, as every text of the program is. Each function runs on the
// connection given, which the caller opens, and throws platform::Error.
struct CosteReferencia
{
    QString codigo;
    QString tipo;
    QString descripcion;
    double ct = 0;
    double cc = 0;
};

namespace datosCostes {

// Every row (CODIGO, TIPO, DESCRIPCION, CT, CC) in the order the table returns them.
platform::db::Rows leerTodos(platform::db::Connection& conexion);

bool existe(platform::db::Connection& conexion, const QString& codigo);

void insertar(platform::db::Connection& conexion, const CosteReferencia& coste);

// Rewrites the type, description and coefficients of the row holding the cost's code; false when
// no row holds it (deleted meanwhile).
bool modificar(platform::db::Connection& conexion, const CosteReferencia& coste);

// Deletes the row holding the code, inside a transaction.
void eliminar(platform::db::Connection& conexion, const QString& codigo);

} // namespace datosCostes
