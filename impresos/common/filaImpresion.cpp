/*
 * Keeps a print row as a list of column and value pairs; writing and reading share one linear
 * search that ignores case, so names differing only in case share one entry.
 */
#include "impresos/common/filaImpresion.h"

#include <algorithm>

namespace {

template<typename Lista> auto buscar(Lista& columnas, const QString& columna)
{
    return std::find_if(columnas.begin(), columnas.end(),
                        [&columna](const auto& par) { return par.first.compare(columna, Qt::CaseInsensitive) == 0; });
}

} // namespace

void FilaImpresion::escribir(const QString& columna, const QVariant& valor)
{
    // After a write of PRYNOM, writing prynom replaces the value but keeps the first spelling and
    // position.
    const auto existente = buscar(m_columnas, columna);
    if (existente != m_columnas.end())
        existente->second = valor;
    else
        m_columnas.append({columna, valor});
}

bool FilaImpresion::contiene(const QString& columna) const
{
    return buscar(m_columnas, columna) != m_columnas.cend();
}

QVariant FilaImpresion::valor(const QString& columna) const
{
    const auto existente = buscar(m_columnas, columna);
    return existente != m_columnas.cend() ? existente->second : QVariant();
}
