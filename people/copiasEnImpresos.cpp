#include "people/copiasEnImpresos.h"

#include <utility>

namespace copiasEnImpresos {

namespace {

Copias& registradas()
{
    static Copias todas;
    return todas;
}

void copiar(const CopiaPersona& copia, platform::db::Connection& conexion, qint32 codigo,
            const datosProfesionales::DatosPersona& datos)
{
    if (copia)
        copia(conexion, codigo, datos);
}

} // namespace

void registrar(Copias copias)
{
    registradas() = std::move(copias);
}

void ActualizarDatosArquitecto_DatosB1B3B4(platform::db::Connection& conexion, qint32 codigo,
                                           const datosProfesionales::DatosPersona& datos)
{
    copiar(registradas().arquitectoEnFacturas, conexion, codigo, datos);
}

void ActualizarDatosArquitecto_DatosB4(platform::db::Connection& conexion, qint32 codigo,
                                       const datosProfesionales::DatosPersona& datos)
{
    copiar(registradas().arquitectoEnCertificados, conexion, codigo, datos);
}

void ActualizarDatosCliente_DatosB4(platform::db::Connection& conexion, qint32 codigo,
                                    const datosProfesionales::DatosPersona& cliente)
{
    copiar(registradas().clienteEnCertificados, conexion, codigo, cliente);
}

} // namespace copiasEnImpresos
