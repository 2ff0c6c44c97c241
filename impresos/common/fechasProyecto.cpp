#include "impresos/common/fechasProyecto.h"

#include "platform/db/connection.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace fechasProyecto {

bool completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QDate& dia)
{
    const QString sql = fecha == Fecha::Visado
        ? u"UPDATE Proyectos_A SET EXPFV = :Fecha WHERE PryCod = :PryCod AND EXPFV IS NULL"_s
        : u"UPDATE Proyectos_A SET EXPFFO = :Fecha WHERE PryCod = :PryCod AND EXPFFO IS NULL"_s;
    return conexion.execute(sql, {{u":Fecha"_s, dia.toString(Qt::ISODate)}, {u":PryCod"_s, pryCod}}) > 0;
}

} // namespace fechasProyecto
