#include "settings/datosConfiguracion.h"

#include "base/guardadoConcurrente.h"
#include "base/modFunciones.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

namespace datosConfiguracion {

const QStringList& columnas()
{
    static const QStringList lista = {
        QStringLiteral("CodArq1"),
        QStringLiteral("CodArq2"),
        QStringLiteral("CodArq3"),
        QStringLiteral("CodArq4"),
        QStringLiteral("Arq1Nom"),
        QStringLiteral("Arq2Nom"),
        QStringLiteral("Arq3Nom"),
        QStringLiteral("Arq4Nom"),
        QStringLiteral("Arq1Col"),
        QStringLiteral("Arq2Col"),
        QStringLiteral("Arq3Col"),
        QStringLiteral("Arq4Col"),
        QStringLiteral("CodSoc"),
        QStringLiteral("SocNom"),
        QStringLiteral("SocReg"),
        QStringLiteral("NIF"),
        QStringLiteral("Domicilio"),
        QStringLiteral("CP"),
        QStringLiteral("Municipio"),
        QStringLiteral("Provincia"),
        QStringLiteral("Telefono"),
        QStringLiteral("Fax"),
        QStringLiteral("TfnMovil"),
        QStringLiteral("CorreoElectronico"),
        QStringLiteral("PaginaWeb"),
        QStringLiteral("Modulo"),
        QStringLiteral("IVA"),
        QStringLiteral("IRPF"),
        QStringLiteral("AgenciaTributaria"),
    };
    return lista;
}

std::optional<platform::db::Row> leer()
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    const platform::db::Rows filas = modFunciones::conexion().query(QStringLiteral("SELECT * FROM Config"));
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

platform::db::RecordSnapshot instantanea()
{
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    return platform::db::RecordSnapshot::take(modFunciones::conexion(), QStringLiteral("Config"));
}

bool guardar(const platform::db::Row& fila, platform::db::RecordSnapshot& leida, QWidget* ventana)
{
    platform::db::Params valores;
    for (const QString& columna : columnas())
        valores.append({columna, fila.contains(columna) ? fila.value(columna) : QVariant()});
    const platform::db::GeneratedStatement insercion = platform::db::insertStatement(QStringLiteral("Config"), valores);

    platform::db::Connection& bd = modFunciones::conexion();
    platform::db::ConnectionGuard guarda(bd, modFunciones::cadenaConexion);
    return guardadoConcurrente::guardar(bd, leida, ventana, [&] {
        bd.execute(QStringLiteral("DELETE FROM Config"));
        bd.execute(insercion.sql, insercion.params);
        return true;
    });
}

std::optional<platform::db::Row> leerArquitectoPorColegiado(const QString& numColegiado)
{
    bool esNumero = false;
    const qlonglong numero = numColegiado.trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return std::nullopt;
    platform::db::ConnectionGuard guarda(modFunciones::conexion(), modFunciones::cadenaConexion);
    const platform::db::Rows filas
        = modFunciones::conexion().query(QStringLiteral("SELECT * FROM OTROS WHERE NumColegiado = :NumColegiado "
                                                        "AND UCASE(Categoria) = 'ARQUITECTO' AND esS = 0"),
                                         {{QStringLiteral(":NumColegiado"), numero}});
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

} // namespace datosConfiguracion
