#include "impresos/common/fechasProyecto.h"

#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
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

void completar(platform::db::Connection& conexion, Fecha fecha, qint32 pryCod, const QString& texto)
{
    const QDate dia = QDate::fromString(datosImpreso::recortar(texto), u"dd/MM/yyyy"_s);
    if (!dia.isValid())
        throw platform::Error(platform::errors::TypeMismatch, u"La fecha '%1' no es válida"_s.arg(texto));
    if (fecha == Fecha::Visado) {
        datosImpreso::fijarFechaVisado(conexion, pryCod, dia);
        return;
    }
    conexion.execute(u"UPDATE Proyectos_A SET EXPFFO = :Fecha WHERE PryCod = :PryCod AND EXPFFO IS NULL"_s,
                     {{u":Fecha"_s, dia.toString(Qt::ISODate)}, {u":PryCod"_s, pryCod}});
}

} // namespace fechasProyecto
