#include "impresos/a3/datosA3.h"

#include "base/formatoNumeros.h"
#include "datos/configuracion/tablaConfiguracion.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/filaProyecto.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using calculoA3::Fila;
using calculoA3::NumFilas;
using datosImpreso::recortar;
using datosImpreso::textoONulo;
using platform::db::Row;

namespace datosA3 {

namespace {

const QString Historico = u"datosA3"_s;

QString columna(const QString& prefijo, int fila)
{
    return prefijo + QString::number(fila + 1);
}

// The figure boxes of a row, by the prefix of their columns, in the order they are written.
using CampoFila = calculoA3::Cifra Fila::*;
const std::array<std::pair<QString, CampoFila>, 6> CifrasFila {{
    {u"SUP"_s, &Fila::superficie},
    {u"CT"_s, &Fila::ct},
    {u"CC"_s, &Fila::cc},
    {u"CR"_s, &Fila::cr},
    {u"CREF"_s, &Fila::cref},
    {u"COSTE"_s, &Fila::coste},
}};

// A stored value as text: Null as empty text, a number stored as one as its plain text.
QString texto(const Row& fila, const QString& nombre)
{
    return formatoNumeros::textoDeValor(fila.value(nombre));
}

// A figure: stored and printed as shown, trimmed, an empty one as Null; read back as its text.
template<typename Acceso> tablaColumnas::Columna<ImpresoA3> cifra(const QString& nombre, Acceso acceso)
{
    return {nombre,
            nombre,
            [acceso](const ImpresoA3& i) { return textoONulo(acceso(i).texto()); },
            {},
            [acceso, nombre](ImpresoA3& i, const Row& fila) {
                acceso(i) = calculoA3::Cifra(texto(fila, nombre));
            }};
}

// The columns of form A3, history row and print row alike: the uses, then the 41 figure columns
// (per box kind the six rows, the module between Cr and the reference costs, then the totals and
// P.E.M.). The print row adds the project block before them.
const tablaColumnas::Tabla<ImpresoA3>& tabla()
{
    using namespace tablaColumnas;
    static const Tabla<ImpresoA3> columnas = [] {
        std::vector<Columna<ImpresoA3>> lista = conProyecto<ImpresoA3>({});
        for (int fila = 0; fila < NumFilas; ++fila)
            lista.push_back(tablaColumnas::texto<ImpresoA3>(
                columna(u"USO"_s, fila),
                columna(u"USO"_s, fila), [fila](auto& i) -> auto& { return i.cifras.filas.at(fila).uso; }));
        for (const auto& [prefijo, campoFila] : CifrasFila) {
            if (prefijo == u"CREF"_s)
                lista.push_back(cifra(
                    u"MODULO"_s, [](auto& i) -> auto& { return i.cifras.modulo; }));
            for (int fila = 0; fila < NumFilas; ++fila)
                lista.push_back(cifra(
                    columna(prefijo, fila),
                    [ fila, campoFila ](auto& i) -> auto& { return i.cifras.filas.at(fila).*campoFila; }));
        }
        lista.push_back(cifra(
            u"SUP"_s, [](auto& i) -> auto& { return i.cifras.totalSuperficie; }));
        lista.push_back(cifra(
            u"CREF"_s, [](auto& i) -> auto& { return i.cifras.totalCRef; }));
        lista.push_back(cifra(u"PEM"_s, campo(&ImpresoA3::pem)));
        lista.push_back(cifra(
            u"COSTE_TOTAL"_s, [](auto& i) -> auto& { return i.cifras.totalCoste; }));
        lista.push_back(tablaColumnas::texto<ImpresoA3>(u"LUGAR"_s, u"LUGAR"_s, campo(&ImpresoA3::lugar)));
        lista.push_back(tablaColumnas::texto<ImpresoA3>(u"FECHA"_s, u"FECHA"_s, campo(&ImpresoA3::fecha)));
        lista.push_back(constante<ImpresoA3>(u"TIPODOC"_s, {}, u"A3"_s));
        return Tabla<ImpresoA3>(std::move(lista));
    }();
    return columnas;
}

} // namespace

std::optional<Practica> practica(platform::db::Connection& conexion)
{
    const std::optional<Row> configuracion = tablaConfiguracion::fila(conexion);
    if (!configuracion)
        return std::nullopt;
    return Practica {configuracion->text(u"Municipio"_s), texto(*configuracion, u"Modulo"_s)};
}

std::optional<ImpresoA3> leer(platform::db::Connection& conexion, qint32 clave)
{
    return tablaColumnas::leer(conexion, Historico, tabla(), clave);
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA3& impreso, std::optional<qint32> clave)
{
    return datosImpreso::guardarHistorico(conexion, Historico, tabla().historico(impreso), clave);
}

ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA3& impreso)
{
    return filaProyecto::escribir(conexion, u"A3"_s, filaProyecto::Bloque::ProyectoYExpediente, impreso.codProyecto,
                                  tabla().impresion(impreso));
}

} // namespace datosA3
