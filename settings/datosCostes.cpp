/*
 * Reads and writes table Costes on the caller's connection, with one SQL statement in each
 * function. Values travel as named parameters, and a code is matched through UCASE on both sides.
 * insertar looks for no duplicate itself, so a caller asks existe first.
 */
#include "settings/datosCostes.h"

#include "platform/db/connection.h"

namespace datosCostes {

namespace {

// Shared by the INSERT and the UPDATE, which both name these five placeholders; a column added to
// one needs adding to the other and here.
platform::db::Params parametros(const CosteReferencia& coste)
{
    return {{QStringLiteral(":CODIGO"), coste.codigo},
            {QStringLiteral(":TIPO"), coste.tipo},
            {QStringLiteral(":DESCRIPCION"), coste.descripcion},
            {QStringLiteral(":CT"), coste.ct},
            {QStringLiteral(":CC"), coste.cc}};
}

} // namespace

platform::db::Rows leerTodos(platform::db::Connection& conexion)
{
    return conexion.query(QStringLiteral("SELECT CODIGO, TIPO, DESCRIPCION, CT, CC FROM Costes"));
}

// A stored "A1" is found by "a1", so the two count as the same code.
bool existe(platform::db::Connection& conexion, const QString& codigo)
{
    return !conexion
                .query(QStringLiteral("SELECT CODIGO FROM Costes WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
                       {{QStringLiteral(":CODIGO"), codigo}})
                .isEmpty();
}

void insertar(platform::db::Connection& conexion, const CosteReferencia& coste)
{
    conexion.execute(QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                                    "VALUES (:CODIGO, :TIPO, :DESCRIPCION, :CT, :CC)"),
                     parametros(coste));
}

// The count of rows touched tells whether the code was found. CODIGO itself is not rewritten and
// keeps its stored case.
bool modificar(platform::db::Connection& conexion, const CosteReferencia& coste)
{
    return conexion.execute(
               QStringLiteral("UPDATE Costes SET TIPO = :TIPO, DESCRIPCION = :DESCRIPCION, CT = :CT, CC = :CC "
                              "WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
               parametros(coste))
        > 0;
}

void eliminar(platform::db::Connection& bd, const QString& codigo)
{
    platform::db::Transaction transaccion(bd);
    bd.execute(QStringLiteral("DELETE FROM Costes WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
               {{QStringLiteral(":CODIGO"), codigo}});
    // Reached only when the DELETE has not thrown.
    transaccion.commit();
}

} // namespace datosCostes
