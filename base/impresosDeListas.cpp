/*
 * Keeps one set of registered callbacks and forwards each query to its own, giving an empty result
 * while that callback is not set.
 */
#include "base/impresosDeListas.h"

#include <utility>

using namespace impresosDeListas;

void ImpresosDeListas::registrar(Registro registro)
{
    m_registro = std::move(registro);
}

std::optional<VentanaImpreso> ImpresosDeListas::ventana(TipoLista tipoLista, TipoImpreso tipoImpreso) const
{
    return m_registro.ventana ? m_registro.ventana(tipoLista, tipoImpreso) : std::nullopt;
}

std::optional<qint16> ImpresosDeListas::codigoEnBlanco(TipoLista tipoLista, TipoImpreso tipoImpreso) const
{
    return m_registro.codigoEnBlanco ? m_registro.codigoEnBlanco(tipoLista, tipoImpreso) : std::nullopt;
}

ImpresionEnBlanco ImpresosDeListas::impresionEnBlanco(qint16 codigo) const
{
    // The result may itself be an empty function, so test it before the call: invoking an empty
    // std::function throws.
    return m_registro.impresionEnBlanco ? m_registro.impresionEnBlanco(codigo) : ImpresionEnBlanco();
}
