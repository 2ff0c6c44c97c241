#include "impresos/a2/datosA2.h"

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

// The practice's own company alone when it takes part in the project, otherwise every architect
// of the project in saving order, joined with ", ". A code without a record adds nothing.
QString textoArquitectos(platform::db::Connection& conexion, qint32 proyecto, bool& sociedadHallada)
{
    const auto arquitecto = [&conexion](const QVariant& codigo) -> std::optional<Row> {
        const Rows filas
            = conexion.query(u"SELECT * FROM OTROS WHERE UCASE(Categoria) = 'ARQUITECTO' AND Codigo_Cli = :Codigo"_s,
                             {{u":Codigo"_s, codigo}});
        return filas.isEmpty() ? std::nullopt : std::optional<Row>(filas.first());
    };

    const Rows propia = conexion.query(
        u"SELECT * FROM Arquitectos_Proyecto WHERE PryCod = :PryCod AND EsPropiaSociedad <> 0 ORDER BY Id"_s,
        {{u":PryCod"_s, proyecto}});
    if (!propia.isEmpty()) {
        const Row& enlace = propia.first();
        if (enlace.isNull(u"Codigo_Arq"_s))
            return {};
        const std::optional<Row> sociedad = arquitecto(enlace.value(u"Codigo_Arq"_s));
        sociedadHallada = sociedad.has_value();
        return sociedad ? recortar(sociedad->text(u"Nombre_Cli"_s)) : QString();
    }

    QString texto;
    const Rows enlaces = conexion.query(u"SELECT * FROM Arquitectos_Proyecto WHERE PryCod = :PryCod ORDER BY Id"_s,
                                        {{u":PryCod"_s, proyecto}});
    for (const Row& enlace : enlaces) {
        if (const std::optional<Row> persona = arquitecto(enlace.value(u"Codigo_Arq"_s)))
            texto += datosImpreso::nombreMostrado(*persona) + u", "_s;
    }
    if (!recortar(texto).isEmpty())
        texto.chop(2);
    return texto;
}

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
    ResultadoImpresion resultado;
    const qint32 codigo = datosImpreso::aEntero32(impreso.codProyecto);
    const Rows proyectos
        = conexion.query(u"SELECT * FROM Proyectos_A WHERE PryCod = :PryCod"_s, {{u":PryCod"_s, codigo}});
    if (proyectos.isEmpty()) {
        resultado.proyectoHallado = false;
        return resultado;
    }
    const Row& proyecto = proyectos.first();

    datosImpreso::Columnas columnas {
        {u"PRYNOM"_s, proyecto.value(u"Trabajo"_s)},
        {u"PRYDOM"_s, proyecto.value(u"Emplazamiento"_s)},
        {u"CLIMUN"_s, proyecto.text(u"Municipio"_s)},
        {u"CLIPRO"_s, proyecto.text(u"Provincia"_s)},
    };
    if (!proyecto.isNull(u"Codigo_Cliente"_s)) {
        const Rows clientes = conexion.query(u"SELECT * FROM CLIENTES WHERE Codigo_Cli = :Codigo"_s,
                                             {{u":Codigo"_s, proyecto.value(u"Codigo_Cliente"_s)}});
        if (!clientes.isEmpty())
            columnas.append({u"CLINOM"_s, datosImpreso::nombreMostrado(clientes.first())});
    }
    for (const QString& columna : {u"EXPNUM"_s, u"EXPREF"_s, u"EXPFV"_s, u"EXPFFO"_s})
        columnas.append({columna, proyecto.value(columna)});
    columnas.append({u"ARQ1NOM"_s, textoArquitectos(conexion, codigo, resultado.sociedadHallada)});
    columnas.append({u"OBSDOC"_s, recortar(impreso.observaciones)});
    columnas.append({u"LUGAR"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA"_s, recortar(impreso.fecha)});
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        columnas.append(
            {hojaDocumentos::columnaEjemplares(numero), datosImpreso::textoONulo(impreso.ejemplares.at(numero - 1))});
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero)
        columnas.append({hojaDocumentos::columnaVB(numero), impreso.vb.at(numero - 1) ? u"X"_s : u""_s});
    for (int caja = 0; caja < hojaDocumentos::NumNombres; ++caja)
        columnas.append({hojaDocumentos::columnaNombre(hojaDocumentos::documentoDeNombre(caja)),
                         recortar(impreso.nombres.at(caja))});
    datosImpreso::insertar(conexion, Impresion, columnas);
    return resultado;
}

} // namespace datosA2
