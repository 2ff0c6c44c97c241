#include "impresos/common/referenciasImpreso.h"

#include "base/persona.h"
#include "impresos/common/catalogoImpresos.h"
#include "people/existenciaRegistros.h"
#include "platform/db/connection.h"

#include <QMap>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace referenciasImpreso {

namespace {

using declaracionImpresos::Historico;
using declaracionImpresos::Mencion;

constexpr std::array<TipoPersona, 4> Personas {TipoPersona::Arquitecto, TipoPersona::Aparejador,
                                               TipoPersona::Contratista, TipoPersona::Cliente};

// A column of a table of impresos that names a record: a person column as declared, or the
// project's.
struct Columna
{
    Mencion mencion;
    bool proyecto = false;
};

// The columns of tabla that name a record, as its history table declares them.
QList<Columna> columnas(const QString& tabla)
{
    for (const Historico& historico : catalogoImpresos::historicos()) {
        const bool esHistorico = historico.tabla == tabla;
        if (!esHistorico && !historico.tablasPropias.contains(tabla))
            continue;
        QList<Columna> lista;
        if (esHistorico && !historico.columnaProyecto.isEmpty())
            lista.append({{.codigo = historico.columnaProyecto, .nombre = historico.nombreProyecto}, true});
        for (const Mencion& mencion : historico.personas) {
            if (mencion.tabla == (esHistorico ? QString() : tabla))
                lista.append({mencion});
        }
        return lista;
    }
    return {};
}

// The code a column holds; none for Null or a value that is no whole number, which names nothing.
std::optional<qint32> codigoDe(const QVariant& valor)
{
    if (valor.isNull())
        return std::nullopt;
    bool esNumero = false;
    const qint32 codigo = valor.toString().trimmed().toInt(&esNumero);
    return esNumero ? std::optional<qint32>(codigo) : std::nullopt;
}

// The rows filas of tabla whose column names a record, of the kind siglas when the column's
// condition tells kinds apart: each row's number with its code and the name it keeps.
platform::db::Rows filasQueNombran(Connection& conexion, const QString& tabla, const Mencion& mencion,
                                   const Filas& filas, const QString& siglas)
{
    QString sql = u"SELECT rowid AS Fila, %1 AS Codigo, %2 AS Nombre FROM %3 WHERE (%4) AND %1 IS NOT NULL"_s.arg(
        mencion.codigo, mencion.nombre.isEmpty() ? u"NULL"_s : mencion.nombre, tabla, filas.condicion);
    platform::db::Params parametros = filas.parametros;
    if (!mencion.condicion.isEmpty()) {
        sql += u" AND ("_s + mencion.condicion + u')';
        parametros.append({u":Siglas"_s, siglas});
    }
    return conexion.query(sql + u" ORDER BY rowid"_s, parametros);
}

// What one column of the rows filas names, one reference for each row that names something.
void leerColumna(Connection& conexion, const QString& tabla, const Columna& columna, const Filas& filas,
                 QList<Referencia>& referencias)
{
    if (columna.proyecto) {
        for (const platform::db::Row& fila : filasQueNombran(conexion, tabla, columna.mencion, filas, {})) {
            if (const std::optional<qint32> codigo = codigoDe(fila.value(u"Codigo"_s)))
                referencias.append({{{RegistroNombrado::Tipo::Proyecto, *codigo}}, fila.text(u"Nombre"_s)});
        }
        return;
    }
    // A row may name a person of more than one kind (a coordinator stored without its kind may be
    // anyone's): it is one reference, satisfied by a record of any of them.
    QMap<qint64, Referencia> porFila;
    for (const TipoPersona persona : Personas) {
        const platform::db::Rows nombran
            = filasQueNombran(conexion, tabla, columna.mencion, filas, persona::siglas(persona));
        for (const platform::db::Row& fila : nombran) {
            const std::optional<qint32> codigo = codigoDe(fila.value(u"Codigo"_s));
            if (!codigo)
                continue;
            Referencia& referencia = porFila[fila.value(u"Fila"_s).toLongLong()];
            referencia.registros.append({RegistroNombrado::de(persona), *codigo});
            referencia.nombre = fila.text(u"Nombre"_s);
        }
    }
    referencias.append(porFila.values());
}

bool nombrada(const Referencia& referencia, const QList<RegistroNombrado>& antes)
{
    for (const RegistroNombrado& registro : referencia.registros) {
        if (antes.contains(registro))
            return true;
    }
    return false;
}

// Existe when any record the reference may be is there; else what became of the first of them.
EstadoRegistro estado(Connection& conexion, const Referencia& referencia)
{
    std::optional<EstadoRegistro> primero;
    for (const RegistroNombrado& registro : referencia.registros) {
        const EstadoRegistro hallado = existenciaRegistros::estado(conexion, registro);
        if (hallado == EstadoRegistro::Existe)
            return hallado;
        if (!primero)
            primero = hallado;
    }
    return primero.value_or(EstadoRegistro::Eliminado);
}

} // namespace

QList<Referencia> leer(Connection& conexion, const QString& tabla, const Filas& filas)
{
    QList<Referencia> referencias;
    for (const Columna& columna : columnas(tabla))
        leerColumna(conexion, tabla, columna, filas, referencias);
    return referencias;
}

QList<RegistroNombrado> registros(const QList<Referencia>& referencias)
{
    QList<RegistroNombrado> lista;
    for (const Referencia& referencia : referencias)
        lista.append(referencia.registros);
    return lista;
}

void comprobar(Connection& conexion, const QString& tabla, const Filas& filas, const QList<RegistroNombrado>& antes)
{
    for (const Referencia& referencia : leer(conexion, tabla, filas)) {
        if (nombrada(referencia, antes))
            continue;
        if (const EstadoRegistro hallado = estado(conexion, referencia); hallado != EstadoRegistro::Existe)
            throw RegistroDesaparecido({referencia.registros.first(), referencia.nombre.trimmed()}, hallado);
    }
}

} // namespace referenciasImpreso
