#pragma once

#include "lists/cotejoListas.h"
#include "lists/filasLista.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <map>
#include <vector>

// A column header and its width in twips (1/1440 inch).
struct Columna
{
    QString titulo;
    int anchoTwips = 1440;
};

// The rows of a list view, as the list windows and the windows with lists of people show them:
// typed rows keyed by their record's code, with optional check boxes, sorted on a header click by
// the clicked column's text. Built for lists of a million rows: rows are kept compactly, added in
// bulk, shown as text only when the view asks, and sorted on ranks computed once per column (at its
// first click) and kept until rows are added.
class ModeloLista : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloLista(QObject* parent = nullptr);
    ~ModeloLista() override;

    void establecerColumnas(const QList<Columna>& columnas);
    const QList<Columna>& columnas() const { return m_columnas; }
    // Check boxes on every row (the first column carries them).
    void establecerCasillas(bool casillas);
    bool casillas() const { return m_casillas; }

    void vaciar();
    // Appends rows; while the list is sorted they take their places in the sort order.
    void agregarFilas(FilasLista filas);
    void agregarFilas(const std::vector<FilaLista>& filas);
    void agregarFila(const FilaLista& fila);
    // Removes the row at that position; a position outside the list changes nothing.
    void quitarFila(int posicion);

    int numeroFilas() const { return m_filas.numero(); }
    // A copy of the row at that position, which must be valid.
    FilaLista fila(int posicion) const { return m_filas.fila(posicion); }
    // 0-based position of the row of that record; -1 if none.
    int posicion(qint64 codigo) const;
    bool contiene(qint64 codigo) const { return posicion(codigo) >= 0; }
    QList<FilaLista> filasMarcadas() const;

    void marcar(int posicion, bool marcada);

    // A click on a column header: that column becomes the sort key, the direction (one for the
    // whole list, ascending before the first click) is reversed and the list stays sorted from
    // then on, also when rows are added.
    void ordenarPorClic(int columna);
    bool ordenada() const { return m_ordenada; }
    Qt::SortOrder direccion() const { return m_direccion; }

    // A cell of the table; none outside it. The view asks for one of every row it lays out, so the
    // bounds are checked here rather than through the virtual counts.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Puts the rows in the current sort order; element i of the result is the earlier position of
    // the row now at i.
    std::vector<int> ordenarFilas();
    // The ranks of a column's values, made at its first sort.
    const Rangos& rangos(int columna);
    // Position at which a row keeps the current sort order (after its equals).
    int posicionOrdenada(const FilaLista& fila) const;
    // New stored rows have no ranks yet.
    void olvidarRangos() { m_rangos.clear(); }

    FilasLista m_filas;
    std::map<int, Rangos> m_rangos;
    QList<Columna> m_columnas;
    bool m_casillas = false;
    bool m_ordenada = false;
    int m_columnaOrden = 0;
    Qt::SortOrder m_direccion = Qt::AscendingOrder;
};
