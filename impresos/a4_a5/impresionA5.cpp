#include "impresos/a4_a5/impresionA5.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/filaImpresion.h"

using namespace Qt::StringLiterals;
using datosImpreso::recortar;

namespace impresionA5 {

Resultado escribir(platform::db::Connection& conexion, const ImpresoA5& impreso)
{
    FilaImpresion fila;
    const std::optional<bloqueProyecto::Resultado> proyecto
        = bloqueProyecto::escribir(conexion, datosImpreso::aEntero32(impreso.codProyecto), fila);
    if (!proyecto)
        return {false, true};
    fila.escribir(u"PLAMUN"_s, recortar(impreso.planeamientoMunicipio));
    fila.escribir(u"FAPMUN"_s, datosA4A5::fechaONula(impreso.fechaAprobacionMunicipio));
    fila.escribir(u"PLAPAR"_s, recortar(impreso.planeamientoParcela));
    fila.escribir(u"FAPPAR"_s, datosA4A5::fechaONula(impreso.fechaAprobacionParcela));
    for (int i = 0; i < ImpresoA5::NumCondiciones; ++i) {
        fila.escribir(u"PLAN"_s + QString::number(i + 1), recortar(impreso.enPlaneamiento.at(i)));
        fila.escribir(u"PROY"_s + QString::number(i + 1), recortar(impreso.enProyecto.at(i)));
    }
    fila.escribir(u"OBS"_s, recortar(impreso.observaciones));
    fila.escribir(u"LUGAR"_s, recortar(impreso.lugar));
    fila.escribir(u"FECHA"_s, recortar(impreso.fecha));
    datosImpreso::insertar(conexion, u"A5"_s, fila.columnas());
    return {true, proyecto->sociedadHallada};
}

} // namespace impresionA5
