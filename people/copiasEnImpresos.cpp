/*
 * Forwards an edited person to the functions that rewrite its copies in stored invoices and
 * certificates. Each update function picks one member of Copias and calls it through copiar, on
 * the caller's connection, so an exception from the copy reaches the caller's save.
 */
#include "people/copiasEnImpresos.h"

#include <utility>

namespace copiasEnImpresos {

namespace {

void copiar(const CopiaPersona& copia, platform::db::Connection& conexion, qint32 codigo,
            const datosProfesionales::DatosPersona& datos)
{
    // Calling an empty std::function throws std::bad_function_call, so a copy that was not set is
    // skipped.
    if (copia)
        copia(conexion, codigo, datos);
}

} // namespace

void registrar(PartesSesion& partes, Copias copias)
{
    // The key and the type Copias must match those in requeridas.
    partes.proveer(QStringLiteral("copiasEnImpresos"), std::move(copias));
}

PartesSesion::Requerida<Copias> requeridas(PartesSesion& partes)
{
    return partes.requerir<Copias>(QStringLiteral("copiasEnImpresos"));
}

void ActualizarDatosArquitecto_DatosB1B3B4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                           const datosProfesionales::DatosPersona& datos)
{
    copiar(copias.arquitectoEnFacturas, conexion, codigo, datos);
}

void ActualizarDatosArquitecto_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                       const datosProfesionales::DatosPersona& datos)
{
    copiar(copias.arquitectoEnCertificados, conexion, codigo, datos);
}

void ActualizarDatosCliente_DatosB4(const Copias& copias, platform::db::Connection& conexion, qint32 codigo,
                                    const datosProfesionales::DatosPersona& cliente)
{
    copiar(copias.clienteEnCertificados, conexion, codigo, cliente);
}

} // namespace copiasEnImpresos
