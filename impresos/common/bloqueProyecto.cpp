/*
 * Reads a project with its client and architects and copies them into the print row that the
 * reports use. Codes arrive as stored values and pass through codigoDe(), so a Null or malformed
 * code ends as "no record" without a query. escribir() is the main path: it reads the project,
 * then the client, then the architects line, and returns the project row so that the caller can go
 * on, for instance with escribirExpediente(). ubicacion() later joins the address columns written
 * here into one line.
 */
#include "impresos/common/bloqueProyecto.h"

#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Connection;
using platform::db::Row;
using platform::db::Rows;

namespace bloqueProyecto {

std::optional<Row> leerProyecto(Connection& conexion, qint32 pryCod)
{
    return tablasProyecto::proyecto(conexion, pryCod);
}

namespace {

// Going through text gives numbers and text one path: 12 and " 12 " both give 12, while a Null
// value becomes empty text and gives nullopt.
std::optional<qint32> codigoDe(const QVariant& codigo)
{
    return datosImpreso::leerCodigo(codigo.toString());
}

} // namespace

std::optional<Row> leerPersona(Connection& conexion, const QVariant& codigo, const QString& categoria)
{
    const std::optional<qint32> leido = codigoDe(codigo);
    return leido ? datosProfesionales::fila(conexion, categoria, *leido) : std::nullopt;
}

std::optional<Row> leerCliente(Connection& conexion, const QVariant& codigo)
{
    const std::optional<qint32> leido = codigoDe(codigo);
    return leido ? datosClientes::filaCliente(conexion, *leido) : std::nullopt;
}

std::optional<Row> leerRepresentante(Connection& conexion, const QVariant& codigo)
{
    const std::optional<qint32> leido = codigoDe(codigo);
    return leido ? datosClientes::filaRepresentante(conexion, *leido) : std::nullopt;
}

std::optional<Row> leerArquitecto(Connection& conexion, const QVariant& codigo)
{
    return leerPersona(conexion, codigo, datosProfesionales::CategoriaArquitecto);
}

LineaArquitectos lineaArquitectos(Connection& conexion, qint32 pryCod)
{
    LineaArquitectos linea;
    const Rows propia = tablasProyecto::arquitectos(conexion, pryCod, tablasProyecto::Arquitectos::PropiaSociedad);
    // A row for the practice's own company decides the line alone, even when its code is Null or
    // unknown; the other architects are not read as a substitute.
    if (!propia.isEmpty()) {
        const Row& enlace = propia.first();
        // sociedadHallada is still true here, so a row without a code gives an empty line without
        // reporting a missing company.
        if (enlace.isNull(u"Codigo_Arq"_s))
            return linea;
        const std::optional<Row> sociedad = leerArquitecto(conexion, enlace.value(u"Codigo_Arq"_s));
        linea.sociedadHallada = sociedad.has_value();
        if (sociedad)
            linea.texto = recortar(sociedad->text(u"Nombre_Cli"_s));
        return linea;
    }

    const Rows enlaces = tablasProyecto::arquitectos(conexion, pryCod, tablasProyecto::Arquitectos::Todos);
    for (const Row& enlace : enlaces) {
        // Each name brings its separator with it: "Ana" and "Luis" build "Ana, Luis, ", and the
        // last two characters are cut after the loop. The cut is skipped when no architect was
        // found, as there is then no separator to remove.
        if (const std::optional<Row> persona = leerArquitecto(conexion, enlace.value(u"Codigo_Arq"_s)))
            linea.texto += datosImpreso::nombreMostrado(*persona) + u", "_s;
    }
    // Only the final separator goes: a person without a name still leaves its own.
    if (!recortar(linea.texto).isEmpty())
        linea.texto.chop(2);
    return linea;
}

// The project is read before the first write, so a missing one leaves fila untouched. A missing
// client is no failure: CLINOM is simply not written and the rest goes on.
std::optional<Resultado> escribir(Connection& conexion, qint32 pryCod, FilaImpresion& fila)
{
    std::optional<Row> proyecto = leerProyecto(conexion, pryCod);
    if (!proyecto)
        return std::nullopt;

    fila.escribir(u"PRYNOM"_s, proyecto->value(u"Trabajo"_s));
    fila.escribir(u"PRYDOM"_s, proyecto->value(u"Emplazamiento"_s));
    fila.escribir(u"CLIMUN"_s, proyecto->text(u"Municipio"_s));
    fila.escribir(u"CLIPRO"_s, proyecto->text(u"Provincia"_s));
    if (!proyecto->isNull(u"Codigo_Cliente"_s)) {
        if (const std::optional<Row> cliente = leerCliente(conexion, proyecto->value(u"Codigo_Cliente"_s)))
            fila.escribir(u"CLINOM"_s, datosImpreso::nombreMostrado(*cliente));
    }
    const LineaArquitectos linea = lineaArquitectos(conexion, pryCod);
    fila.escribir(u"ARQ1NOM"_s, linea.texto);
    // The row is moved out last, once nothing else here needs it.
    return Resultado {std::move(*proyecto), linea.sociedadHallada};
}

void escribirExpediente(const Row& proyecto, FilaImpresion& fila)
{
    for (const QString& columna : {u"EXPNUM"_s, u"EXPREF"_s, u"EXPFV"_s, u"EXPFFO"_s})
        fila.escribir(columna, proyecto.value(columna));
}

// Validity tells Null from empty: an empty municipality still adds its " - ", a Null one adds
// nothing. "Calle Mayor 1", "Lugo" and a Null province give "Calle Mayor 1 - Lugo".
QString ubicacion(const QVariant& sitio, const QVariant& municipio, const QVariant& provincia)
{
    QString texto;
    if (sitio.isValid())
        texto = recortar(sitio.toString());
    for (const QVariant& parte : {municipio, provincia}) {
        if (parte.isValid())
            texto += u" - "_s + recortar(parte.toString());
    }
    const QString recortado = recortar(texto);
    if (recortado == u"-"_s || recortado == u"--"_s)
        return {};
    // The untrimmed text is returned, the trimmed copy serving only for the comparison. A Null
    // site with "Lugo" therefore keeps its leading separator, as " - Lugo".
    return texto;
}

QString ubicacion(const Row& fila)
{
    return ubicacion(fila.value(u"PRYDOM"_s), fila.value(u"CLIMUN"_s), fila.value(u"CLIPRO"_s));
}

} // namespace bloqueProyecto
