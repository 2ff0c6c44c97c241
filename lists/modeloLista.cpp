/*
 * Feeds a list window's rows to a Qt view, which reads cells through index and data and changes
 * check boxes through setData. Rows are held in m_filas in display order, and every change to
 * their number or places is wrapped in the matching begin/end or layout signals so that the view
 * stays in step. Sorting works on ranks cached per column in m_rangos and looked up by stored row,
 * so whatever adds rows must clear them first. Once sort has run with a valid column, m_ordenada
 * stays set, and both ways of adding rows place new ones by the current column and direction.
 */
#include "lists/modeloLista.h"

#include "lists/cotejoListas.h"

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
    // Rows already shown keep the columns they were read with.
    if (m_filas.vacia())
        m_filas = FilasLista(int(columnas.size()));
    olvidarRangos();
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

// Empties the rows but keeps the sort column and direction, so rows added later still come in
// sorted. The new store takes the width of the current columns, which may have been set while
// older rows were shown.
void ModeloLista::vaciar()
{
    if (m_filas.vacia())
        return;
    beginResetModel();
    m_filas = FilasLista(int(m_columnas.size()));
    olvidarRangos();
    endResetModel();
}

void ModeloLista::agregarFilas(FilasLista filas)
{
    if (filas.vacia())
        return;
    // Ranks are dense and indexed by stored row: a new row has no entry, and a new text in the
    // middle would shift the ranks after it.
    olvidarRangos();
    // Rows of another width (written for other columns) join one by one.
    if (!m_filas.vacia() && filas.columnas() != m_filas.columnas()) {
        // This cannot recurse again: the row-by-row overload rebuilds the rows with the width of
        // m_filas, so the widths match on the way back.
        agregarFilas(filas.todas());
        return;
    }
    if (m_ordenada) {
        // A list that is sorted shows the new rows in their places: one reset is far cheaper than
        // inserting 100,000 rows one by one.
        beginResetModel();
        m_filas.anexar(filas);
        // The returned order is not needed here, as a model reset already makes the view drop its
        // indexes.
        ordenarFilas();
        endResetModel();
        return;
    }
    const int primera = rowCount();
    // The last row is inclusive: 3 rows added to 10 are announced as 10 to 12.
    beginInsertRows(QModelIndex(), primera, primera + filas.numero() - 1);
    if (m_filas.vacia())
        m_filas = std::move(filas);
    else
        m_filas.anexar(filas);
    endInsertRows();
}

void ModeloLista::agregarFilas(const std::vector<FilaLista>& filas)
{
    FilasLista compactas(m_filas.vacia() ? int(m_columnas.size()) : m_filas.columnas());
    for (const FilaLista& fila : filas)
        compactas.agregar(fila);
    agregarFilas(std::move(compactas));
}

void ModeloLista::agregarFila(const FilaLista& fila)
{
    // The place is found before the insertion is announced, since beginInsertRows needs it while
    // the rows are still the old ones.
    const int posicion = m_ordenada ? posicionOrdenada(fila) : rowCount();
    olvidarRangos();
    beginInsertRows(QModelIndex(), posicion, posicion);
    m_filas.insertar(posicion, fila);
    endInsertRows();
}

// The cached ranks are kept, as they are looked up by stored row and not by position.
void ModeloLista::quitarFila(int posicion)
{
    if (posicion < 0 || posicion >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), posicion, posicion);
    m_filas.quitar(posicion);
    endRemoveRows();
}

// A linear scan in display order; if a code were repeated, the first row shown would win.
int ModeloLista::posicion(qint64 codigo) const
{
    for (int i = 0; i < m_filas.numero(); ++i) {
        if (m_filas.codigo(i) == codigo)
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

// The direction is shared by all columns and starts as ascending, so the first click sorts
// descending, and a click on another column reverses it too.
void ModeloLista::ordenarPorClic(int columna)
{
    sort(columna, m_direccion == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QModelIndex ModeloLista::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= m_filas.numero() || column >= int(m_columnas.size()))
        return {};
    return createIndex(row, column);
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
    case Qt::ToolTipRole: // a text its column cuts, whole
        return m_filas.texto(fila, index.column());
    case Qt::CheckStateRole:
        if (m_casillas && index.column() == 0)
            return m_filas.marcada(fila) ? Qt::Checked : Qt::Unchecked;
        return {};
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
    // Anything but Checked, a partial check included, clears the mark; marcar emits the change.
    marcar(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void ModeloLista::sort(int column, Qt::SortOrder order)
{
    if (column < 0)
        return;
    // The order is recorded even with fewer than two rows, because rows added later are placed by
    // it.
    m_ordenada = true;
    m_columnaOrden = column;
    m_direccion = order;
    if (m_filas.numero() < 2)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> orden = ordenarFilas();
    // The view's current row and selection follow their rows to the new places.
    std::vector<int> nuevaPosicion(orden.size());
    // Inverts the order: with orden {2, 0, 1}, old row 0 is now at 1, row 1 at 2 and row 2 at 0.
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
    const Rangos& rangosColumna = rangos(m_columnaOrden);
    const bool ascendente = m_direccion == Qt::AscendingOrder;
    std::vector<int> siguiente(size_t(rangosColumna.count) + 1, 0);
    const auto casilla = [&](int fila) {
        // Descending mirrors the rank instead of reversing the result, which would also reverse
        // equal rows: of 3 ranks, rank 0 takes slot 2.
        const int rango = rangosColumna.ofRow[size_t(m_filas.almacenada(fila))];
        return size_t(ascendente ? rango : rangosColumna.count - 1 - rango);
    };
    // Counts go one slot up so that the running sum leaves each rank's first position in its own
    // slot. Ranks 1, 0, 1 count as {0, 1, 2} and sum to {0, 1, 3}: row 1 goes to 0, row 0 to 1 and
    // row 2 to 2.
    for (int fila = 0; fila < m_filas.numero(); ++fila)
        ++siguiente[casilla(fila) + 1];
    std::partial_sum(siguiente.begin(), siguiente.end(), siguiente.begin());
    std::vector<int> orden(size_t(m_filas.numero()));
    for (int fila = 0; fila < m_filas.numero(); ++fila)
        orden[size_t(siguiente[casilla(fila)]++)] = fila;
    m_filas.reordenar(orden);
    return orden;
}

// The reference points into m_rangos and is valid only until olvidarRangos clears it.
const Rangos& ModeloLista::rangos(int columna)
{
    auto hechos = m_rangos.find(columna);
    if (hechos == m_rangos.end())
        hechos = m_rangos.emplace(columna, rangosDeCotejo(m_filas, columna)).first;
    return hechos->second;
}

// A binary search that needs the rows already in the current order. It compares texts with the
// collator, since a row not yet stored has no rank.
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
        // An equal text moves the search right in both directions, so the new row lands after its
        // equals: B into A, B, B, C goes to 3.
        if (ascendente ? comparacion < 0 : comparacion > 0)
            hasta = medio;
        else
            desde = medio + 1;
    }
    return desde;
}
