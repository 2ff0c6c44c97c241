#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

// A coefficient of a listed cost: its number (none for a cost stored without one) and its text as
// the list shows it: the number's plain form for a row read from the table, the box's trimmed text
// for a row the reference-cost dialog wrote.
struct CoeficienteCoste
{
    std::optional<double> numero;
    QString texto;
};

// A row of the reference-cost list.
struct CosteListado
{
    QString codigo;
    QString tipo;
    QString descripcion;
    CoeficienteCoste ct;
    CoeficienteCoste cc;
};

// The rows of the reference-cost list: code, type, description, Ct and Cc. Once sorted, the list
// keeps its order as rows are added or rewritten; every column sorts by the text it shows, without
// regard to case, so codes and numbers sort as text (10.1 before 2.4).
class ModeloCostes : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int numeroColumnas = 5;

    explicit ModeloCostes(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const CosteListado& fila(int row) const { return m_filas.at(row); }
    // The row that holds this code (compared without regard to case), or -1.
    int buscar(const QString& codigo) const;
    void anadir(const CosteListado& fila);
    void reemplazar(int row, const CosteListado& fila);
    void eliminar(int row);

private:
    void ordenarSiHaceFalta();

    QList<CosteListado> m_filas;
    int m_columnaOrden = -1;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
};
