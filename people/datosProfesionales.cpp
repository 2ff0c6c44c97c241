/*
 * Holds the person columns shared by several tables and the reading and writing of the
 * professionals in OTROS. A write turns a person or professional into a list of assignments, which
 * insertarFila or actualizarDonde passes to the statement generator; a read takes a whole row and
 * fills the same fields from the same columns. The category decides which columns a professional's
 * write includes, so columns left out of an update keep their stored values. The last function
 * passes an edited architect or company on to the configuration table.
 */
#include "people/datosProfesionales.h"

#include "datos/configuracion/tablaConfiguracion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

#include <QList>
#include <QVariant>

namespace datosProfesionales {

using platform::db::Connection;
using platform::db::Params;

namespace {

// OTROS has its own column name for the second telephone, so columnasPersona and leerPersona take
// that name as an argument.
const QString TelefonoOtros = QStringLiteral("Tfno_Cli1");

QVariant numeroComoEntero(const QString& numero)
{
    // An empty number gives an invalid QVariant, not 0, so that "no number" stays distinct from a
    // number.
    if (numero.isEmpty())
        return {};
    bool valido = false;
    const qint32 valor = numero.toInt(&valido);
    // Text such as "12A" fails, and so does 3000000000, which is beyond the qint32 limit of
    // 2147483647. The exception leaves before a statement has run, because the columns are built
    // first.
    if (!valido)
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("El número '%1' no es un número entero.").arg(numero));
    return valor;
}

QVariant numeroParaGuardar(const Profesional& p)
{
    // The stored value is written back as it was when the professional says to keep it; otherwise
    // the typed text is converted and may throw. conservaNumeroGuardado may be true only while
    // numeroGuardado holds a value, since it is dereferenced here without a test.
    return p.conservaNumeroGuardado() ? p.numeroGuardado->valor() : numeroComoEntero(p.numColegiado);
}

// Every column of OTROS that a window of the category writes.
Asignaciones columnasProfesional(const Profesional& p)
{
    Asignaciones columnas;
    // For CategoriaAparejador, Colegio is left out but NumColegiado is written; a category other
    // than these two writes neither, and an update leaves both as stored.
    if (tieneColegio(p.categoria))
        columnas.append({QStringLiteral("Colegio"), QStringLiteral(":Colegio"), p.colegio});
    columnas.append(columnasPersona(p.datos, TelefonoOtros));
    if (tieneNumero(p.categoria))
        columnas.append({QStringLiteral("NumColegiado"), QStringLiteral(":NumColegiado"), numeroParaGuardar(p)});
    columnas.append({QStringLiteral("Categoria"), QStringLiteral(":Categoria"), p.categoria});
    // An unset esSociedad leaves esS out of the statement, so a Null read by leer stays Null after
    // an update.
    if (p.esSociedad)
        columnas.append({QStringLiteral("esS"), QStringLiteral(":esS"), *p.esSociedad ? 1 : 0});
    return columnas;
}

} // namespace

// Builds the seven columns in which a printed form keeps a copy of a person, with name and
// surnames joined into one. The prefix goes into the column name only: prefix "X" gives column
// XNOM with parameter :NOM. Two copies with different prefixes therefore have the same parameter
// names.
Asignaciones copiaEnImpreso(const QString& prefijo, const DatosPersona& d)
{
    const auto columna = [&prefijo](const char* sufijo) {
        return prefijo + QLatin1String(sufijo);
    };
    const auto parametro = [](const char* sufijo) {
        return QStringLiteral(":") + QLatin1String(sufijo);
    };
    return {
        {columna("NOM"), parametro("NOM"), d.nombreMostrado()},
        {columna("NIF"), parametro("NIF"), d.nif},
        {columna("DOM"), parametro("DOM"), d.domicilio},
        {columna("MUN"), parametro("MUN"), d.municipio},
        {columna("PRO"), parametro("PRO"), d.provincia},
        {columna("TEL"), parametro("TEL"), d.telefono1},
        {columna("CP"), parametro("CP"), d.cp},
    };
}

// The columns and values of the assignments, for the statement generator.
Params columnas(const Asignaciones& asignaciones)
{
    Params lista;
    // The parametro of each assignment is dropped; the generator receives just column and value.
    for (const Asignacion& a : asignaciones)
        lista.append({a.columna, a.valor});
    return lista;
}

qint64 insertarFila(Connection& conexion, const QString& tabla, const Asignaciones& asignaciones)
{
    // The code is left to the table, which never gives out a code again.
    const platform::db::GeneratedStatement insercion = platform::db::insertStatement(tabla, columnas(asignaciones));
    conexion.execute(insercion.sql, insercion.params);
    // Must follow the insert directly on the same connection, as another insert in between would
    // change the last id.
    return conexion.lastInsertId();
}

int actualizarDonde(Connection& conexion, const QString& tabla, const Asignaciones& asignaciones,
                    const QString& condicion, const Params& parametrosCondicion)
{
    // The condition's parameters travel apart from the assignments, so the code can select the row
    // without being written to it.
    const platform::db::GeneratedStatement actualizacion
        = platform::db::updateStatement(tabla, columnas(asignaciones), condicion, parametrosCondicion);
    return conexion.execute(actualizacion.sql, actualizacion.params);
}

// The columns of the person data, in the order the windows write them.
Asignaciones columnasPersona(const DatosPersona& d, const QString& columnaTelefono2)
{
    // The second telephone's column varies by table while its parameter is :Telefono2 throughout.
    // The address column is spelled with an accent and its parameter without one. A column changed
    // here has to change in leerPersona too, or a load followed by a save would lose its text.
    return {
        {QStringLiteral("Nombre_Cli"), QStringLiteral(":Nombre_Cli"), d.nombre},
        {QStringLiteral("Ape_Cli"), QStringLiteral(":Ape_Cli"), d.apellidos},
        {QStringLiteral("NIF"), QStringLiteral(":NIF"), d.nif},
        {QStringLiteral("Dirección_Cli"), QStringLiteral(":Direccion_Cli"), d.domicilio},
        {QStringLiteral("Municipio_Cli"), QStringLiteral(":Municipio_Cli"), d.municipio},
        {QStringLiteral("Provincia_Cli"), QStringLiteral(":Provincia_Cli"), d.provincia},
        {QStringLiteral("Tfno_Cli"), QStringLiteral(":Tfno_Cli"), d.telefono1},
        {columnaTelefono2, QStringLiteral(":Telefono2"), d.telefono2},
        {QStringLiteral("TelMovil"), QStringLiteral(":TelMovil"), d.movil},
        {QStringLiteral("Fax_Cli"), QStringLiteral(":Fax_Cli"), d.fax},
        {QStringLiteral("cp"), QStringLiteral(":cp"), d.cp},
        {QStringLiteral("Otros"), QStringLiteral(":Otros"), d.notas},
        {QStringLiteral("Correo_Cli"), QStringLiteral(":Correo_Cli"), d.correo},
    };
}

DatosPersona leerPersona(const platform::db::Row& fila, const QString& columnaTelefono2)
{
    // The row must come from a query that selects all these columns, as the SELECT * queries do.
    DatosPersona d;
    d.nombre = fila.text(QStringLiteral("Nombre_Cli"));
    d.apellidos = fila.text(QStringLiteral("Ape_Cli"));
    d.nif = fila.text(QStringLiteral("NIF"));
    d.domicilio = fila.text(QStringLiteral("Dirección_Cli"));
    d.cp = fila.text(QStringLiteral("cp"));
    d.municipio = fila.text(QStringLiteral("Municipio_Cli"));
    d.provincia = fila.text(QStringLiteral("Provincia_Cli"));
    d.telefono1 = fila.text(QStringLiteral("Tfno_Cli"));
    d.telefono2 = fila.text(columnaTelefono2);
    d.movil = fila.text(QStringLiteral("TelMovil"));
    d.fax = fila.text(QStringLiteral("Fax_Cli"));
    d.correo = fila.text(QStringLiteral("Correo_Cli"));
    d.notas = fila.text(QStringLiteral("Otros"));
    return d;
}

QString DatosPersona::nombreMostrado() const
{
    // Trimming removes the joining space when one part is empty: "Ana" with no surnames gives
    // "Ana", not "Ana ". Two empty parts give an empty text.
    return (nombre + QLatin1Char(' ') + apellidos).trimmed();
}

bool tieneNumero(const QString& categoria)
{
    // The comparison is case-sensitive, unlike the queries below, which apply UCASE to the stored
    // category.
    return categoria == CategoriaArquitecto || categoria == CategoriaAparejador;
}

bool tieneColegio(const QString& categoria)
{
    return categoria == CategoriaArquitecto;
}

QStringList provincias(Connection& conexion, ListaProvincias lista)
{
    // The accented column name is quoted in the SQL and unquoted when it is read from the row.
    // Without an ORDER BY, the names come in whatever order the database returns them.
    const QString sql = lista == ListaProvincias::Proyectos
        ? QStringLiteral("SELECT \"descripción\" FROM PROVINCIAS_BRENIX")
        : QStringLiteral("SELECT \"descripción\" FROM PROVINCIAS");
    QStringList nombres;
    for (const auto& fila : conexion.query(sql)) {
        // Null names are skipped so that the list gets no blank entry from them.
        if (!fila.isNull(QStringLiteral("descripción")))
            nombres.append(fila.text(QStringLiteral("descripción")));
    }
    return nombres;
}

std::optional<Profesional> leer(Connection& conexion, qint32 codigo)
{
    const auto filas = conexion.query(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = :Codigo"),
                                      {{QStringLiteral(":Codigo"), codigo}});
    if (filas.isEmpty())
        return std::nullopt;
    const auto& fila = filas.first();
    Profesional p;
    p.codigo = fila.value(QStringLiteral("Codigo_Cli")).toInt();
    p.categoria = fila.text(QStringLiteral("Categoria"));
    // Null leaves esSociedad unset, a third state besides person and company.
    if (!fila.isNull(QStringLiteral("esS")))
        p.esSociedad = fila.flag(QStringLiteral("esS"));
    p.numColegiado = fila.text(QStringLiteral("NumColegiado"));
    // The number is kept twice: as the text in numColegiado and as the stored value in
    // numeroGuardado, from which numeroParaGuardar can write it back unchanged.
    valoresGuardados::leer(
        fila.value(QStringLiteral("NumColegiado")),
        [](const QVariant& numero) {
            // Stored text that is not a whole number, such as "12A", gives nullopt instead of the
            // 0 that toInt returns on failure.
            bool entero = false;
            const qint32 valor = numero.toString().toInt(&entero);
            return entero ? std::optional<qint32>(valor) : std::nullopt;
        },
        p.numeroGuardado);
    p.colegio = fila.text(QStringLiteral("Colegio"));
    p.datos = leerPersona(fila, TelefonoOtros);
    return p;
}

std::optional<platform::db::Row> fila(Connection& conexion, const QString& categoria, qint32 codigo)
{
    // Only the column is put in capitals, so categoria is expected in capitals already. A code
    // that exists under another category gives nullopt.
    const platform::db::Rows leidas = conexion.query(
        QStringLiteral("SELECT * FROM OTROS WHERE UCASE(Categoria) = :Categoria AND Codigo_Cli = :Codigo"),
        {{QStringLiteral(":Categoria"), categoria}, {QStringLiteral(":Codigo"), codigo}});
    if (leidas.isEmpty())
        return std::nullopt;
    return leidas.first();
}

platform::db::Rows filas(Connection& conexion, const QString& categoria, const QList<qint32>& codigos)
{
    platform::db::Rows leidas;
    // One query runs per code, and the rows follow the order of codigos. Codes without a row are
    // skipped and repeated ones repeated: 4, 9, 4 with no row for 9 gives the row of 4 twice, so
    // positions in the two lists need not match.
    for (const qint32 codigo : codigos) {
        if (std::optional<platform::db::Row> leida = fila(conexion, categoria, codigo))
            leidas.append(std::move(*leida));
    }
    return leidas;
}

std::optional<platform::db::Row> filaArquitectoPorColegiado(Connection& conexion, qlonglong numero)
{
    const platform::db::Rows leidas
        = conexion.query(QStringLiteral("SELECT * FROM OTROS WHERE NumColegiado = :NumColegiado "
                                        "AND UCASE(Categoria) = 'ARQUITECTO' AND esS = 0"),
                         {{QStringLiteral(":NumColegiado"), numero}});
    if (leidas.isEmpty())
        return std::nullopt;
    return leidas.first();
}

bool existeNumero(Connection& conexion, const QString& categoria, qint32 numero, bool esSociedad)
{
    // esS holds 1 or 0; a Null row is in neither kind.
    const QString tipo = esSociedad ? QStringLiteral("esS <> 0") : QStringLiteral("esS = 0");
    // Persons and companies are searched apart, so number 120 held by a company does not count for
    // a person. No code is excluded: a row that already has the number is found even when it is
    // the one being edited.
    const auto filas = conexion.query(
        QStringLiteral(
            "SELECT Codigo_Cli FROM OTROS WHERE NumColegiado = :Numero AND UCASE(Categoria) = :Categoria AND ")
            + tipo,
        {{QStringLiteral(":Numero"), numero}, {QStringLiteral(":Categoria"), categoria}});
    return !filas.isEmpty();
}

qint32 insertar(Connection& conexion, const Profesional& profesional)
{
    // profesional.codigo is not written; the table assigns the code that is returned.
    return static_cast<qint32>(insertarFila(conexion, QStringLiteral("OTROS"), columnasProfesional(profesional)));
}

bool actualizar(Connection& conexion, const Profesional& profesional)
{
    // The code selects the row and is not among the columns written. False means that no row was
    // changed.
    return actualizarDonde(conexion, QStringLiteral("OTROS"), columnasProfesional(profesional),
                           QStringLiteral("Codigo_Cli = :Codigo"), {{QStringLiteral(":Codigo"), profesional.codigo}})
        > 0;
}

bool eliminar(Connection& conexion, qint32 codigo)
{
    return conexion.execute(QStringLiteral("DELETE FROM OTROS WHERE Codigo_Cli = :Codigo"),
                            {{QStringLiteral(":Codigo"), codigo}})
        > 0;
}

void ActualizarDatosArquitecto_Configuracion(Connection& conexion, qint32 codigo, bool esSociedad,
                                             const QString& numero, const DatosPersona& datos)
{
    // The values are matched to the fields of Contacto by position, and since they are all texts,
    // two swapped ones would still compile. The second telephone and the notes are not passed on.
    const tablaConfiguracion::Contacto contacto {datos.domicilio, datos.nif,       datos.cp,
                                                 datos.municipio, datos.provincia, datos.telefono1,
                                                 datos.fax,       datos.movil,     datos.correo};
    // A company is copied under nombre alone, because apellidos may still hold text: the person
    // block keeps the surname when it switches to a company. A person is copied with both parts
    // joined.
    if (esSociedad)
        tablaConfiguracion::copiarSociedad(conexion, codigo, datos.nombre, numero, contacto);
    else
        tablaConfiguracion::copiarPrimerArquitecto(conexion, codigo, datos.nombreMostrado(), numero, contacto);
}

} // namespace datosProfesionales
