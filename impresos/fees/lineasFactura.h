#pragma once

#include "base/importe.h"
#include "base/valoresGuardados.h"

#include <QList>
#include <QString>

#include <optional>

// One fee line: its concept and its amount (empty for a stored line whose amount is Null, or
// whose stored amount is no amount: that one is kept as stored in guardado, shown as its text and
// written back unchanged until the line is edited).
struct LineaFactura
{
    QString concepto;
    std::optional<Importe> importe;
    std::optional<ValorGuardado> guardado = std::nullopt;

    // The amount as the list shows it: "#,##0.00", the stored text of one kept as stored, or empty.
    QString textoImporte() const;

    friend bool operator==(const LineaFactura&, const LineaFactura&) = default;
};

// The fee lines of an invoice in their order: what its list shows and its history row stores.
// Amounts are exact cents, so the fee total is the exact sum of what the lines show. A change
// names its row; a row that is not there changes nothing.
class LineasFactura
{
public:
    LineasFactura() = default;
    LineasFactura(QList<LineaFactura> lineas)
        : m_lineas(std::move(lineas))
    { }

    const QList<LineaFactura>& lineas() const { return m_lineas; }
    int cuenta() const { return int(m_lineas.size()); }
    bool vacia() const { return m_lineas.isEmpty(); }
    bool contiene(int fila) const { return fila >= 0 && fila < cuenta(); }
    // The line of a row that is there.
    const LineaFactura& linea(int fila) const { return m_lineas.at(fila); }
    QList<LineaFactura>::const_iterator begin() const { return m_lineas.cbegin(); }
    QList<LineaFactura>::const_iterator end() const { return m_lineas.cend(); }

    void anadir(const LineaFactura& linea);
    // False, with nothing changed, when the row is not there.
    bool modificar(int fila, const LineaFactura& linea);
    bool quitar(int fila);

    // The lines as they would be after the change, this left as it is.
    LineasFactura conAnadida(const LineaFactura& linea) const;
    LineasFactura conModificada(int fila, const LineaFactura& linea) const;
    LineasFactura sinFila(int fila) const;

    // The fee total: the sum of the amounts, a line without amount adding nothing (0,00 for no
    // lines). nullopt when the sum passes what an amount can hold.
    std::optional<Importe> total() const;

    // What keeps a line from being printed: its concept blank, or its amount empty (an amount kept
    // as stored is not empty: the print refuses it as no number).
    enum class Falta { Concepto, Importe };
    struct Incompleta
    {
        int fila;
        Falta falta;

        friend bool operator==(const Incompleta&, const Incompleta&) = default;
    };
    // The first line, in order, that lacks something (its concept before its amount); nullopt when
    // every line is complete.
    std::optional<Incompleta> primeraIncompleta() const;

    // The lines compare as the closing question compares them: as a multiset of concept in
    // capitals and amount, so that the order aside an edited concept or amount is a change, and two
    // lines of one concept compare by their own amounts.
    static bool mismas(const LineasFactura& unas, const LineasFactura& otras);

    friend bool operator==(const LineasFactura&, const LineasFactura&) = default;

private:
    QList<LineaFactura> m_lineas;
};
