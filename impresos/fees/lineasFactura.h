#pragma once

#include "base/importe.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

// One fee line: its concept and its amount (empty for a stored line whose amount is Null).
struct LineaFactura
{
    QString concepto;
    std::optional<Importe> importe;

    friend bool operator==(const LineaFactura&, const LineaFactura&) = default;
};

// The fee lines of an invoice in their order, as the fee list shows them: the concept, and the
// amount "#,##0.00" right-aligned. The lines live here while the invoice is open; the list only
// shows them. Writing a cell (setData) reads an amount's text once: blank gives no amount.
class ModeloLineasFactura : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Columna { ColumnaConcepto, ColumnaImporte };

    using QAbstractTableModel::QAbstractTableModel;

    const QList<LineaFactura>& lineas() const { return m_lineas; }
    const LineaFactura& linea(int fila) const { return m_lineas.at(fila); }
    void establecer(const QList<LineaFactura>& lineas);
    void anadir(const LineaFactura& linea);
    void reemplazar(int fila, const LineaFactura& linea);
    void quitar(int fila);
    // The sum of the amounts; a line without amount adds nothing.
    static Importe total(const QList<LineaFactura>& lineas);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    QList<LineaFactura> m_lineas;
};
