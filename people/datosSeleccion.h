#pragma once

#include "datos/configuracion/tablaConfiguracion.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// What the pick list's hand-back reads from the database: the representative of a chosen client
// (for the project window) and the contact data of a chosen architect or company (for the
// settings window), on the connection given, which the caller opens.
namespace datosSeleccion {

struct Representante
{
    // None for a client without a representative.
    std::optional<qint32> codigo;
    QString nif;
    // First name, one blank and surnames, trimmed.
    QString nombre;
    QString representacion;
};

struct RepresentacionCliente
{
    enum class Estado {
        ClienteNoEncontrado,
        // The client has no representative (esR Null or -1).
        SinRepresentante,
        RepresentanteNoEncontrado,
        ConRepresentante,
    };
    Estado estado = Estado::ClienteNoEncontrado;
    Representante representante;
};

RepresentacionCliente leerRepresentacionCliente(platform::db::Connection& conexion, qint64 codigoCliente);

// The warning a hand-back of that client shows instead of its representative's data, when the
// client or its representative could not be read; nullopt when the representative's fields (empty
// for a client without one) are to be written.
std::optional<QString> avisoRepresentacion(RepresentacionCliente::Estado estado);

// The practice's contact data as the settings window shows them and copies them into its row;
// Null columns as empty text.
using Contacto = tablaConfiguracion::Contacto;

// The contact data of the architect or architects' company with that code; nullopt when OTROS
// has no architect of that code.
std::optional<Contacto> leerContactoArquitecto(platform::db::Connection& conexion, qint64 codigo);

} // namespace datosSeleccion
