/*
 * Sets, finds and writes back the values kept by column; a column without an entry has nothing
 * kept.
 */
#include "base/valoresGuardados.h"

void ValoresGuardados::poner(const QString& columna, std::optional<ValorGuardado> valor)
{
    if (valor)
        conservar(columna, std::move(*valor));
    else
        soltar(columna);
}

std::optional<ValorGuardado> ValoresGuardados::de(const QString& columna) const
{
    const auto valor = m_valores.constFind(columna);
    // A copy, so it outlives a later soltar() or vaciar().
    return valor == m_valores.cend() ? std::nullopt : std::optional<ValorGuardado>(*valor);
}

QVariant ValoresGuardados::paraGuardar(const QString& columna, QVariant valor) const
{
    return valoresGuardados::paraGuardar(de(columna), std::move(valor));
}
