#include "informes/registroImpresos.h"

#include <utility>

void RegistroImpresos::registrar(const QString& codigo, registroImpresos::DatosDeInforme datos)
{
    m_datos.insert(codigo, std::move(datos));
}

const registroImpresos::DatosDeInforme* RegistroImpresos::buscar(const QString& codigo) const
{
    const auto hallado = m_datos.constFind(codigo);
    return hallado == m_datos.cend() ? nullptr : &*hallado;
}

namespace registroImpresos {

namespace {

const QString Nombre = QStringLiteral("registroImpresos");

} // namespace

void proveer(PartesSesion& partes, RegistroImpresos registro)
{
    partes.proveer(Nombre, std::move(registro));
}

PartesSesion::Requerida<RegistroImpresos> requerido(PartesSesion& partes)
{
    return partes.requerir<RegistroImpresos>(Nombre);
}

} // namespace registroImpresos
