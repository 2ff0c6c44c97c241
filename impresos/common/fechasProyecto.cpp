#include "impresos/common/fechasProyecto.h"

#include "projects/datos/tablasProyecto.h"

#include <QDate>

namespace fechasProyecto {

bool completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QDate& dia)
{
    return tablasProyecto::completarFecha(
        conexion, pryCod,
        fecha == Fecha::Visado ? tablasProyecto::FechaProyecto::Visado : tablasProyecto::FechaProyecto::FinObra, dia);
}

} // namespace fechasProyecto
