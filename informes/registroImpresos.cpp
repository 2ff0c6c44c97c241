/*
 * Keeps the data of each report code in a hash and passes the filled registry through the
 * session's parts, where providing and requesting meet under one shared name.
 */
#include "informes/registroImpresos.h"

#include <utility>

namespace {

const QString Nombre = QStringLiteral("registroImpresos");

} // namespace

void RegistroImpresos::proveer(PartesSesion& partes, RegistroImpresos registro)
{
    partes.proveer(Nombre, std::move(registro));
}

PartesSesion::Requerida<RegistroImpresos> RegistroImpresos::requerido(PartesSesion& partes)
{
    return partes.requerir<RegistroImpresos>(Nombre);
}

void RegistroImpresos::registrar(const QString& codigo, DatosDeInforme datos)
{
    m_datos.insert(codigo, std::move(datos));
}

const RegistroImpresos::DatosDeInforme* RegistroImpresos::buscar(const QString& codigo) const
{
    const auto hallado = m_datos.constFind(codigo);
    // The pointer refers into the hash, so a later registrar may invalidate it.
    return hallado == m_datos.cend() ? nullptr : &*hallado;
}
