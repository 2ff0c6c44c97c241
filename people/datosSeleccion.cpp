/*
 * Turns a stored code into plain data with parameterised SELECTs and writes nothing. Finding a
 * client's representative takes two queries, CLIENTES for esR and then REPRESENTANTES for the row
 * esR names, and each way the search can end is kept as an Estado, which avisoRepresentacion turns
 * into a warning or none. An architect's contact data takes a single query on OTROS, where nullopt
 * stands for no row.
 */
#include "people/datosSeleccion.h"

#include "platform/db/connection.h"

namespace datosSeleccion {

RepresentacionCliente leerRepresentacionCliente(platform::db::Connection& conexion, qint64 codigoCliente)
{
    // Starts as ClienteNoEncontrado by the struct's default, so the return for an empty first
    // result needs no assignment.
    RepresentacionCliente resultado;
    const platform::db::Rows clientes
        = conexion.query(QStringLiteral("SELECT esR FROM CLIENTES WHERE Codigo_Cli = :Codigo"),
                         {{QStringLiteral(":Codigo"), codigoCliente}});
    if (clientes.isEmpty())
        return resultado;
    const QVariant esR = clientes.first().value(0);
    // Null has to be tested first: an invalid QVariant converts to 0, not -1, so a client without
    // a representative would go on to the second query.
    if (!esR.isValid() || esR.toLongLong() == -1) {
        resultado.estado = RepresentacionCliente::Estado::SinRepresentante;
        return resultado;
    }
    const platform::db::Rows representantes = conexion.query(
        QStringLiteral("SELECT Codigo_Cli, NIF, Nombre_Cli, Ape_Cli, Representacion FROM REPRESENTANTES "
                       "WHERE Codigo_Cli = :Codigo"),
        {{QStringLiteral(":Codigo"), esR}});
    // esR names a row that is gone; representante stays empty, its codigo unset.
    if (representantes.isEmpty()) {
        resultado.estado = RepresentacionCliente::Estado::RepresentanteNoEncontrado;
        return resultado;
    }
    const platform::db::Row& fila = representantes.first();
    resultado.estado = RepresentacionCliente::Estado::ConRepresentante;
    // Positional, in the order of Representante's fields. The trim drops the blank left by an
    // empty part: "Ana" with no surnames gives "Ana", not "Ana ".
    resultado.representante
        = {fila.value(QStringLiteral("Codigo_Cli")).toInt(), fila.text(QStringLiteral("NIF")),
           (fila.text(QStringLiteral("Nombre_Cli")) + u' ' + fila.text(QStringLiteral("Ape_Cli"))).trimmed(),
           fila.text(QStringLiteral("Representacion"))};
    return resultado;
}

std::optional<Contacto> leerContactoArquitecto(platform::db::Connection& conexion, qint64 codigo)
{
    // Companies of architects are stored with the architects' category too.
    const platform::db::Rows filas = conexion.query(
        QStringLiteral("SELECT \"Dirección_Cli\", NIF, cp, Municipio_Cli, Provincia_Cli, Tfno_Cli, Fax_Cli, TelMovil, "
                       "Correo_Cli FROM OTROS WHERE Codigo_Cli = :Codigo AND UCASE(Categoria) = :Categoria"),
        {{QStringLiteral(":Codigo"), codigo}, {QStringLiteral(":Categoria"), QStringLiteral("ARQUITECTO")}});
    // Also reached when the code exists under another category, such as a contractor's.
    if (filas.isEmpty())
        return std::nullopt;
    const platform::db::Row& fila = filas.first();
    // Positional too, and each value is text, so two swapped lines would still compile and put a
    // telephone in the place of a fax.
    return Contacto {fila.text(QStringLiteral("Dirección_Cli")),
                     fila.text(QStringLiteral("NIF")),
                     fila.text(QStringLiteral("cp")),
                     fila.text(QStringLiteral("Municipio_Cli")),
                     fila.text(QStringLiteral("Provincia_Cli")),
                     fila.text(QStringLiteral("Tfno_Cli")),
                     fila.text(QStringLiteral("Fax_Cli")),
                     fila.text(QStringLiteral("TelMovil")),
                     fila.text(QStringLiteral("Correo_Cli"))};
}

std::optional<QString> avisoRepresentacion(RepresentacionCliente::Estado estado)
{
    switch (estado) {
    case RepresentacionCliente::Estado::ClienteNoEncontrado:
        return QStringLiteral("No se han podido cargar los datos del cliente seleccionado");
    case RepresentacionCliente::Estado::RepresentanteNoEncontrado:
        return QStringLiteral("No se han podido cargar los datos del representante del cliente seleccionado");
    case RepresentacionCliente::Estado::SinRepresentante:
    case RepresentacionCliente::Estado::ConRepresentante:
        break;
    }
    return std::nullopt;
}

} // namespace datosSeleccion
