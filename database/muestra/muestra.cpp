/*
 * Joins the two sample scripts, practice first and impresos second, and runs them as one text in a
 * single transaction on the caller's connection.
 */
#include "database/muestra/muestra.h"

#include "database/basedatos.h"
#include "platform/db/connection.h"

namespace muestra {

QString guion()
{
    return database::leerGuion(QStringLiteral(":/muestra/practica.sql"))
        + database::leerGuion(QStringLiteral(":/muestra/impresos.sql"));
}

void cargar(platform::db::Connection& conexion)
{
    platform::db::Transaction transaccion(conexion);
    conexion.executeScript(guion());
    transaccion.commit();
}

} // namespace muestra
