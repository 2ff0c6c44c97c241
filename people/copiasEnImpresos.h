#pragma once

#include "base/partesSesion.h"
#include "people/datosProfesionales.h"

#include <functional>

namespace platform::db {
class Connection;
}

// The copies of an edited person that the stored fee invoices and withholding certificates keep.
// The fee impresos write them and provide how in the session's parts at start-up; the person
// windows take them in their constructors and call them inside their save's transaction. A session
// whose wiring asks for them and never provides them stops at start-up (PartesSesion::comprobar).
namespace copiasEnImpresos {

using CopiaPersona
    = std::function<void(platform::db::Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona&)>;

struct Copias
{
    // The issuing architect of the stored fee invoices.
    CopiaPersona arquitectoEnFacturas;
    // The perceptor of the stored withholding certificates whose perceptor is this architect.
    CopiaPersona arquitectoEnCertificados;
    // The payer of the withholding certificates issued by this client.
    CopiaPersona clienteEnCertificados;
};

// The wiring: the owner provides the copies in the session's parts, the person windows' wiring asks
// for them.
void registrar(PartesSesion& partes, Copias copias);
PartesSesion::Requerida<Copias> requeridas(PartesSesion& partes);

// What the person windows' saves call.
void ActualizarDatosArquitecto_DatosB1B3B4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                           const datosProfesionales::DatosPersona& datos);
void ActualizarDatosArquitecto_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                       const datosProfesionales::DatosPersona& datos);
void ActualizarDatosCliente_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                    const datosProfesionales::DatosPersona& cliente);

} // namespace copiasEnImpresos
