#include "lists/modeloLista.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

// The list views sort their texts in Spanish order, without regard to case, and digits as
// characters ("10" before "9"), so numbers and dates sort as the texts they show.
QCollator cotejo()
{
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    return collator;
}

} // namespace

ModeloLista::ModeloLista(QObject* parent)
    : QAbstractTableModel(parent)
{ }

ModeloLista::~ModeloLista() = default;

void ModeloLista::establecerColumnas(const QList<Columna>& columnas)
{
    beginResetModel();
    m_columnas = columnas;
    endResetModel();
}

void ModeloLista::establecerCasillas(bool casillas)
{
    if (m_casillas == casillas)
        return;
    m_casillas = casillas;
    if (!m_filas.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ModeloLista::vaciar()
{
    if (m_filas.empty())
        return;
    beginResetModel();
    m_filas.clear();
    endResetModel();
}

void ModeloLista::agregarFilas(std::vector<FilaLista> filas)
{
    if (filas.empty())
        return;
    if (m_ordenada) {
        // A list that is sorted shows the new rows in their places: one reset is far cheaper than
        // inserting 100,000 rows one by one.
        beginResetModel();
        m_filas.reserve(m_filas.size() + filas.size());
        std::move(filas.begin(), filas.end(), std::back_inserter(m_filas));
        ordenarFilas();
        endResetModel();
        return;
    }
    const int primera = rowCount();
    beginInsertRows(QModelIndex(), primera, primera + int(filas.size()) - 1);
    if (m_filas.empty()) {
        m_filas = std::move(filas);
    } else {
        m_filas.reserve(m_filas.size() + filas.size());
        std::move(filas.begin(), filas.end(), std::back_inserter(m_filas));
    }
    endInsertRows();
}

void ModeloLista::agregarFila(FilaLista fila)
{
    const int posicion = m_ordenada ? posicionOrdenada(fila) : rowCount();
    beginInsertRows(QModelIndex(), posicion, posicion);
    m_filas.insert(m_filas.begin() + posicion, std::move(fila));
    endInsertRows();
}

void ModeloLista::quitarFila(int posicion)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), posicion, posicion);
    m_filas.erase(m_filas.begin() + posicion);
    endRemoveRows();
}

int ModeloLista::posicion(const QString& clave) const
{
    for (size_t i = 0; i < m_filas.size(); ++i) {
        if (m_filas[i].clave.compare(clave, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QList<FilaLista> ModeloLista::filasMarcadas() const
{
    QList<FilaLista> marcadas;
    for (const FilaLista& fila : m_filas) {
        if (fila.marcada)
            marcadas.append(fila);
    }
    return marcadas;
}

void ModeloLista::marcar(int posicion, bool marcada)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    m_filas[size_t(posicion)].marcada = marcada;
    const QModelIndex celda = index(posicion, 0);
    emit dataChanged(celda, celda, {Qt::CheckStateRole});
}

void ModeloLista::establecerTexto(int posicion, int columna, const QString& texto)
{
    if (posicion < 0 || posicion >= rowCount() || columna < 0)
        return;
    QStringList& textos = m_filas[size_t(posicion)].textos;
    while (textos.size() <= columna)
        textos.append(QString());
    textos[columna] = texto;
    const QModelIndex celda = index(posicion, columna);
    emit dataChanged(celda, celda, {Qt::DisplayRole});
}

void ModeloLista::establecerColor(int posicion, const QColor& color)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    m_filas[size_t(posicion)].color = color;
    emit dataChanged(index(posicion, 0), index(posicion, std::max(0, columnCount() - 1)), {Qt::ForegroundRole});
}

void ModeloLista::ordenarPorClic(int columna)
{
    sort(columna, m_direccion == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ModeloLista::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloLista::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloLista::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FilaLista& fila = m_filas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return fila.texto(index.column());
    case Qt::CheckStateRole:
        if (m_casillas && index.column() == 0)
            return fila.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return fila.color.isValid() ? QVariant(fila.color) : QVariant();
    case RolClave:
        return fila.clave;
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columnas.at(section).titulo;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags resultado = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_casillas && index.column() == 0)
        resultado |= Qt::ItemIsUserCheckable;
    return resultado;
}

bool ModeloLista::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_casillas || index.column() != 0)
        return false;
    marcar(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void ModeloLista::sort(int column, Qt::SortOrder order)
{
    if (column < 0)
        return;
    m_ordenada = true;
    m_columnaOrden = column;
    m_direccion = order;
    if (m_filas.size() < 2)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> orden = ordenarFilas();
    // The view's current row and selection follow their rows to the new places.
    std::vector<int> nuevaPosicion(orden.size());
    for (size_t i = 0; i < orden.size(); ++i)
        nuevaPosicion[size_t(orden[i])] = int(i);
    const QModelIndexList anteriores = persistentIndexList();
    QModelIndexList nuevos;
    nuevos.reserve(anteriores.size());
    for (const QModelIndex& anterior : anteriores)
        nuevos.append(index(nuevaPosicion[size_t(anterior.row())], anterior.column()));
    changePersistentIndexList(anteriores, nuevos);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<int> ModeloLista::ordenarFilas()
{
    // One collation key per row makes each comparison a byte compare: sorting 100,000 rows
    // through the collator itself would cost a few million full comparisons.
    const QCollator collator = cotejo();
    std::vector<QCollatorSortKey> llaves;
    llaves.reserve(m_filas.size());
    for (const FilaLista& fila : m_filas)
        llaves.push_back(collator.sortKey(fila.texto(m_columnaOrden)));
    std::vector<int> orden(m_filas.size());
    std::iota(orden.begin(), orden.end(), 0);
    const bool ascendente = m_direccion == Qt::AscendingOrder;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int comparacion = llaves[size_t(a)].compare(llaves[size_t(b)]);
        return ascendente ? comparacion < 0 : comparacion > 0;
    });
    std::vector<FilaLista> ordenadas;
    ordenadas.reserve(m_filas.size());
    for (const int i : orden)
        ordenadas.push_back(std::move(m_filas[size_t(i)]));
    m_filas = std::move(ordenadas);
    return orden;
}

int ModeloLista::posicionOrdenada(const FilaLista& fila) const
{
    const QCollator collator = cotejo();
    const QString texto = fila.texto(m_columnaOrden);
    const bool ascendente = m_direccion == Qt::AscendingOrder;
    const auto despues
        = std::upper_bound(m_filas.begin(), m_filas.end(), texto, [&](const QString& t, const FilaLista& f) {
              const int comparacion = collator.compare(t, f.texto(m_columnaOrden));
              return ascendente ? comparacion < 0 : comparacion > 0;
          });
    return int(despues - m_filas.begin());
}
