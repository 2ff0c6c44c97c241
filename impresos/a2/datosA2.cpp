#include "impresos/a2/datosA2.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Row;
using platform::db::Rows;

namespace datosA2 {

namespace {

const QString Historico = u"datosA2"_s;
const QString Impresion = u"A2"_s;

} // namespace

std::optional<ImpresoA2> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoA2 impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.observaciones = fila->text(u"OBSDOC"_s);
    impreso.lugar = fila->text(u"LUGAR"_s);
    impreso.fecha = fila->text(u"FECHA"_s);
    for (int caja = 0; caja < hojaDocumentos::NumNombres; ++caja)
        impreso.nombres.at(caja) = fila->text(hojaDocumentos::columnaNombre(hojaDocumentos::documentoDeNombre(caja)));
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero) {
        impreso.ejemplares.at(numero - 1) = fila->text(hojaDocumentos::columnaEjemplares(numero));
        impreso.vb.at(numero - 1) = fila->flag(hojaDocumentos::columnaVB(numero));
    }
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA2& impreso, std::optional<qint32> clave)
{
    datosImpreso::Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
    };
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        columnas.append(
            {hojaDocumentos::columnaEjemplares(numero), datosImpreso::textoONulo(impreso.ejemplares.at(numero - 1))});
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        columnas.append({hojaDocumentos::columnaVB(numero), impreso.vb.at(numero - 1) ? 1 : 0});
    for (int caja = 0; caja < hojaDocumentos::NumNombres; ++caja)
        columnas.append({hojaDocumentos::columnaNombre(hojaDocumentos::documentoDeNombre(caja)),
                         recortar(impreso.nombres.at(caja))});
    columnas.append({u"OBSDOC"_s, recortar(impreso.observaciones)});
    columnas.append({u"LUGAR"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA"_s, recortar(impreso.fecha)});
    columnas.append({u"TIPODOC"_s, u"A2"_s});

    if (!clave) {
        datosImpreso::insertar(conexion, Historico, columnas);
        return true;
    }
    return datosImpreso::actualizar(conexion, Historico, columnas, *clave);
}

ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA2& impreso)
{
    FilaImpresion fila;
    const std::optional<bloqueProyecto::Resultado> proyecto
        = bloqueProyecto::escribir(conexion, datosImpreso::aEntero32(impreso.codProyecto), fila);
    if (!proyecto)
        return {false, true};

    bloqueProyecto::escribirExpediente(proyecto->proyecto, fila);
    fila.escribir(u"OBSDOC"_s, recortar(impreso.observaciones));
    fila.escribir(u"LUGAR"_s, recortar(impreso.lugar));
    fila.escribir(u"FECHA"_s, recortar(impreso.fecha));
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        fila.escribir(hojaDocumentos::columnaEjemplares(numero),
                      datosImpreso::textoONulo(impreso.ejemplares.at(numero - 1)));
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        fila.escribir(hojaDocumentos::columnaVB(numero), impreso.vb.at(numero - 1) ? u"X"_s : u""_s);
    for (int caja = 0; caja < hojaDocumentos::NumNombres; ++caja)
        fila.escribir(hojaDocumentos::columnaNombre(hojaDocumentos::documentoDeNombre(caja)),
                      recortar(impreso.nombres.at(caja)));
    datosImpreso::insertar(conexion, Impresion, fila.columnas());
    return {true, proyecto->sociedadHallada};
}

} // namespace datosA2
