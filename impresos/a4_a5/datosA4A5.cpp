#include "impresos/a4_a5/datosA4A5.h"

#include "impresos/common/fechasProyecto.h"
#include "platform/db/connection.h"
#include "platform/ui/maskeddateedit.h"

#include <QDate>

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using datosImpreso::recortar;
using platform::db::Row;

namespace datosA4A5 {

namespace {

const QString Historico = u"datosA4A5"_s;

QString textoFecha(const Row& fila, const QString& columna)
{
    return fila.isNull(columna) ? platform::ui::MaskedDateEdit::Blank : fila.text(columna);
}

QString columnaCondicion(const QString& prefijo, int indice)
{
    return prefijo + QString::number(indice + 1);
}

} // namespace

QVariant fechaONula(const QString& textoCaja)
{
    const QString recortado = recortar(textoCaja);
    return recortado == platform::ui::MaskedDateEdit::Blank ? QVariant() : QVariant(recortado);
}

std::optional<ImpresoA4> leerA4(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoA4 impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.lugarVisado = fila->text(u"LUGARVIS"_s);
    impreso.fechaVisado = textoFecha(*fila, u"FECHAVIS"_s);
    impreso.lugar = fila->text(u"LUGARA4"_s);
    impreso.fecha = fila->text(u"FECHAA4"_s);
    return impreso;
}

std::optional<ImpresoA5> leerA5(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoA5 impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.planeamientoMunicipio = fila->text(u"PLAMUN"_s);
    impreso.fechaAprobacionMunicipio = textoFecha(*fila, u"FAPMUN"_s);
    impreso.planeamientoParcela = fila->text(u"PLAPAR"_s);
    impreso.fechaAprobacionParcela = textoFecha(*fila, u"FAPPAR"_s);
    impreso.observaciones = fila->text(u"OBS"_s);
    impreso.lugar = fila->text(u"LUGARA5"_s);
    impreso.fecha = fila->text(u"FECHAA5"_s);
    for (int i = 0; i < ImpresoA5::NumCondiciones; ++i) {
        impreso.enPlaneamiento.at(i) = fila->text(columnaCondicion(u"PLAN"_s, i));
        impreso.enProyecto.at(i) = fila->text(columnaCondicion(u"PROY"_s, i));
    }
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA4& impreso, std::optional<qint32> clave)
{
    const Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
        {u"LUGARVIS"_s, recortar(impreso.lugarVisado)},
        {u"FECHAVIS"_s, fechaONula(impreso.fechaVisado)},
        {u"LUGARA4"_s, recortar(impreso.lugar)},
        {u"FECHAA4"_s, recortar(impreso.fecha)},
        {u"TIPODOC"_s, u"A4"_s},
    };
    if (!datosImpreso::guardarHistorico(conexion, Historico, columnas, clave))
        return false;
    // A project without a visa date takes this one; one that has it keeps it, and a project gone
    // since it was picked takes nothing.
    if (const std::optional<QDate> fecha = datosImpreso::fechaDeCaja(impreso.fechaVisado))
        fechasProyecto::completar(conexion, fechasProyecto::Fecha::Visado, datosImpreso::aEntero32(impreso.codProyecto),
                                  *fecha);
    return true;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA5& impreso, std::optional<qint32> clave)
{
    Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
        {u"PLAMUN"_s, recortar(impreso.planeamientoMunicipio)},
        {u"FAPMUN"_s, fechaONula(impreso.fechaAprobacionMunicipio)},
        {u"PLAPAR"_s, recortar(impreso.planeamientoParcela)},
        {u"FAPPAR"_s, fechaONula(impreso.fechaAprobacionParcela)},
        {u"OBS"_s, recortar(impreso.observaciones)},
    };
    for (int i = 0; i < ImpresoA5::NumCondiciones; ++i) {
        columnas.append({columnaCondicion(u"PLAN"_s, i), recortar(impreso.enPlaneamiento.at(i))});
        columnas.append({columnaCondicion(u"PROY"_s, i), recortar(impreso.enProyecto.at(i))});
    }
    columnas.append({u"LUGARA5"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHAA5"_s, recortar(impreso.fecha)});
    columnas.append({u"TIPODOC"_s, u"A5"_s});
    return datosImpreso::guardarHistorico(conexion, Historico, columnas, clave);
}

} // namespace datosA4A5
