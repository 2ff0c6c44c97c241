/*
 * Builds figures from their text, so de formats its number first and the number kept is the one
 * read back from that text.
 */
#include "impresos/a3/cifra.h"

#include "base/formatoNumeros.h"

namespace calculoA3 {

Cifra::Cifra(const QString& texto)
    : m_texto(texto)
    , m_numero(formatoNumeros::leer(texto))
{ }

Cifra Cifra::de(double numero, int decimales)
{
    return Cifra(formatoNumeros::formatear(numero, decimales));
}

bool Cifra::vacia() const
{
    return m_texto.trimmed().isEmpty();
}

Cifra Cifra::conFormato(int decimales) const
{
    return m_numero ? de(*m_numero, decimales) : *this;
}

} // namespace calculoA3
