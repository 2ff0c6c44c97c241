#pragma once

#include "people/datosProfesionales.h"

#include <functional>

class Sesion;

namespace platform::db {
class Connection;
}

// The copies of an edited person that the stored fee invoices and withholding certificates keep.
// The fee impresos write them and register how in the session at start-up; the person windows' saves call them
// inside their transaction. A program without the fee impresos registers nothing and has no copies
// to follow.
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

// Registers the copies in sesion, which holds them; each session has its own.
void registrar(Sesion& sesion, Copias copias);
// The copies registered in sesion (none registered: every one empty).
const Copias& de(Sesion& sesion);

// What the person windows' saves call.
void ActualizarDatosArquitecto_DatosB1B3B4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                           const datosProfesionales::DatosPersona& datos);
void ActualizarDatosArquitecto_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                       const datosProfesionales::DatosPersona& datos);
void ActualizarDatosCliente_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                    const datosProfesionales::DatosPersona& cliente);

} // namespace copiasEnImpresos
