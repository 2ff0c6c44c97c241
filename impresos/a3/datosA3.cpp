#include "impresos/a3/datosA3.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/filaImpresion.h"
#include "platform/db/connection.h"
#include "shell/formatoNumeros.h"

using namespace Qt::StringLiterals;
using calculoA3::Fila;
using calculoA3::NumFilas;
using datosImpreso::recortar;
using datosImpreso::textoONulo;
using platform::db::Row;
using platform::db::Rows;

namespace datosA3 {

namespace {

const QString Historico = u"datosA3"_s;

QString columna(const QString& prefijo, int fila)
{
    return prefijo + QString::number(fila + 1);
}

// The figure boxes of a row, by the prefix of their columns, in the order they are written.
using CampoFila = QString Fila::*;
const std::array<std::pair<QString, CampoFila>, 6> CifrasFila {{
    {u"SUP"_s, &Fila::superficie},
    {u"CT"_s, &Fila::ct},
    {u"CC"_s, &Fila::cc},
    {u"CR"_s, &Fila::cr},
    {u"CREF"_s, &Fila::cref},
    {u"COSTE"_s, &Fila::coste},
}};

void anadirUsos(datosImpreso::Columnas& columnas, const ImpresoA3& impreso)
{
    for (int fila = 0; fila < NumFilas; ++fila)
        columnas.append({columna(u"USO"_s, fila), recortar(impreso.cifras.filas.at(fila).uso)});
}

// The 41 figure columns: per box kind the six rows, the module between Cr and the reference costs,
// then the totals and P.E.M.
void anadirCifras(datosImpreso::Columnas& columnas, const ImpresoA3& impreso)
{
    const calculoA3::Cifras& cifras = impreso.cifras;
    for (const auto& [prefijo, campo] : CifrasFila) {
        if (prefijo == u"CREF"_s)
            columnas.append({u"MODULO"_s, textoONulo(cifras.modulo)});
        for (int fila = 0; fila < NumFilas; ++fila)
            columnas.append({columna(prefijo, fila), textoONulo(cifras.filas.at(fila).*campo)});
    }
    columnas.append({u"SUP"_s, textoONulo(cifras.totalSuperficie)});
    columnas.append({u"CREF"_s, textoONulo(cifras.totalCRef)});
    columnas.append({u"PEM"_s, textoONulo(impreso.pem)});
    columnas.append({u"COSTE_TOTAL"_s, textoONulo(cifras.totalCoste)});
}

// A stored value as text: Null as empty text, a number stored as one as its plain text.
QString texto(const Row& fila, const QString& nombre)
{
    return formatoNumeros::textoDeValor(fila.value(nombre));
}

} // namespace

std::optional<Practica> practica(platform::db::Connection& conexion)
{
    const Rows filas = conexion.query(u"SELECT Municipio, Modulo FROM Config"_s);
    if (filas.isEmpty())
        return std::nullopt;
    return Practica {filas.first().text(u"Municipio"_s), texto(filas.first(), u"Modulo"_s)};
}

std::optional<ImpresoA3> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoA3 impreso;
    impreso.codProyecto = texto(*fila, u"PRYCOD"_s);
    impreso.proyecto = fila->text(u"PRYNOM"_s);
    impreso.lugar = fila->text(u"LUGAR"_s);
    impreso.fecha = fila->text(u"FECHA"_s);
    calculoA3::Cifras& cifras = impreso.cifras;
    for (int i = 0; i < NumFilas; ++i) {
        Fila& filaUso = cifras.filas.at(i);
        filaUso.uso = fila->text(columna(u"USO"_s, i));
        for (const auto& [prefijo, campo] : CifrasFila)
            filaUso.*campo = texto(*fila, columna(prefijo, i));
    }
    cifras.modulo = texto(*fila, u"MODULO"_s);
    cifras.totalSuperficie = texto(*fila, u"SUP"_s);
    cifras.totalCRef = texto(*fila, u"CREF"_s);
    cifras.totalCoste = texto(*fila, u"COSTE_TOTAL"_s);
    impreso.pem = texto(*fila, u"PEM"_s);
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoA3& impreso, std::optional<qint32> clave)
{
    datosImpreso::Columnas columnas {
        {u"PRYNOM"_s, recortar(impreso.proyecto)},
        {u"PRYCOD"_s, datosImpreso::aEntero32(impreso.codProyecto)},
    };
    anadirUsos(columnas, impreso);
    anadirCifras(columnas, impreso);
    columnas.append({u"LUGAR"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA"_s, recortar(impreso.fecha)});
    columnas.append({u"TIPODOC"_s, u"A3"_s});
    if (!clave) {
        datosImpreso::insertar(conexion, Historico, columnas);
        return true;
    }
    return datosImpreso::actualizar(conexion, Historico, columnas, *clave);
}

ResultadoImpresion guardarImpresion(platform::db::Connection& conexion, const ImpresoA3& impreso)
{
    FilaImpresion fila;
    const std::optional<bloqueProyecto::Resultado> proyecto
        = bloqueProyecto::escribir(conexion, datosImpreso::aEntero32(impreso.codProyecto), fila);
    if (!proyecto)
        return {false, true};
    bloqueProyecto::escribirExpediente(proyecto->proyecto, fila);
    datosImpreso::Columnas propias {
        {u"LUGAR"_s, recortar(impreso.lugar)},
        {u"FECHA"_s, recortar(impreso.fecha)},
    };
    anadirUsos(propias, impreso);
    anadirCifras(propias, impreso);
    for (const auto& [columna, valor] : std::as_const(propias))
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, u"A3"_s, fila.columnas());
    return {true, proyecto->sociedadHallada};
}

} // namespace datosA3
