#include "lists/modeloLista.h"

#include "lists/rangosCotejo.h"

#include <algorithm>
#include <numeric>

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
    if (!m_filas.vacia())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ModeloLista::vaciar()
{
    if (m_filas.vacia())
        return;
    beginResetModel();
    m_filas.vaciar();
    endResetModel();
}

void ModeloLista::agregarFilas(FilasLista filas)
{
    if (filas.vacia())
        return;
    if (m_ordenada) {
        // A list that is sorted shows the new rows in their places: one reset is far cheaper than
        // inserting 100,000 rows one by one.
        beginResetModel();
        m_filas.anexar(filas);
        ordenarFilas();
        endResetModel();
        return;
    }
    const int primera = rowCount();
    beginInsertRows(QModelIndex(), primera, primera + filas.numero() - 1);
    if (m_filas.vacia())
        m_filas = std::move(filas);
    else
        m_filas.anexar(filas);
    endInsertRows();
}

void ModeloLista::agregarFilas(const std::vector<FilaLista>& filas)
{
    FilasLista compactas;
    for (const FilaLista& fila : filas)
        compactas.agregar(fila);
    agregarFilas(std::move(compactas));
}

void ModeloLista::agregarFila(FilaLista fila)
{
    const int posicion = m_ordenada ? posicionOrdenada(fila) : rowCount();
    beginInsertRows(QModelIndex(), posicion, posicion);
    m_filas.insertar(posicion, fila);
    endInsertRows();
}

void ModeloLista::quitarFila(int posicion)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), posicion, posicion);
    m_filas.quitar(posicion);
    endRemoveRows();
}

FilaLista ModeloLista::fila(int posicion) const
{
    return m_filas.fila(posicion);
}

int ModeloLista::posicion(const QString& clave) const
{
    for (int i = 0; i < m_filas.numero(); ++i) {
        if (m_filas.clave(i).compare(clave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<FilaLista> ModeloLista::filasMarcadas() const
{
    QList<FilaLista> marcadas;
    for (int i = 0; i < m_filas.numero(); ++i) {
        if (m_filas.marcada(i))
            marcadas.append(m_filas.fila(i));
    }
    return marcadas;
}

void ModeloLista::marcar(int posicion, bool marcada)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    m_filas.marcar(posicion, marcada);
    const QModelIndex celda = index(posicion, 0);
    emit dataChanged(celda, celda, {Qt::CheckStateRole});
}

void ModeloLista::establecerTexto(int posicion, int columna, const QString& texto)
{
    if (posicion < 0 || posicion >= rowCount() || columna < 0)
        return;
    m_filas.establecerTexto(posicion, columna, texto);
    const QModelIndex celda = index(posicion, columna);
    emit dataChanged(celda, celda, {Qt::DisplayRole});
}

void ModeloLista::establecerColor(int posicion, const QColor& color)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    m_filas.colorear(posicion, color);
    emit dataChanged(index(posicion, 0), index(posicion, std::max(0, columnCount() - 1)), {Qt::ForegroundRole});
}

void ModeloLista::ordenarPorClic(int columna)
{
    sort(columna, m_direccion == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ModeloLista::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_filas.numero();
}

int ModeloLista::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloLista::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int fila = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_filas.texto(fila, index.column());
    case Qt::CheckStateRole:
        if (m_casillas && index.column() == 0)
            return m_filas.marcada(fila) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return m_filas.color(fila).isValid() ? QVariant(m_filas.color(fila)) : QVariant();
    case RolClave:
        return m_filas.clave(fila);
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
    if (m_filas.numero() < 2)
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
    // A stable counting sort on the ranks: rows that collate equal keep their order, in either
    // direction.
    const Rangos rangos = rangosDeCotejo(m_filas, m_columnaOrden);
    const bool ascendente = m_direccion == Qt::AscendingOrder;
    std::vector<int> siguiente(size_t(rangos.numero) + 1, 0);
    const auto casilla = [&](int fila) {
        const int rango = rangos.deFila[size_t(fila)];
        return size_t(ascendente ? rango : rangos.numero - 1 - rango);
    };
    for (int fila = 0; fila < m_filas.numero(); ++fila)
        ++siguiente[casilla(fila) + 1];
    std::partial_sum(siguiente.begin(), siguiente.end(), siguiente.begin());
    std::vector<int> orden(size_t(m_filas.numero()));
    for (int fila = 0; fila < m_filas.numero(); ++fila)
        orden[size_t(siguiente[casilla(fila)]++)] = fila;
    m_filas.reordenar(orden);
    return orden;
}

int ModeloLista::posicionOrdenada(const FilaLista& fila) const
{
    const CotejoListas cotejo;
    const QString texto = fila.texto(m_columnaOrden);
    const bool ascendente = m_direccion == Qt::AscendingOrder;
    // The first position whose row sorts after the new one.
    int desde = 0;
    int hasta = m_filas.numero();
    while (desde < hasta) {
        const int medio = desde + (hasta - desde) / 2;
        const int comparacion = cotejo.comparar(texto, m_filas.texto(medio, m_columnaOrden));
        if (ascendente ? comparacion < 0 : comparacion > 0)
            hasta = medio;
        else
            desde = medio + 1;
    }
    return desde;
}
