#include "impresos/common/fechasProyecto.h"

#include "impresos/common/datosImpreso.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/maskeddateedit.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace fechasProyecto {

QVariant fechaONulo(const QString& caja)
{
    const QString fecha = datosImpreso::recortar(caja);
    if (fecha.isEmpty() || fecha == platform::ui::MaskedDateEdit::Blank)
        return {};
    return fecha;
}

QDate dia(const QString& texto)
{
    const QDate fecha = QDate::fromString(datosImpreso::recortar(texto), u"dd/MM/yyyy"_s);
    if (!fecha.isValid())
        throw platform::Error(platform::errors::TypeMismatch, u"La fecha '%1' no es válida"_s.arg(texto));
    return fecha;
}

bool completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QDate& dia)
{
    const QString sql = fecha == Fecha::Visado
        ? u"UPDATE Proyectos_A SET EXPFV = :Fecha WHERE PryCod = :PryCod AND EXPFV IS NULL"_s
        : u"UPDATE Proyectos_A SET EXPFFO = :Fecha WHERE PryCod = :PryCod AND EXPFFO IS NULL"_s;
    return conexion.execute(sql, {{u":Fecha"_s, dia.toString(Qt::ISODate)}, {u":PryCod"_s, pryCod}}) > 0;
}

} // namespace fechasProyecto
