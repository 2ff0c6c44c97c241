/*
 * Keeps a notice that consists of one main row and three lists of people, in history tables and in
 * print tables. The array from listas() describes each list, and the same three helpers read,
 * store and print whichever list they are given. Reading and printing look each person up again by
 * code and category, and report one who is not found through aviso without stopping. Storing puts
 * the main row first, because the person rows need its key, and keeps everything in one
 * transaction.
 */
#include "impresos/certificates/datosComunicado.h"

#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/filaImpresion.h"
#include "impresos/common/hojasArquitectos.h"
#include "impresos/common/tablaColumnas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <array>

using namespace Qt::StringLiterals;
using datosImpreso::recortar;
using platform::db::Connection;
using platform::db::Row;
using platform::db::Rows;

namespace datosComunicado {

namespace {

const QString Historico = u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s;
const QString Impresion = u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s;
const QString Arquitecto = u"ARQUITECTO"_s;
const QString ArquitectoTecnico = u"ARQUITECTO TECNICO"_s;

// One of the notice's three lists: where its people are stored and printed, the kind of its people
// (none: each coordinator's row says) and the warning for one who cannot be found.
struct Lista
{
    // A pointer to member: impreso.*lista.personas picks this list out of a notice, which lets one
    // helper serve all three.
    QList<PersonaComunicado> ImpresoComunicado::*personas;
    QString tablaHistorico;
    QString columnaCodigo;
    QString tablaImpresion;
    QString prefijo;
    QString noHallado;
    std::optional<TipoPersona> tipo;

    // An empty tipo means that each row carries its own kind. It decides whether the TipoPerceptor
    // column is read and written.
    bool conTipo() const { return !tipo; }
};

// The order here is the order in which lists are read, stored and printed, and so the order of
// their warnings too.
const std::array<Lista, 3>& listas()
{
    static const std::array<Lista, 3> todas {{
        {&ImpresoComunicado::directoresObra, u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s,
         u"DirectoresObra_Tmp"_s, u"DIROBRA"_s, u"No se han podido obtener los datos del director de Obra"_s,
         TipoPersona::Arquitecto},
        {&ImpresoComunicado::directoresEjecucion, u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s,
         u"DirectoresDeEjecucion_Tmp"_s, u"DIREJEC"_s,
         u"No se han podido obtener los datos del director de ejecución de la Obra"_s, TipoPersona::Aparejador},
        {&ImpresoComunicado::coordinadores,
         u"CoordinadorSS_Impreso"_s,
         u"Codigo_Coordinador"_s,
         u"CoordinadoresSS_Tmp"_s,
         u"COORSS"_s,
         u"No se han podido obtener los datos del coordinador de Seguridad y Salud"_s,
         {}},
    }};
    return todas;
}

// The notice's own columns: its history row keeps empty texts as Null, its print row trims them.
const tablaColumnas::Tabla<ImpresoComunicado>& tabla()
{
    using namespace tablaColumnas;
    using I = ImpresoComunicado;
    // The returned function keeps its own copy of the member pointer, so it stays valid in the
    // static table after this helper is gone.
    const auto recortado = [](QString I::*miembro) {
        return [miembro](const I& i) -> QVariant {
            return recortar(i.*miembro);
        };
    };
    static const Tabla<I> columnas = [&recortado] {
        std::vector<Columna<I>> lista {
            textoONulo<I>(u"PRYNOM"_s, {}, campo(&I::proyecto)),
            codigo<I>(u"PRYCOD"_s, campo(&I::codProyecto)),
            textoONulo<I>(u"LUGAR"_s, u"LUGAR"_s, campo(&I::lugar)),
            textoONulo<I>(u"FECHA"_s, u"FECHA"_s, campo(&I::fecha)),
        };
        // Positions 2 and 3 are LUGAR and FECHA in the list above; a column inserted before them
        // shifts both. Only the print conversion is replaced, so the history row still goes
        // through textoONulo.
        lista.at(2).imprimir = recortado(&I::lugar);
        lista.at(3).imprimir = recortado(&I::fecha);
        return Tabla<I>(std::move(lista));
    }();
    return columnas;
}

// The professional category a person of the notice is looked up under; nullopt for a kind that has none
// there.
std::optional<QString> categoria(TipoPersona tipo)
{
    // With no default label, a compiler that warns about switches can point out a kind added
    // later. Contratista and Cliente end in nullopt, so a coordinator of such a kind is treated as
    // not found.
    switch (tipo) {
    case TipoPersona::Arquitecto:
        return Arquitecto;
    case TipoPersona::Aparejador:
        return ArquitectoTecnico;
    case TipoPersona::Contratista:
    case TipoPersona::Cliente:
        break;
    }
    return std::nullopt;
}

// The person a list names, looked up under its kind's category; nullopt for a kind without one or
// a code with no such person.
std::optional<Row> buscarPersona(Connection& conexion, const QVariant& codigo, std::optional<TipoPersona> tipo)
{
    // Without a category no query is made, and the caller sees the same nullopt as for an unknown
    // code.
    const std::optional<QString> buscada = tipo ? categoria(*tipo) : std::nullopt;
    return buscada ? bloqueProyecto::leerPersona(conexion, codigo, *buscada) : std::nullopt;
}

// Appends to the notice's list each stored person who can still be found. The display name comes
// from the person's current record, while the letters of a coordinator stay as stored: a row with
// "at" keeps "at" in siglas.
void leerLista(Connection& conexion, qint32 clave, const Lista& lista, ImpresoComunicado& impreso, const Aviso& aviso)
{
    // The table name comes from listas() and is put into the text because a table cannot be a
    // bound parameter; the key is bound. Ordering by Id gives back the order in which the rows
    // were inserted.
    const Rows filas = conexion.query(
        u"SELECT * FROM %1 WHERE Id_Impreso = :Clave ORDER BY Id"_s.arg(lista.tablaHistorico), {{u":Clave"_s, clave}});
    for (const Row& fila : filas) {
        // A coordinator's kind is read from its letters in any case, with blanks around them.
        const QString siglas = lista.conTipo() ? fila.text(u"TipoPerceptor"_s) : QString();
        const std::optional<TipoPersona> tipo = lista.conTipo() ? persona::tipoDeSiglas(siglas) : lista.tipo;
        const std::optional<Row> hallada = buscarPersona(conexion, fila.value(lista.columnaCodigo), tipo);
        if (!hallada) {
            aviso(lista.noHallado);
            continue;
        }
        // tipo holds a value here, since buscarPersona finds nobody for an empty one.
        const ReferenciaPersona referencia {*tipo, hallada->value(u"Codigo_Cli"_s).toInt()};
        (impreso.*lista.personas).append({referencia, datosImpreso::nombreMostrado(*hallada), siglas});
    }
}

// Builds the complete set of rows before handing it over, as the stored rows are replaced as a
// whole and not compared one by one. An empty list therefore leaves the notice with no rows in
// that table.
void escribirLista(Connection& conexion, qint32 clave, const Lista& lista, const ImpresoComunicado& impreso)
{
    QList<datosImpreso::Columnas> filas;
    for (const PersonaComunicado& persona : impreso.*lista.personas) {
        datosImpreso::Columnas columnas {{lista.columnaCodigo, persona.referencia.codigo}};
        if (lista.conTipo())
            columnas.append({u"TipoPerceptor"_s, datosImpreso::textoONulo(persona.siglas)});
        filas.append(columnas);
    }
    datosImpreso::reemplazarPropias(conexion, lista.tablaHistorico, clave, filas);
}

// One print row per person found, in list order; the list's warning for each one who is not.
void imprimirLista(Connection& conexion, const Lista& lista, const ImpresoComunicado& impreso, const Aviso& aviso)
{
    // Source column of the person's record and the suffix of the print column. With the prefix
    // DIROBRA, Dirección_Cli goes to DIROBRADOM and cp to DIROBRACP.
    static constexpr std::array<std::pair<const char*, const char*>, 7> Copiadas {{
        {"NIF", "NIF"},
        {"Dirección_Cli", "DOM"},
        {"Tfno_Cli", "TEL"},
        {"Correo_Cli", "MAIL"},
        {"Municipio_Cli", "MUN"},
        {"Provincia_Cli", "PRO"},
        {"cp", "CP"},
    }};
    for (const PersonaComunicado& item : impreso.*lista.personas) {
        // The kind fixed for the list wins over the one in the reference; only the coordinators,
        // whose list has none, are looked up by their own kind.
        const std::optional<Row> hallada
            = buscarPersona(conexion, item.referencia.codigo, lista.tipo ? lista.tipo : item.referencia.tipo);
        if (!hallada) {
            aviso(lista.noHallado);
            continue;
        }
        // A new row for each person, so that no value carries over from the one before.
        FilaImpresion fila;
        fila.escribir(lista.prefijo + u"NOM"_s, datosImpreso::nombreMostrado(*hallada));
        // The source names contain accented letters and are decoded as UTF-8; the suffixes are
        // plain ASCII, for which Latin-1 is enough.
        for (const auto& [origen, sufijo] : Copiadas)
            fila.escribir(lista.prefijo + QLatin1StringView(sufijo), hallada->value(QString::fromUtf8(origen)));
        datosImpreso::insertar(conexion, lista.tablaImpresion, fila.columnas());
    }
}

} // namespace

// The main row is read first, so a key with no notice returns before any list is queried or any
// warning given.
std::optional<ImpresoComunicado> leer(Connection& conexion, qint32 clave, const Aviso& aviso)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoComunicado impreso = tabla().leer(*fila);
    for (const Lista& lista : listas())
        leerLista(conexion, clave, lista, impreso, aviso);
    return impreso;
}

std::optional<qint32> guardarHistorico(Connection& conexion, const ImpresoComunicado& impreso,
                                       std::optional<qint32> clave)
{
    const datosImpreso::Columnas columnas = tabla().historico(impreso);
    // Covers the main row and all person rows. The early return and the throw below leave before
    // commit, so neither keeps a partly stored notice.
    platform::db::Transaction transaccion(conexion);
    if (clave) {
        if (!datosImpreso::actualizar(conexion, Historico, columnas, *clave))
            return std::nullopt;
    } else {
        // The key the database gave the new row, read on the same connection; one that cannot be
        // read as a key fails the save rather than store the person rows under no notice.
        clave = datosImpreso::insertar(conexion, Historico, columnas);
        if (*clave <= 0)
            throw platform::Error(platform::errors::DatabaseCommand,
                                  u"No se ha podido leer la clave del impreso guardado"_s);
    }
    // From here clave holds a key in both cases, that of the updated row or that of the new one.
    for (const Lista& lista : listas())
        escribirLista(conexion, *clave, lista, impreso);
    transaccion.commit();
    return clave;
}

// The project is checked before the first insert, which is why a missing one leaves every print
// table untouched. Each list inserts its own rows at once, while the notice's columns are gathered
// in fila and inserted last. No transaction is opened here.
void guardarImpresion(Connection& conexion, const ImpresoComunicado& impreso, const Aviso& aviso)
{
    const std::optional<Row> hallado
        = bloqueProyecto::leerProyecto(conexion, datosImpreso::codigoRequerido(impreso.codProyecto));
    if (!hallado) {
        aviso(u"No se han podido cargar los datos del proyecto asociado al impreso"_s);
        return;
    }
    const Row& proyecto = *hallado;
    FilaImpresion fila;
    hojasArquitectos::bloqueClienteRepresentante(conexion, proyecto, fila, hojasArquitectos::Nulos::Conservados);
    for (const Lista& lista : listas())
        imprimirLista(conexion, lista, impreso, aviso);
    // The title printed is the project's current Trabajo. The title kept in the notice has no
    // print column in tabla(), so the loop below does not write it.
    fila.escribir(u"PRYNOM"_s, proyecto.value(u"Trabajo"_s));
    fila.escribir(u"PRYDOM"_s, proyecto.value(u"Emplazamiento"_s));
    fila.escribir(u"PRYMUN"_s, proyecto.value(u"Municipio"_s));
    fila.escribir(u"PRYPRO"_s, proyecto.value(u"Provincia"_s));
    for (const auto& [columna, valor] : tabla().impresion(impreso))
        fila.escribir(columna, valor);
    datosImpreso::insertar(conexion, Impresion, fila.columnas());
}

} // namespace datosComunicado
