#pragma once

#include "base/persona.h"
#include "projects/datosProyectos.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// One architect of a project as its list holds it: who it is, the number stored with the project,
// the share, whether it is an author, whether it belongs to the practice's company (the tick) and
// whether it is that company itself.
struct ArquitectoLista
{
    ReferenciaPersona persona;
    QString nombre;
    QString numCol;
    datosProyectos::Participacion porcentaje;
    bool esAutor = false;
    bool perteneceSociedad = false;
    bool esPropiaSociedad = false;
    // For an architect the window could not load (gone, or no longer an architect), its link row as
    // stored: the row shows a marker for a name and is written back as stored while it is unchanged.
    std::optional<datosProyectos::ArquitectoProyecto> guardado = {};

    qint32 codigo() const { return persona.codigo; }
    // The link to store: as it was stored while the row of an architect not loaded is unchanged,
    // else from the row.
    datosProyectos::ArquitectoProyecto enlace() const;
    friend bool operator==(const ArquitectoLista&, const ArquitectoLista&) = default;
};

// The same architects for the unsaved-changes check: the same people in any order, each with the
// same number (letter case aside), share, authorship and tick. Which row is the own company is not
// compared.
bool mismosArquitectos(const QList<ArquitectoLista>& unos, const QList<ArquitectoLista>& otros);

// The project's architects list: columns name, number, share, author; the tick of the first
// column marks an architect of the practice's company; the practice's own company (one at most)
// is drawn in blue. The rows are the data: what the list shows is drawn from them.
class ModeloArquitectos : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Columna { Nombre = 0, NumCol = 1, Porcentaje = 2, EsAutor = 3 };
    static inline const QColor Azul = QColor(0, 0, 255);

    explicit ModeloArquitectos(QObject* parent = nullptr);
    ~ModeloArquitectos() override;

    const QList<ArquitectoLista>& filas() const { return m_filas; }
    int numeroFilas() const { return int(m_filas.size()); }
    const ArquitectoLista& fila(int posicion) const { return m_filas.at(posicion); }
    // Position of the architect of that code, or -1.
    int posicion(qint32 codigo) const;
    bool contiene(qint32 codigo) const { return posicion(codigo) >= 0; }
    // Position of the own company, or -1.
    int propiaSociedad() const;
    // The architects ticked as members of the practice's company, in list order.
    QList<ArquitectoLista> miembros() const;

    void agregar(const ArquitectoLista& arquitecto);
    // A position outside the list changes nothing.
    void quitar(int posicion);
    void marcar(int posicion, bool perteneceSociedad);
    void establecerPorcentaje(int posicion, const datosProyectos::Participacion& porcentaje);
    // Authors are exactly the architects whose codes are given.
    void establecerAutores(const QList<qint32>& autores);
    // The row becomes the practice's own company: the only one, unticked and without share.
    void establecerPropiaSociedad(int posicion);
    // The row becomes an ordinary architect with that share.
    void establecerOrdinario(int posicion, const datosProyectos::Participacion& porcentaje);

    // Shares the participation equally among the rows that are not the own company; the last of
    // them takes what the rounding leaves, so that they always total 100. Overwrites typed shares.
    void calcularPorcentajesParticipacion();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick set by the user: the row's membership, then casillaCambiada.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The column widths in twips.
    static int anchoTwips(int columna);

signals:
    // The user ticked or unticked a row (never emitted for changes made by the program).
    void casillaCambiada(int posicion);

private:
    void filaCambiada(int posicion);

    QList<ArquitectoLista> m_filas;
};
