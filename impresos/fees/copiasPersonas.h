#pragma once

#include "people/datosProfesionales.h"

class Sesion;

namespace platform::db {
class Connection;
}

// The copies of an edited person that the stored fee invoices and withholding certificates keep,
// found by codes only (a name or NIF may be shared, and a certificate's payer code may be an
// architect's) in the rows that the in-use check finds naming that person: the columns and rules of
// tablasHonorarios, read by propietarioImpresos. Each works on the connection given, inside the
// person window's transaction, and throws platform::Error.
namespace copiasPersonas {

// The issuing architect of the stored fee invoices.
void arquitectoEnFacturas(platform::db::Connection& conexion, qint32 codigo,
                          const datosProfesionales::DatosPersona& datos);
// The perceptor of the stored certificates whose perceptor is this architect: those issued by a
// client (a Null kind included), and the practice's own whose perceptor is of the kind "AR" (blanks
// and case aside).
void arquitectoEnCertificados(platform::db::Connection& conexion, qint32 codigo,
                              const datosProfesionales::DatosPersona& datos);
// The payer of the certificates issued by this client (kind "A", or Null); the practice's own
// certificates, whose payer code is an architect's, and the perceptor copies are left alone.
void clienteEnCertificados(platform::db::Connection& conexion, qint32 codigo,
                           const datosProfesionales::DatosPersona& cliente);

// Registers the three with the person windows (people/copiasEnImpresos.h); in the session, at start-up.
void registrar(Sesion& sesion);

} // namespace copiasPersonas
