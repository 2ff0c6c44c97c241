/*
 * Holds the reference costs as a flat table of texts and keeps them sorted while they change. sort
 * remembers its column and direction, and anadir and reemplazar apply them again through
 * ordenarSiHaceFalta, so a row may move right after being added or changed. Deletion needs no new
 * sort, as the remaining rows keep their order.
 */
#include "settings/modeloCostes.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const Encabezados[ModeloCostes::numeroColumnas] = {"Código", "Tipo", "Descripción", "Ct", "Cc"};

// The text a column shows.
const QString& texto(const CosteListado& fila, int columna)
{
    switch (columna) {
    case 0:
        return fila.codigo;
    case 1:
        return fila.tipo;
    case 2:
        return fila.descripcion;
    case 3:
        return fila.ct.texto;
    default:
        return fila.cc.texto;
    }
}

} // namespace

ModeloCostes::ModeloCostes(QObject* parent)
    : QAbstractTableModel(parent)
{ }

int ModeloCostes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloCostes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : numeroColumnas;
}

QVariant ModeloCostes::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return texto(m_filas.at(index.row()), index.column());
}

QVariant ModeloCostes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= numeroColumnas)
        return {};
    return QString::fromUtf8(Encabezados[section]);
}

void ModeloCostes::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= numeroColumnas)
        return;
    m_columnaOrden = column;
    m_orden = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> orden(m_filas.size());
    std::iota(orden.begin(), orden.end(), 0);
    // Compares the shown texts without regard to case, the figures included. Ties keep their
    // previous order in both directions, because descending tests for greater and does not reverse
    // the ascending result.
    std::stable_sort(orden.begin(), orden.end(), [this, column, order](int a, int b) {
        const int comparacion = texto(m_filas.at(a), column).compare(texto(m_filas.at(b), column), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? comparacion < 0 : comparacion > 0;
    });
    QList<CosteListado> ordenadas;
    std::vector<int> nuevaPosicion(m_filas.size());
    for (std::size_t i = 0; i < orden.size(); ++i) {
        ordenadas.append(m_filas.at(orden[i]));
        // Inverts the permutation. Rows B, C, A sort with orden 2, 0, 1, so nuevaPosicion becomes
        // 1, 2, 0: B moves from row 0 to row 1.
        nuevaPosicion[std::size_t(orden[i])] = int(i);
    }
    m_filas = ordenadas;
    // Read after layoutAboutToBeChanged, when views have stored their selection as persistent
    // indexes; remapping these keeps the same cost selected after the sort.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    for (const QModelIndex& indice : antes)
        despues.append(index(nuevaPosicion[std::size_t(indice.row())], indice.column()));
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Returns the first row with the code, ignoring case, or -1, which reemplazar and eliminar ignore.
int ModeloCostes::buscar(const QString& codigo) const
{
    for (qsizetype i = 0; i < m_filas.size(); ++i) {
        if (m_filas.at(i).codigo.compare(codigo, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void ModeloCostes::anadir(const CosteListado& fila)
{
    const int posicion = int(m_filas.size());
    beginInsertRows({}, posicion, posicion);
    m_filas.append(fila);
    endInsertRows();
    ordenarSiHaceFalta();
}

void ModeloCostes::reemplazar(int row, const CosteListado& fila)
{
    if (row < 0 || row >= m_filas.size())
        return;
    m_filas[row] = fila;
    emit dataChanged(index(row, 0), index(row, numeroColumnas - 1));
    ordenarSiHaceFalta();
}

void ModeloCostes::eliminar(int row)
{
    if (row < 0 || row >= m_filas.size())
        return;
    beginRemoveRows({}, row, row);
    m_filas.removeAt(row);
    endRemoveRows();
}

void ModeloCostes::ordenarSiHaceFalta()
{
    // A negative column means that no sort has been asked for, and rows stay in the order they
    // were added.
    if (m_columnaOrden >= 0)
        sort(m_columnaOrden, m_orden);
}
