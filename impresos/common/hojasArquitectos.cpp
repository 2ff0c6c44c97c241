/*
 * Turns a project's architect link rows into print rows of up to three architects. escribirHojas
 * first numbers the links, then builds each sheet in a new FilaImpresion that passes from block to
 * block and is inserted once complete. One DomicilioArquitectos lives through the whole loop and
 * carries the address from sheet to sheet. A record that is not found leaves its columns unset or
 * raises a warning and the print goes on, while a platform::Error is caught nowhere here and ends
 * it.
 */
#include "impresos/common/hojasArquitectos.h"

#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <array>

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Connection;
using platform::db::Row;
using platform::db::Rows;

namespace hojasArquitectos {

namespace {

const QString SinArquitectos = u"El proyecto seleccionado no tiene arquitectos asignados.\n"
                               "Por favor, antes de continuar edite el proyecto e incluya al menos un arquitecto"_s;
const QString ProyectoNoHallado = u"No se han podido cargar los datos del proyecto asociado al impreso"_s;
const QString ArquitectoNoHallado
    = u"No se han podido cargar los datos del arquitecto seleccionado [arquitectos del proyecto]"_s;

const QString Marca = u"X"_s;
const QString Vacio = u""_s;

// The person columns every person block copies, each missing as empty, after the name column.
constexpr std::array ColumnasPersona {
    std::pair {"NIF", "NIF"},
    std::pair {"Dirección_Cli", "DOM"},
    std::pair {"Municipio_Cli", "MUN"},
    std::pair {"Provincia_Cli", "PRO"},
    std::pair {"cp", "CP"},
    std::pair {"Tfno_Cli", "TEL"},
    std::pair {"Correo_Cli", "EMAIL"},
};

// A copied column's value: as stored, or with Null as empty text.
QVariant copia(const Row& fuente, const QString& columna, Nulos nulos)
{
    return nulos == Nulos::Conservados ? fuente.value(columna) : QVariant(fuente.text(columna));
}

// Name and person columns of one person under a column prefix ("CLI", "REP").
void escribirPersona(FilaImpresion& fila, const QString& prefijo, const Row& persona, Nulos nulos)
{
    fila.escribir(prefijo + u"NOM"_s, datosImpreso::nombreMostrado(persona));
    // The prefix and the second name make the print column, so CLI and DOM give CLIDOM. The source
    // names need fromUtf8 for their accents; the destinations are plain ASCII.
    for (const auto& [origen, destino] : ColumnasPersona)
        fila.escribir(prefijo + QLatin1StringView(destino), copia(persona, QString::fromUtf8(origen), nulos));
}

// A number column as the decimal text of the number; other values as stored, Null as empty.
QString textoNumero(const QVariant& valor)
{
    if (!valor.isValid())
        return Vacio;
    // The flag, not the number, tells whether the conversion worked: the text "12-B" converts to 0
    // with entero false and is returned as it stands, while "0012" becomes "12".
    bool entero = false;
    const qlonglong numero = valor.toLongLong(&entero);
    return entero ? QString::number(numero) : valor.toString();
}

// Street without surrounding blanks and, when the town is not blank, ", " and the town as stored.
QString domicilioSociedad(const Row& sociedad)
{
    QString domicilio = recortar(sociedad.text(u"Dirección_Cli"_s));
    const QString municipio = sociedad.text(u"Municipio_Cli"_s);
    if (!recortar(municipio).isEmpty())
        domicilio += u", "_s + municipio;
    return domicilio;
}

// HAYSOC has three outcomes: empty text when the project names no company, "X" when its record is
// read, and unset, like the other company columns, when the code leads to no record. That last
// case raises no warning.
void bloqueSociedad(Connection& conexion, const Row& proyecto, FilaImpresion& fila)
{
    if (proyecto.isNull(u"ARQREG"_s)) {
        fila.escribir(u"HAYSOC"_s, Vacio);
        return;
    }
    const std::optional<Row> sociedad = bloqueProyecto::leerArquitecto(conexion, proyecto.value(u"ARQREG"_s));
    if (!sociedad)
        return;
    fila.escribir(u"ARQREG"_s, textoNumero(sociedad->value(u"NumColegiado"_s)));
    fila.escribir(u"ARQSOC"_s, sociedad->text(u"Nombre_Cli"_s));
    fila.escribir(u"SOCDOM"_s, domicilioSociedad(*sociedad));
    fila.escribir(u"HAYSOC"_s, Marca);
}

// The architects' address of one print: found on the first person with a street, in sheet and
// slot order, and repeated on every later sheet that has a person among its architects.
class DomicilioArquitectos
{
public:
    // Clears only the mark of the sheet; the address itself has to survive so that later sheets
    // can repeat it.
    void empezarHoja() { m_fijadoEnHoja = false; }

    void considerar(const Row& arquitecto, FilaImpresion& fila)
    {
        // A row flagged esS neither supplies the address nor causes a known one to be written, so
        // a sheet with only such rows has no ARQ1DOM.
        if (m_fijadoEnHoja || arquitecto.flag(u"esS"_s))
            return;
        if (recortar(m_domicilio).isEmpty()) {
            // A Null street leaves the sheet open, so the next architect on it gets a turn. If the
            // first street, "Calle Mayor 1" in Toledo, turns up on sheet 2, that sheet gets "Calle
            // Mayor 1, Toledo", sheet 3 repeats it, and sheet 1, already inserted, stays without.
            if (arquitecto.isNull(u"Dirección_Cli"_s))
                return;
            m_domicilio = arquitecto.text(u"Dirección_Cli"_s);
            const QString municipio = arquitecto.text(u"Municipio_Cli"_s);
            if (!recortar(municipio).isEmpty())
                m_domicilio += u", "_s + municipio;
        }
        fila.escribir(u"ARQ1DOM"_s, m_domicilio);
        m_fijadoEnHoja = true;
    }

private:
    QString m_domicilio;
    bool m_fijadoEnHoja = false;
};

// Fills one slot from two sources: the link row gives what belongs to this project, the
// architect's record the name and COLEGIO. hueco counts from 0, so 0 writes the ARQ1 columns.
void escribirHueco(FilaImpresion& fila, int hueco, const Row& enlace, const Row& arquitecto)
{
    const QString prefijo = u"ARQ"_s + QString::number(hueco + 1);
    fila.escribir(prefijo + u"NOM"_s, datosImpreso::nombreMostrado(arquitecto));
    fila.escribir(prefijo + u"COL"_s, enlace.text(u"NumCol"_s));
    fila.escribir(prefijo + u"PAR"_s, enlace.text(u"PorPar_Arq"_s));
    // Null is kept apart from false: Null leaves the column unset, false writes empty text.
    if (!enlace.isNull(u"PerteneceSociedad"_s))
        fila.escribir(prefijo + u"PERTENECE_SOC"_s, enlace.flag(u"PerteneceSociedad"_s) ? Marca : Vacio);
    fila.escribir(prefijo + u"COLEGIO"_s, arquitecto.text(u"Colegio"_s));
}

void bloqueArquitectos(Connection& conexion, const Rows& enlaces, DomicilioArquitectos& domicilio, FilaImpresion& fila,
                       const Aviso& aviso)
{
    domicilio.empezarHoja();
    int hueco = 0;
    for (const Row& enlace : enlaces) {
        if (enlace.isNull(u"Codigo_Arq"_s))
            continue;
        const std::optional<Row> arquitecto = bloqueProyecto::leerArquitecto(conexion, enlace.value(u"Codigo_Arq"_s));
        if (!arquitecto) {
            aviso(ArquitectoNoHallado);
            continue;
        }
        escribirHueco(fila, hueco, enlace, *arquitecto);
        domicilio.considerar(*arquitecto, fila);
        // Advances only after a slot is filled. When the second of three architects cannot be
        // found, the third takes ARQ2 and the ARQ3 columns stay unset.
        ++hueco;
    }
}

void escribirProyecto(const Row& proyecto, FilaImpresion& fila)
{
    fila.escribir(u"PRYNOM"_s, proyecto.value(u"Trabajo"_s));
    fila.escribir(u"PRYDOM"_s, proyecto.value(u"Emplazamiento"_s));
    fila.escribir(u"PRYMUN"_s, proyecto.value(u"Municipio"_s));
    fila.escribir(u"PRYPRO"_s, proyecto.value(u"Provincia"_s));
}

// The project's architect rows in saving order, each given its sheet number.
Rows numerarHojas(Connection& conexion, qint32 pryCod)
{
    const Rows enlaces = tablasProyecto::arquitectos(conexion, pryCod, tablasProyecto::Arquitectos::SinPropiaSociedad);
    // Integer division groups the rows: k from 0 to 2 gives sheet 1, 3 to 5 sheet 2, so seven rows
    // get 1, 1, 1, 2, 2, 2, 3. The rows returned were read before this and do not show the new
    // numbers.
    for (int k = 0; k < enlaces.size(); ++k)
        tablasProyecto::numerarHoja(conexion, enlaces.at(k).value(u"Id"_s), k / ArquitectosPorHoja + 1);
    return enlaces;
}

} // namespace

int escribirHojas(Connection& conexion, qint32 pryCod, const Formulario& formulario, const Aviso& aviso)
{
    // Checked before the numbering, so a wrong table name is refused before anything is written.
    if (!datosImpreso::esTablaImpresion(formulario.tablaImpresion))
        throw platform::Error(platform::errors::DatabaseCommand,
                              u"No es una tabla de impresión: "_s + formulario.tablaImpresion);

    const Rows enlaces = numerarHojas(conexion, pryCod);
    if (enlaces.isEmpty()) {
        aviso(SinArquitectos);
        return 0;
    }

    DomicilioArquitectos domicilio;
    int escritas = 0;
    // Steps through the rows in the order and group size numerarHojas used, which keeps each
    // printed sheet in line with its stored number. With seven rows inicio is 0, 3 and 6, and the
    // last sheet takes the one row left.
    for (qsizetype inicio = 0; inicio < enlaces.size(); inicio += ArquitectosPorHoja) {
        const std::optional<Row> proyecto = bloqueProyecto::leerProyecto(conexion, pryCod);
        if (!proyecto) {
            aviso(ProyectoNoHallado);
            continue;
        }
        // A new row for each sheet keeps the slots of a full sheet from showing up again on a
        // shorter one.
        FilaImpresion fila;
        bloqueClienteRepresentante(conexion, *proyecto, fila);
        bloqueSociedad(conexion, *proyecto, fila);
        bloqueArquitectos(conexion, enlaces.mid(inicio, ArquitectosPorHoja), domicilio, fila, aviso);
        escribirProyecto(*proyecto, fila);
        // The form's block is optional, and calling an empty std::function would throw.
        if (formulario.bloqueFormulario)
            formulario.bloqueFormulario(conexion, *proyecto, fila);
        datosImpreso::insertar(conexion, formulario.tablaImpresion, fila.columnas());
        // Counts inserted rows, so sheets skipped for an unreadable project are numbered but not
        // included.
        ++escritas;
    }
    return escritas;
}

void bloqueClienteRepresentante(Connection& conexion, const Row& proyecto, FilaImpresion& fila, Nulos nulos)
{
    if (proyecto.isNull(u"Codigo_Cliente"_s))
        return;
    const std::optional<Row> cliente = bloqueProyecto::leerCliente(conexion, proyecto.value(u"Codigo_Cliente"_s));
    if (!cliente)
        return;

    if (cliente->isNull(u"esR"_s) || cliente->value(u"esR"_s).toLongLong() == -1) {
        escribirPersona(fila, u"REP"_s, *cliente, nulos);
        fila.escribir(u"REPRES"_s, Vacio);
        fila.escribir(u"REPRESNO"_s, Marca);
        return;
    }

    escribirPersona(fila, u"CLI"_s, *cliente, nulos);
    // Leaving here, or when the representative is not found, sets neither REPRES nor REPRESNO.
    if (proyecto.isNull(u"Codigo_Representante"_s))
        return;
    const std::optional<Row> representante
        = bloqueProyecto::leerRepresentante(conexion, proyecto.value(u"Codigo_Representante"_s));
    if (!representante)
        return;
    escribirPersona(fila, u"REP"_s, *representante, nulos);
    fila.escribir(u"TIPOREP"_s, copia(*representante, u"Representacion"_s, nulos));
    // The marks follow the displayed name, not the record: a representative found without a name
    // still fills the REP columns but is marked REPRESNO.
    const bool conNombre = !datosImpreso::nombreMostrado(*representante).isEmpty();
    fila.escribir(u"REPRES"_s, conNombre ? Marca : Vacio);
    fila.escribir(u"REPRESNO"_s, conNombre ? Vacio : Marca);
}

} // namespace hojasArquitectos
