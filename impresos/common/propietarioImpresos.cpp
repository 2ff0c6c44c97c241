/*
 * Ties the stored impresos to the records they name. registrar gives each print's list its
 * deletion question and its delete routine, and registers usos, which reports the impresos that
 * name a given project or person. copiarPersona writes a person's data again into the impresos
 * that hold a copy of it. Both usos and copiarPersona follow the catalogue's mentions, turning
 * each into a table and a condition through tablaDe and filtro. The functions work on the
 * connection they are given and open no transaction, so a caller that needs all or nothing must
 * hold one.
 */
#include "impresos/common/propietarioImpresos.h"

#include "base/persona.h"
#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "people/datosProfesionales.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace propietarioImpresos {

namespace {

using declaracionImpresos::Historico;
using declaracionImpresos::Mencion;

// Where a column names its code: the table and its column holding the Clave of the history row.
QString tablaDe(const Historico& historico, const Mencion& mencion)
{
    // A mention without a table of its own is a column of the history table itself. claveDe makes
    // the same choice for the key, and the two must agree.
    return mencion.tabla.isEmpty() ? historico.tabla : mencion.tabla;
}

QString claveDe(const Historico& historico, const Mencion& mencion)
{
    return mencion.tabla.isEmpty() ? u"Clave"_s : historico.claveTablasPropias;
}

// The rows of a column's table that name the person or project codigo of the kind siglas: the
// condition of a statement over the table and its bound values.
struct Filtro
{
    // Holds the placeholders that parametros binds, so the two must go into the same statement.
    QString condicion;
    platform::db::Params parametros;
};

Filtro filtro(const Mencion& mencion, qint32 codigo, const QString& siglas)
{
    Filtro filtro {u"%1 = :Codigo"_s.arg(mencion.codigo), {{u":Codigo"_s, codigo}}};
    if (!mencion.condicion.isEmpty()) {
        // The parentheses keep an OR inside the mention's condition from escaping the test on the
        // code.
        filtro.condicion += u" AND ("_s + mencion.condicion + u')';
        // Bound only together with the mention's condition, the one part of the filter that can
        // use :Siglas; without it the filter rests on the code alone.
        filtro.parametros.append({u":Siglas"_s, siglas});
    }
    return filtro;
}

// One line per stored impreso of historico that the column names the code in.
void usosEn(Connection& conexion, const Historico& historico, const Mencion& mencion, qint32 codigo,
            const QString& siglas, QStringList& lineas)
{
    const Filtro donde = filtro(mencion, codigo, siglas);
    // Selects the keys of the impresos that name the code. It becomes the inner query below, so
    // its placeholders are bound by the outer statement. For a column X of history table H it
    // reads "SELECT DISTINCT Clave AS Clave FROM H WHERE X = :Codigo".
    const QString nombradas = u"SELECT DISTINCT %1 AS Clave FROM %2 WHERE %3"_s.arg(
        claveDe(historico, mencion), tablaDe(historico, mencion), donde.condicion);
    // A table that holds one kind has no sub-type column; NULL stands in, so the statement and the
    // reading of its rows stay the same.
    const QString subtipo = historico.columnaSubtipo.isEmpty() ? u"NULL"_s : historico.columnaSubtipo;
    const platform::db::Rows filas
        = conexion.query(u"SELECT Clave, %1 AS Subtipo FROM %2 WHERE Clave IN (%3) ORDER BY Clave"_s.arg(
                             subtipo, historico.tabla, nombradas),
                         donde.parametros);
    for (const platform::db::Row& fila : filas) {
        // Without a function to name the kind, the table's name is shown instead.
        const QString clase = historico.clase ? historico.clase(fila.text(u"Subtipo"_s)) : historico.tabla;
        const QString linea = clase + u" nº "_s + fila.value(u"Clave"_s).toString();
        // Several mentions can lead to the same impreso: a person named in two columns of number
        // 12 gives one line, not two.
        if (!lineas.contains(linea))
            lineas.append(linea);
    }
}

QString siglas(RegistroNombrado::Tipo tipo)
{
    switch (tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        return persona::siglas(TipoPersona::Arquitecto);
    case RegistroNombrado::Tipo::Aparejador:
        return persona::siglas(TipoPersona::Aparejador);
    case RegistroNombrado::Tipo::Contratista:
        return persona::siglas(TipoPersona::Contratista);
    case RegistroNombrado::Tipo::Cliente:
        return persona::siglas(TipoPersona::Cliente);
    case RegistroNombrado::Tipo::Representante:
    case RegistroNombrado::Tipo::Proyecto:
        break;
    }
    // Representatives and projects have no siglas here. usos does not ask for them: it returns
    // early for the first and passes an empty text for the second.
    return {};
}

QStringList usos(Connection& conexion, const RegistroNombrado& registro)
{
    QStringList lineas;
    // The impresos copy a representative's data but never name one by its code.
    if (registro.tipo == RegistroNombrado::Tipo::Representante)
        return lineas;
    for (const Historico& historico : catalogoImpresos::historicos()) {
        if (registro.tipo == RegistroNombrado::Tipo::Proyecto) {
            // A project is named by a single column of the history table, so a mention with just
            // that column is enough; a history without one is skipped.
            if (!historico.columnaProyecto.isEmpty())
                usosEn(conexion, historico, {.codigo = historico.columnaProyecto}, registro.codigo, {}, lineas);
            continue;
        }
        for (const Mencion& mencion : historico.personas)
            usosEn(conexion, historico, mencion, registro.codigo, siglas(registro.tipo), lineas);
    }
    return lineas;
}

// A stored impreso of the history table goes with the rows of the tables it owns.
bool borrar(Connection& conexion, const declaracionImpresos::Impreso& impreso, qint32 clave)
{
    const platform::db::Params porClave {{u":Clave"_s, clave}};
    // The history row goes first and decides the result: when no row has that key, the owned
    // tables are left untouched and the answer is false.
    if (conexion.execute(u"DELETE FROM %1 WHERE Clave = :Clave"_s.arg(impreso.tablaHistorico), porClave) == 0)
        return false;
    // These rows point to the impreso through claveTablasPropias, not through their own Clave.
    // Finding none to delete is no failure.
    for (const QString& tabla : impreso.tablasPropias)
        conexion.execute(u"DELETE FROM %1 WHERE %2 = :Clave"_s.arg(tabla, impreso.claveTablasPropias), porClave);
    return true;
}

} // namespace

void registrar(Sesion& sesion)
{
    Registros& registros = sesion.registros();
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            // Nothing names a stored impreso; the code alone names its history row, whatever its kind.
            registros.propietarios.registrar(impresion.lista.tipoLista,
                                             {[](const propietariosListas::TextoDeFila&) {
                                                  return u"¿Está seguro de eliminar el impreso seleccionado?"_s;
                                              },
                                              [](Connection&, qint32) { return QStringList(); },
                                              [&impreso](Connection& conexion, qint32 clave) {
                                                  return borrar(conexion, impreso, clave);
                                              }});
        }
    }
    // usos reads the catalogue at each call and keeps no state, so a plain function pointer is
    // enough.
    registros.nombrados.registrar(u"impresos"_s, &usos);
}

void copiarPersona(Connection& conexion, const Historico& historico, const QString& siglas, qint32 codigo,
                   const datosProfesionales::DatosPersona& datos)
{
    for (const Mencion& mencion : historico.personas) {
        // Skips a column that names the person without copying the data, and one whose copy
        // belongs to another kind of person.
        if (mencion.copia.isEmpty() || mencion.siglasCopia != siglas)
            continue;
        // The same filter that usos searches with, so the rows rewritten are those that name this
        // person by code; copies in other rows stay as they are.
        const Filtro donde = filtro(mencion, codigo, siglas);
        datosProfesionales::actualizarDonde(conexion, tablaDe(historico, mencion),
                                            datosProfesionales::copiaEnImpreso(mencion.copia, datos), donde.condicion,
                                            donde.parametros);
    }
}

} // namespace propietarioImpresos
