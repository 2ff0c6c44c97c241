/*
 * Passes a person's code and data on to propietarioImpresos::copiarPersona, once for each pairing
 * of a fee table description with a role: architect in invoices, architect in certificates, client
 * in certificates. registrar hands these functions to copiasEnImpresos for the session given.
 */
#include "impresos/fees/copiasPersonas.h"

#include "base/sesion.h"
#include "impresos/common/propietarioImpresos.h"
#include "impresos/fees/tablasHonorarios.h"
#include "people/copiasEnImpresos.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace copiasPersonas {

void arquitectoEnFacturas(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& datos)
{
    propietarioImpresos::copiarPersona(conexion, tablasHonorarios::facturas(), u"AR"_s, codigo, datos);
}

void arquitectoEnCertificados(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& datos)
{
    propietarioImpresos::copiarPersona(conexion, tablasHonorarios::certificados(), u"AR"_s, codigo, datos);
}

void clienteEnCertificados(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& cliente)
{
    // Certificates are written for both roles, so this code is what separates the client's call
    // from the architect's.
    propietarioImpresos::copiarPersona(conexion, tablasHonorarios::certificados(), u"CL"_s, codigo, cliente);
}

void registrar(Sesion& sesion)
{
    // The functions go in one list, so their signatures have to stay alike.
    copiasEnImpresos::registrar(sesion.partes(),
                                {&arquitectoEnFacturas, &arquitectoEnCertificados, &clienteEnCertificados});
}

} // namespace copiasPersonas
