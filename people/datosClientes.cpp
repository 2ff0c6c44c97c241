/*
 * Reads and writes the rows of clients and of their representatives, two tables that share the
 * code column Codigo_Cli and the person columns. Reading goes through fila and leerPersona;
 * writing builds a list of assignments and leaves the SQL to datosProfesionales. The link between
 * the tables is the client's esR, which becomes an optional in memory and SinRepresentante in the
 * row. Inserting or updating a client does not touch its representative's row, while eliminar may
 * delete both.
 */
#include "people/datosClientes.h"

#include "base/propietariosRegistros.h"
#include "platform/db/connection.h"

#include <QVariant>

namespace datosClientes {

namespace {

using datosProfesionales::Asignaciones;
using platform::db::Connection;

const QString Clientes = QStringLiteral("CLIENTES");
const QString Representantes = QStringLiteral("REPRESENTANTES");
// Both tables call the second telephone tf.
const QString Telefono2 = QStringLiteral("tf");

// The name :Codigo has to be the one written in the WHERE clauses that use these parameters.
platform::db::Params porCodigo(qint32 codigo)
{
    return {{QStringLiteral(":Codigo"), codigo}};
}

std::optional<platform::db::Row> fila(Connection& conexion, const QString& tabla, qint32 codigo)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // just the two constants above.
    const auto filas = conexion.query(
        QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE Codigo_Cli = :Codigo"), porCodigo(codigo));
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

Asignaciones columnasCliente(const Cliente& c)
{
    Asignaciones columnas = datosProfesionales::columnasPersona(c.datos, Telefono2);
    // A person is written as -1, so a row whose esR was Null holds -1 after its next update.
    columnas.append({QStringLiteral("esR"), QStringLiteral(":esR"), c.representante.value_or(SinRepresentante)});
    return columnas;
}

Asignaciones columnasRepresentante(const Representante& r)
{
    Asignaciones columnas = datosProfesionales::columnasPersona(r.datos, Telefono2);
    columnas.append({QStringLiteral("Representacion"), QStringLiteral(":Representacion"), r.representacion});
    return columnas;
}

bool actualizarFila(Connection& conexion, const QString& tabla, const Asignaciones& columnas, qint32 codigo)
{
    // No affected row means that no row has the code any more; the functions above it in the call
    // chain return that as false.
    return datosProfesionales::actualizarDonde(conexion, tabla, columnas, QStringLiteral("Codigo_Cli = :Codigo"),
                                               porCodigo(codigo))
        > 0;
}

} // namespace

std::optional<platform::db::Row> filaCliente(Connection& conexion, qint32 codigo)
{
    return fila(conexion, Clientes, codigo);
}

std::optional<platform::db::Row> filaRepresentante(Connection& conexion, qint32 codigo)
{
    return fila(conexion, Representantes, codigo);
}

std::optional<Cliente> leer(Connection& conexion, qint32 codigo)
{
    const auto leida = fila(conexion, Clientes, codigo);
    if (!leida)
        return std::nullopt;
    Cliente c;
    c.codigo = leida->value(QStringLiteral("Codigo_Cli")).toInt();
    c.datos = datosProfesionales::leerPersona(*leida, Telefono2);
    const QVariant esR = leida->value(QStringLiteral("esR"));
    // Null needs its own test: toInt turns an invalid value into 0, which differs from -1 and
    // would pass for representative 0. So Null and -1 both give a person, and 7 gives a company
    // represented by 7.
    if (esR.isValid() && esR.toInt() != SinRepresentante)
        c.representante = esR.toInt();
    return c;
}

std::optional<Representante> leerRepresentante(Connection& conexion, qint32 codigo)
{
    const auto leida = fila(conexion, Representantes, codigo);
    if (!leida)
        return std::nullopt;
    Representante r;
    r.codigo = leida->value(QStringLiteral("Codigo_Cli")).toInt();
    r.datos = datosProfesionales::leerPersona(*leida, Telefono2);
    r.representacion = leida->text(QStringLiteral("Representacion"));
    return r;
}

bool existe(Connection& conexion, qint32 codigo)
{
    return !conexion
                .query(QStringLiteral("SELECT Codigo_Cli FROM CLIENTES WHERE Codigo_Cli = :Codigo"), porCodigo(codigo))
                .isEmpty();
}

qint32 insertar(Connection& conexion, const Cliente& cliente)
{
    // cliente.codigo is ignored, because columnasCliente leaves Codigo_Cli out; the caller gets
    // the new code from the result.
    return static_cast<qint32>(datosProfesionales::insertarFila(conexion, Clientes, columnasCliente(cliente)));
}

qint32 insertarRepresentante(Connection& conexion, const Representante& representante)
{
    return static_cast<qint32>(
        datosProfesionales::insertarFila(conexion, Representantes, columnasRepresentante(representante)));
}

bool actualizar(Connection& conexion, const Cliente& cliente)
{
    return actualizarFila(conexion, Clientes, columnasCliente(cliente), cliente.codigo);
}

bool actualizarRepresentante(Connection& conexion, const Representante& representante)
{
    return actualizarFila(conexion, Representantes, columnasRepresentante(representante), representante.codigo);
}

bool eliminar(const RegistrosNombrados& nombrados, Connection& conexion, qint32 codigo)
{
    // Read before the delete, since the representative's code is known only from the client's own
    // row.
    const std::optional<Cliente> cliente = leer(conexion, codigo);
    if (!cliente)
        return false;
    // Deleted before the search for other clients, which would otherwise find this client itself
    // and keep its representative for good. If client 5 goes and client 8 also has esR 3,
    // representative 3 stays; without client 8, the other records decide. The caller's transaction
    // is what joins both deletes into one change.
    conexion.execute(QStringLiteral("DELETE FROM CLIENTES WHERE Codigo_Cli = :Codigo"), porCodigo(codigo));
    if (!cliente->representante)
        return true;
    // A representative that another client still names is that client's too and stays; so does one
    // that other records name.
    const platform::db::Params representante {{QStringLiteral(":Codigo"), *cliente->representante}};
    const bool deOtroCliente
        = !conexion.query(QStringLiteral("SELECT Codigo_Cli FROM CLIENTES WHERE esR = :Codigo"), representante)
               .isEmpty();
    // The registered places are asked only when no other client names the representative.
    if (!deOtroCliente
        && nombrados.usos(conexion, {RegistroNombrado::Tipo::Representante, *cliente->representante}).isEmpty())
        conexion.execute(QStringLiteral("DELETE FROM REPRESENTANTES WHERE Codigo_Cli = :Codigo"), representante);
    return true;
}

} // namespace datosClientes
