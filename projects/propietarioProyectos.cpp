/*
 * Ties projects to the people they name: finds the projects that use a person, lists the people of
 * a project, deletes a project with its links and copies changed personal data into project rows.
 * registrar hands these functions to the session's registries, which call them later with a
 * connection. The table in menciones() feeds both searches, so a new column that names a person
 * belongs there; eliminar has its own list of link tables, which must grow with it.
 */
#include "projects/propietarioProyectos.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "people/copiasEnProyectos.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace propietarioProyectos {

namespace {

// A column that names a person: of the project row itself (no table), or of a link table whose
// rows belong to the project by PryCod.
struct Mencion
{
    QString tabla;
    QString columna;
    RegistroNombrado::Tipo tipo;
};

// Where a project names people: the one list the in-use check and the check of a save read.
const QList<Mencion>& menciones()
{
    using enum RegistroNombrado::Tipo;
    // Built once and shared by reference. Its names are put straight into SQL text, so they must
    // stay fixed names and never come from input. One kind can have several entries: Arquitecto
    // has four, two in the project row and two in link tables.
    static const QList<Mencion> lista = {
        {{}, u"Codigo_Cliente"_s, Cliente},
        {{}, u"Codigo_Representante"_s, Representante},
        // The coordinator and the practice's own company.
        {{}, u"Codigo_SeguridadSalud"_s, Arquitecto},
        {{}, u"ARQREG"_s, Arquitecto},
        {{}, u"Codigo_Constructor"_s, Contratista},
        {u"Arquitectos_Proyecto"_s, u"Codigo_Arq"_s, Arquitecto},
        {u"Autores_Proyecto"_s, u"Codigo_Arq"_s, Arquitecto},
        {u"Aparejadores_Proyecto"_s, u"Codigo_Apa"_s, Aparejador},
        {u"Constructores_Proyecto"_s, u"Codigo_Cons"_s, Contratista},
    };
    return lista;
}

// The conditions on a project row that name a person of a kind by :C1, :C2… (one parameter for
// each use, all bound to the code).
QStringList condiciones(RegistroNombrado::Tipo tipo)
{
    QStringList lista;
    for (const Mencion& mencion : menciones()) {
        if (mencion.tipo != tipo)
            continue;
        // Numbered by the conditions found so far, not by the position in the table, so there are
        // no gaps. Contratista gives "Codigo_Constructor = :C1" and then a subquery on
        // Constructores_Proyecto that ends in "Codigo_Cons = :C2".
        const QString parametro = u":C"_s + QString::number(lista.size() + 1);
        lista.append(mencion.tabla.isEmpty() ? u"%1 = %2"_s.arg(mencion.columna, parametro)
                                             : u"PryCod IN (SELECT PryCod FROM %1 WHERE %2 = %3)"_s.arg(
                                                 mencion.tabla, mencion.columna, parametro));
    }
    return lista;
}

void copiarNumeroArquitecto(Connection& conexion, qint32 codigo, const QString& numero)
{
    // Reaches the architect's links in all projects. The authors' table is left alone.
    conexion.execute(u"UPDATE Arquitectos_Proyecto SET NumCol = :NumCol WHERE Codigo_Arq = :Codigo"_s,
                     {{u":NumCol"_s, numero}, {u":Codigo"_s, codigo}});
}

void copiarNombreContratista(Connection& conexion, qint32 codigo, const QString& nombreMostrado)
{
    // Follows the constructor named in the project row; contractors named through
    // Constructores_Proyecto are not touched.
    conexion.execute(u"UPDATE Proyectos_A SET CONNOM = :CONNOM WHERE Codigo_Constructor = :Codigo"_s,
                     {{u":CONNOM"_s, nombreMostrado}, {u":Codigo"_s, codigo}});
}

void copiarCliente(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& cliente,
                   const std::optional<datosClientes::Representante>& representante)
{
    const QString proyectos = u"Proyectos_A"_s;
    // The text CLI or REP tells copiaEnImpreso which set of the project's columns to fill; the
    // condition picks the projects by the person's code.
    datosProfesionales::actualizarDonde(conexion, proyectos, datosProfesionales::copiaEnImpreso(u"CLI"_s, cliente),
                                        u"Codigo_Cliente = :Codigo"_s, {{u":Codigo"_s, codigo}});
    // Without a representative, the copies of one already in the projects stay as they are.
    if (!representante)
        return;
    // Every project of this representative follows, whichever client it names.
    datosProfesionales::actualizarDonde(conexion, proyectos,
                                        datosProfesionales::copiaEnImpreso(u"REP"_s, representante->datos),
                                        u"Codigo_Representante = :Codigo"_s, {{u":Codigo"_s, representante->codigo}});
}

} // namespace

QStringList proyectosQueNombran(Connection& conexion, const RegistroNombrado& registro)
{
    const QStringList donde = condiciones(registro.tipo);
    // A kind without columns in the table, such as Proyecto, is named by no project. Going on
    // would leave the WHERE clause empty.
    if (donde.isEmpty())
        return {};
    platform::db::Params parametros;
    // Counts from 1 to match the names made by condiciones, and binds the same code to each.
    for (qsizetype i = 1; i <= donde.size(); ++i)
        parametros.append({u":C"_s + QString::number(i), registro.codigo});
    QStringList lineas;
    // The conditions are joined with OR over the project rows, so a project that names the person
    // in several places gives one line. PryCod settles the order between equal file numbers.
    for (const platform::db::Row& fila : conexion.query(u"SELECT EXPNUM, Trabajo FROM Proyectos_A WHERE "_s
                                                            + donde.join(u" OR "_s) + u" ORDER BY EXPNUM, PryCod"_s,
                                                        parametros))
        lineas.append(u"Proyecto %1: %2"_s.arg(fila.text(u"EXPNUM"_s).trimmed(), fila.text(u"Trabajo"_s).trimmed()));
    return lineas;
}

QList<RegistroNombrado> nombrados(Connection& conexion, qint32 proyecto)
{
    QList<RegistroNombrado> lista;
    for (const Mencion& mencion : menciones()) {
        // A column without a table is read from the project's own row; both cases then share one
        // query, since PryCod selects the rows in either.
        const QString tabla = mencion.tabla.isEmpty() ? u"Proyectos_A"_s : mencion.tabla;
        const platform::db::Rows filas = conexion.query(
            u"SELECT %1 AS Codigo FROM %2 WHERE PryCod = :PryCod AND %1 IS NOT NULL"_s.arg(mencion.columna, tabla),
            {{u":PryCod"_s, proyecto}});
        for (const platform::db::Row& fila : filas) {
            // The code is read through its text, so " 12 " gives 12, while an empty or non-numeric
            // value is passed over instead of becoming code 0.
            bool esNumero = false;
            const qint32 codigo = fila.value(u"Codigo"_s).toString().trimmed().toInt(&esNumero);
            // Someone who is both architect and author of the project is listed once, because kind
            // and code are the same.
            if (esNumero && !lista.contains(RegistroNombrado {mencion.tipo, codigo}))
                lista.append({mencion.tipo, codigo});
        }
    }
    return lista;
}

bool eliminar(Connection& conexion, qint32 codigo)
{
    const platform::db::Params porCodigo {{u":PryCod"_s, codigo}};
    // The project row goes first, as its count tells whether the project existed. If nothing was
    // deleted, the answer is false and the link tables are not touched.
    if (conexion.execute(u"DELETE FROM Proyectos_A WHERE PryCod = :PryCod"_s, porCodigo) == 0)
        return false;
    for (const QString& enlaces :
         {u"Arquitectos_Proyecto"_s, u"Autores_Proyecto"_s, u"Aparejadores_Proyecto"_s, u"Constructores_Proyecto"_s})
        conexion.execute(u"DELETE FROM %1 WHERE PryCod = :PryCod"_s.arg(enlaces), porCodigo);
    return true;
}

void registrar(Sesion& sesion)
{
    Registros& registros = sesion.registros();
    // The deletion callback below keeps this reference, so the session's registries must outlive
    // the callbacks registered here.
    RegistrosNombrados& nombrados = registros.nombrados;
    registros.propietarios.registrar(TipoLista::Proyectos,
                                     {[](const propietariosListas::TextoDeFila& texto) {
                                          return u"¿Está seguro de eliminar el proyecto con expediente número "_s
                                              + texto(u"EXPNUM"_s) + u'?';
                                      },
                                      [&nombrados](Connection& conexion, qint32 codigo) {
                                          // Asks the registry who names this project, the same
                                          // kind of question that proyectosQueNombran answers for
                                          // people.
                                          return nombrados.usos(conexion, {RegistroNombrado::Tipo::Proyecto, codigo});
                                      },
                                      &eliminar});
    nombrados.registrar(u"proyectos"_s, &proyectosQueNombran);
    copiasEnProyectos::registrar(sesion.partes(), {&copiarNumeroArquitecto, &copiarNombreContratista, &copiarCliente});
}

} // namespace propietarioProyectos
