#pragma once

#include "base/busquedas.h"
#include "lists/filasLista.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A column header and its width in twips (1/1440 inch).
struct Columna
{
    QString titulo;
    int anchoTwips = 1440;
};

// The rows of a list view, as the list windows and the windows with lists of people show them:
// keyed rows of texts with optional check boxes and colours, sorted on a header click by the
// clicked column's text. Built for lists of 100,000 rows: rows are kept compactly, added in bulk
// and sorted on collation keys computed at the click, once per distinct text.
class ModeloLista : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Data role holding a row's key, the one the shared list lookups read.
    static constexpr int RolClave = modFunciones::RolClave;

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
    void agregarFila(FilaLista fila);
    // Removes the row at that position; a position outside the list changes nothing.
    void quitarFila(int posicion);

    int numeroFilas() const { return m_filas.numero(); }
    // A copy of the row at that position, which must be valid.
    FilaLista fila(int posicion) const;
    // 0-based position of the row with that key, keys compared without regard to case; -1 if none.
    int posicion(const QString& clave) const;
    bool contiene(const QString& clave) const { return posicion(clave) >= 0; }
    QList<FilaLista> filasMarcadas() const;

    void marcar(int posicion, bool marcada);
    void establecerTexto(int posicion, int columna, const QString& texto);
    void establecerColor(int posicion, const QColor& color);

    // A click on a column header: that column becomes the sort key, the direction (one for the
    // whole list, ascending before the first click) is reversed and the list stays sorted from
    // then on, also when rows are added.
    void ordenarPorClic(int columna);
    bool ordenada() const { return m_ordenada; }
    int columnaOrden() const { return m_columnaOrden; }
    Qt::SortOrder direccion() const { return m_direccion; }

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
    // Position at which a row keeps the current sort order (after its equals).
    int posicionOrdenada(const FilaLista& fila) const;

    FilasLista m_filas;
    QList<Columna> m_columnas;
    bool m_casillas = false;
    bool m_ordenada = false;
    int m_columnaOrden = 0;
    Qt::SortOrder m_direccion = Qt::AscendingOrder;
};
