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
