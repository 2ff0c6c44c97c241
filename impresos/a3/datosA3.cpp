#include "impresos/a3/datosA3.h"

#include "impresos/common/datosImpreso.h"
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

// Placeholder until the shared project block: the own company alone, or every architect joined.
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
    for (const QString& nombre : {u"EXPNUM"_s, u"EXPREF"_s, u"EXPFV"_s, u"EXPFFO"_s})
        columnas.append({nombre, proyecto.value(nombre)});
    columnas.append({u"ARQ1NOM"_s, textoArquitectos(conexion, codigo, resultado.sociedadHallada)});
    columnas.append({u"LUGAR"_s, recortar(impreso.lugar)});
    columnas.append({u"FECHA"_s, recortar(impreso.fecha)});
    anadirUsos(columnas, impreso);
    anadirCifras(columnas, impreso);
    datosImpreso::insertar(conexion, u"A3"_s, columnas);
    return resultado;
}

} // namespace datosA3
