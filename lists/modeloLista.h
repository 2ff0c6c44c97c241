#pragma once

#include "shell/busquedas.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One row of a list view: its key ("K" followed by the record's code), the texts of its columns
// from left to right, its tick and its colour (an invalid colour is the list's normal one).
struct FilaLista
{
    FilaLista() = default;
    FilaLista(QString clave, QStringList textos, bool marcada = false)
        : clave(std::move(clave))
        , textos(std::move(textos))
        , marcada(marcada)
    { }

    QString clave;
    QStringList textos;
    bool marcada = false;
    QColor color;

    // The record's code: the key without its first character.
    QString codigo() const { return clave.mid(1); }
    // The text of a column; empty for a column the row does not have.
    QString texto(int columna) const
    {
        return columna >= 0 && columna < textos.size() ? textos.at(columna) : QString();
    }
};

// A column header and its width in twips (1/1440 inch).
struct Columna
{
    QString titulo;
    int anchoTwips = 1440;
};

// The rows of a list view, as the list windows and the windows with lists of people show them:
// keyed rows of texts with optional check boxes and colours, sorted on a header click by the
// clicked column's text. Built for lists of 100,000 rows: rows are added in bulk and sorted on
// precomputed collation keys.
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
    void agregarFilas(std::vector<FilaLista> filas);
    void agregarFila(FilaLista fila);
    // Removes the row at that position; a position outside the list changes nothing.
    void quitarFila(int posicion);

    int numeroFilas() const { return int(m_filas.size()); }
    const FilaLista& fila(int posicion) const { return m_filas.at(size_t(posicion)); }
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

    std::vector<FilaLista> m_filas;
    QList<Columna> m_columnas;
    bool m_casillas = false;
    bool m_ordenada = false;
    int m_columnaOrden = 0;
    Qt::SortOrder m_direccion = Qt::AscendingOrder;
};
