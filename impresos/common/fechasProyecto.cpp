#include "impresos/common/fechasProyecto.h"

#include "datos/proyectos/tablasProyecto.h"
#include "platform/db/connection.h"

#include <QDate>

namespace fechasProyecto {

bool completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QDate& dia)
{
    return tablasProyecto::completarFecha(
        conexion, pryCod,
        fecha == Fecha::Visado ? tablasProyecto::FechaProyecto::Visado : tablasProyecto::FechaProyecto::FinObra, dia);
}

bool guardarHistorico(platform::db::Connection& conexion, const QString& tabla, const datosImpreso::Columnas& columnas,
                      std::optional<qint32> clave, Fecha fecha, const std::optional<qint32>& pryCod,
                      const std::optional<QDate>& dia)
{
    platform::db::Transaction transaccion(conexion);
    if (!datosImpreso::guardarHistorico(conexion, tabla, columnas, clave))
        return false;
    // A project that has the date keeps it; an empty box never clears one, and a project gone
    // since it was picked takes nothing.
    if (dia)
        completar(conexion, fecha, datosImpreso::codigoRequerido(pryCod), *dia);
    transaccion.commit();
    return true;
}

} // namespace fechasProyecto
