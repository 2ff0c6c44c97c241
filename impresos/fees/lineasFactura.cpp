#include "impresos/fees/lineasFactura.h"

void ModeloLineasFactura::establecer(const QList<LineaFactura>& lineas)
{
    beginResetModel();
    m_lineas = lineas;
    endResetModel();
}

void ModeloLineasFactura::anadir(const LineaFactura& linea)
{
    const int fila = int(m_lineas.size());
    beginInsertRows({}, fila, fila);
    m_lineas.append(linea);
    endInsertRows();
}

void ModeloLineasFactura::reemplazar(int fila, const LineaFactura& linea)
{
    m_lineas[fila] = linea;
    emit dataChanged(index(fila, ColumnaConcepto), index(fila, ColumnaImporte));
}

void ModeloLineasFactura::quitar(int fila)
{
    beginRemoveRows({}, fila, fila);
    m_lineas.removeAt(fila);
    endRemoveRows();
}

Importe ModeloLineasFactura::total(const QList<LineaFactura>& lineas)
{
    Importe suma;
    for (const LineaFactura& linea : lineas)
        suma += linea.importe.value_or(Importe());
    return suma;
}

int ModeloLineasFactura::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(m_lineas.size());
}

int ModeloLineasFactura::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2;
}

QVariant ModeloLineasFactura::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    const LineaFactura& linea = m_lineas.at(indice.row());
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        if (indice.column() == ColumnaConcepto)
            return linea.concepto;
        return linea.importe ? linea.importe->formatear() : QString();
    }
    if (rol == Qt::TextAlignmentRole && indice.column() == ColumnaImporte)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool ModeloLineasFactura::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole)
        return false;
    LineaFactura linea = m_lineas.at(indice.row());
    const QString texto = valor.toString();
    if (indice.column() == ColumnaConcepto) {
        linea.concepto = texto;
    } else if (texto.trimmed().isEmpty()) {
        linea.importe.reset();
    } else if (const std::optional<Importe> importe = Importe::leer(texto)) {
        linea.importe = importe;
    } else {
        return false;
    }
    reemplazar(indice.row(), linea);
    return true;
}

QVariant ModeloLineasFactura::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal)
        return {};
    if (rol == Qt::DisplayRole)
        return seccion == ColumnaConcepto ? QStringLiteral("Concepto") : QStringLiteral("Importe");
    if (rol == Qt::TextAlignmentRole && seccion == ColumnaImporte)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
