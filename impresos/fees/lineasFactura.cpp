/*
 * Keeps the lines of an invoice, edits them by row, totals them and compares two sets of them. The
 * methods that return a new LineasFactura apply the change to a copy, so a caller can total the
 * outcome before making the real change. For the comparison each line becomes a text key, and
 * sorting the keys takes the order out of it.
 */
#include "impresos/fees/lineasFactura.h"

#include <QStringList>

#include <algorithm>

namespace {

// A line as the change check compares it: the concept in capitals and the amount together.
QString clave(const LineaFactura& linea)
{
    // "Visado" at 12,50 gives VISADO, tab, 1250, tab. An empty amount adds no digits, so it
    // differs from an amount of zero, which adds "0".
    return linea.concepto.toUpper() + u'\t' + (linea.importe ? QString::number(linea.importe->centimos()) : QString())
        + u'\t' + (linea.guardado ? linea.guardado->texto() : QString());
}

QStringList claves(const LineasFactura& lineas)
{
    QStringList resultado;
    for (const LineaFactura& linea : lineas)
        resultado.append(clave(linea));
    std::sort(resultado.begin(), resultado.end());
    return resultado;
}

} // namespace

QString LineaFactura::textoImporte() const
{
    // The stored text wins over importe, so a line kept as stored is shown by that text.
    if (guardado)
        return guardado->texto();
    return importe ? importe->formatear() : QString();
}

void LineasFactura::anadir(const LineaFactura& linea)
{
    m_lineas.append(linea);
}

bool LineasFactura::modificar(int fila, const LineaFactura& linea)
{
    if (!contiene(fila))
        return false;
    m_lineas[fila] = linea;
    return true;
}

bool LineasFactura::quitar(int fila)
{
    if (!contiene(fila))
        return false;
    m_lineas.removeAt(fila);
    return true;
}

LineasFactura LineasFactura::conAnadida(const LineaFactura& linea) const
{
    LineasFactura nuevas = *this;
    nuevas.anadir(linea);
    return nuevas;
}

LineasFactura LineasFactura::conModificada(int fila, const LineaFactura& linea) const
{
    LineasFactura nuevas = *this;
    // modificar ignores a row that is not there, so the copy then comes back equal to this one.
    nuevas.modificar(fila, linea);
    return nuevas;
}

LineasFactura LineasFactura::sinFila(int fila) const
{
    LineasFactura nuevas = *this;
    nuevas.quitar(fila);
    return nuevas;
}

std::optional<Importe> LineasFactura::total() const
{
    // Every amount lies within the limit, so one step past it is still far from overflowing.
    Importe suma;
    for (const LineaFactura& linea : m_lineas) {
        suma += linea.importe.value_or(Importe());
        // Tested after each line and in both signs, so the first partial sum beyond the limit ends
        // the count.
        if (suma > Importe::deCentimos(Importe::MaximoCentimos) || suma < Importe::deCentimos(-Importe::MaximoCentimos))
            return std::nullopt;
    }
    return suma;
}

std::optional<LineasFactura::Incompleta> LineasFactura::primeraIncompleta() const
{
    for (int fila = 0; fila < cuenta(); ++fila) {
        const LineaFactura& actual = m_lineas.at(fila);
        // Trimmed first, so a concept made only of spaces counts as blank.
        if (actual.concepto.trimmed().isEmpty())
            return Incompleta {fila, Falta::Concepto};
        if (!actual.importe && !actual.guardado)
            return Incompleta {fila, Falta::Importe};
    }
    return std::nullopt;
}

bool LineasFactura::mismas(const LineasFactura& unas, const LineasFactura& otras)
{
    return claves(unas) == claves(otras);
}
