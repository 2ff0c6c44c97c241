#pragma once

#include "people/datosProfesionales.h"

namespace platform::db {
class Connection;
}

// The copies of an edited person that the stored fee invoices (datosB1B3B4) and withholding
// certificates (datosB4) keep, found by codes only: a name or NIF may be shared, and a
// certificate's payer code may be an architect's. Each works on the connection given, inside the
// person window's transaction, and throws platform::Error.
namespace copiasPersonas {

// The issuing architect of the stored fee invoices.
void arquitectoEnFacturas(platform::db::Connection& conexion, qint32 codigo,
                          const datosProfesionales::DatosPersona& datos);
// The perceptor of the stored certificates whose perceptor is this architect: those issued by a
// client, and the practice's own whose perceptor is of the kind "AR".
void arquitectoEnCertificados(platform::db::Connection& conexion, qint32 codigo,
                              const datosProfesionales::DatosPersona& datos);
// The payer of the certificates issued by this client (kind "A"); the practice's own certificates,
// whose payer code is an architect's, and the perceptor copies are left alone.
void clienteEnCertificados(platform::db::Connection& conexion, qint32 codigo,
                           const datosProfesionales::DatosPersona& cliente);

// Registers the three with the person windows (people/copiasEnImpresos.h); once at start-up.
void registrar();

} // namespace copiasPersonas
