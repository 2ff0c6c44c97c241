#include "impresos/a1_b2/datosA1B2.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using datosImpreso::recortar;
using platform::db::Row;

namespace datosA1B2 {

namespace {

const QString Historico = u"datosA1B2"_s;
const QString Marca = u"X"_s;

QString marca(bool puesta)
{
    return puesta ? Marca : QString(u""_s);
}

// The yes and no columns of a question: "X" in exactly one of them, by the "Sí" option alone.
void anadirPregunta(Columnas& columnas, const QString& si, const QString& no, bool respuestaSi)
{
    columnas.append({si, marca(respuestaSi)});
    columnas.append({no, marca(!respuestaSi)});
}

// What an A1 stores and prints alike: both answers as pairs of marks, the conditions and the A1
// footer trimmed, the B2 footer as empty text.
Columnas columnasFormularioA1(const ImpresoA1& impreso)
{
    Columnas columnas;
    anadirPregunta(columnas, u"OBS1SI"_s, u"OBS1NO"_s, impreso.siGestionCobro);
    anadirPregunta(columnas, u"OBS2SI"_s, u"OBS2NO"_s, impreso.siAutorizaEntrega);
    columnas.append({u"CONDICIONES"_s, recortar(impreso.condiciones)});
    columnas.append({u"LUGAR_A1"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA_A1"_s, recortar(impreso.fecha)});
    columnas.append({u"LUGAR_B2"_s, u""_s});
    columnas.append({u"FECHA_B2"_s, u""_s});
    return columnas;
}

// The builder's sheets with the columns columnasHoja gives the impreso on each of them.
template<typename Impreso, typename ColumnasHoja>
int escribir(platform::db::Connection& conexion, const Impreso& impreso, ColumnasHoja columnasHoja,
             const hojasArquitectos::Aviso& aviso)
{
    const hojasArquitectos::Formulario formulario {
        u"A1B2"_s, [&impreso, columnasHoja](platform::db::Connection&, const Row& proyecto, FilaImpresion& fila) {
            for (const auto& [columna, valor] : columnasHoja(proyecto, impreso))
                fila.escribir(columna, valor);
        }};
    return hojasArquitectos::escribirHojas(conexion, datosImpreso::aEntero32(impreso.codProyecto), formulario, aviso);
}

Columnas marcasFases(const Row& proyecto)
{
    Columnas columnas;
    for (const QString& fase : {u"PRYF1"_s, u"PRYF2"_s, u"PRYF3"_s, u"PRYF4"_s})
        columnas.append({fase, marca(proyecto.flag(fase))});
    return columnas;
}

} // namespace

std::optional<ImpresoA1> leerA1(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoA1 impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.siGestionCobro = fila->text(u"OBS1SI"_s) == Marca;
    impreso.siAutorizaEntrega = fila->text(u"OBS2SI"_s) == Marca;
    impreso.condiciones = fila->text(u"CONDICIONES"_s);
    impreso.lugar = fila->text(u"LUGAR_A1"_s);
    impreso.fecha = fila->text(u"FECHA_A1"_s);
    return impreso;
}

std::optional<ImpresoB2> leerB2(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoB2 impreso;
    impreso.codProyecto = fila->text(u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.lugar = fila->text(u"LUGAR_B2"_s);
    impreso.fecha = fila->text(u"FECHA_B2"_s);
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA1& impreso, std::optional<qint32> clave)
{
    Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
    };
    columnas.append(columnasFormularioA1(impreso));
    columnas.append({u"TIPODOC"_s, u"A1"_s});
    return datosImpreso::guardarHistorico(conexion, Historico, columnas, clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoB2& impreso, std::optional<qint32> clave)
{
    const Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
        {u"LUGAR_A1"_s, u""_s},
        {u"FECHA_A1"_s, u""_s},
        {u"LUGAR_B2"_s, recortar(impreso.lugar)},
        {u"FECHA_B2"_s, recortar(impreso.fecha)},
        {u"TIPODOC"_s, u"B2"_s},
    };
    return datosImpreso::guardarHistorico(conexion, Historico, columnas, clave);
}

Columnas columnasHojaA1(const Row& proyecto, const ImpresoA1& impreso)
{
    Columnas columnas = marcasFases(proyecto);
    columnas.append(columnasFormularioA1(impreso));
    return columnas;
}

Columnas columnasHojaB2(const Row& proyecto, const ImpresoB2& impreso)
{
    Columnas columnas = marcasFases(proyecto);
    columnas.append({u"ARQSOC"_s, proyecto.value(u"ARQSOC"_s)});
    columnas.append({u"LUGAR_A1"_s, u""_s});
    columnas.append({u"FECHA_A1"_s, u""_s});
    columnas.append({u"LUGAR_B2"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA_B2"_s, recortar(impreso.fecha)});
    return columnas;
}

int escribirHojas(platform::db::Connection& conexion, const ImpresoA1& impreso, const hojasArquitectos::Aviso& aviso)
{
    return escribir(conexion, impreso, columnasHojaA1, aviso);
}

int escribirHojas(platform::db::Connection& conexion, const ImpresoB2& impreso, const hojasArquitectos::Aviso& aviso)
{
    return escribir(conexion, impreso, columnasHojaB2, aviso);
}

} // namespace datosA1B2
