#include "settings/datosCostes.h"

#include "base/modFunciones.h"
#include "platform/db/connection.h"

namespace datosCostes {

namespace {

platform::db::Params parametros(const CosteReferencia& coste)
{
    return {{QStringLiteral(":CODIGO"), coste.codigo},
            {QStringLiteral(":TIPO"), coste.tipo},
            {QStringLiteral(":DESCRIPCION"), coste.descripcion},
            {QStringLiteral(":CT"), coste.ct},
            {QStringLiteral(":CC"), coste.cc}};
}

} // namespace

platform::db::Rows leerTodos()
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    return modFunciones::conexion().query(QStringLiteral("SELECT CODIGO, TIPO, DESCRIPCION, CT, CC FROM Costes"));
}

bool existe(const QString& codigo)
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    return !modFunciones::conexion()
                .query(QStringLiteral("SELECT CODIGO FROM Costes WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
                       {{QStringLiteral(":CODIGO"), codigo}})
                .isEmpty();
}

void insertar(const CosteReferencia& coste)
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    modFunciones::conexion().execute(QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                                                    "VALUES (:CODIGO, :TIPO, :DESCRIPCION, :CT, :CC)"),
                                     parametros(coste));
}

bool modificar(const CosteReferencia& coste)
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    return modFunciones::conexion().execute(
               QStringLiteral("UPDATE Costes SET TIPO = :TIPO, DESCRIPCION = :DESCRIPCION, CT = :CT, CC = :CC "
                              "WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
               parametros(coste))
        > 0;
}

void eliminar(const QString& codigo)
{
    platform::db::Connection& bd = modFunciones::conexion();
    platform::db::ConnectionGuard guarda(bd, modFunciones::cadenaConexion);
    platform::db::Transaction transaccion(bd);
    bd.execute(QStringLiteral("DELETE FROM Costes WHERE UCASE(CODIGO) = UCASE(:CODIGO)"),
               {{QStringLiteral(":CODIGO"), codigo}});
    transaccion.commit();
}

} // namespace datosCostes
