/*
 * Builds the widgets that the project screens share and ties those screens to the pick list. The
 * builders hand back a widget owned by the parent passed in and leave its place in a layout and
 * its signals to the caller. Opening a selection packs list type, caption, origin and receiver
 * into one request, while marking works on a pick list that is already open.
 */
#include "projects/controlesProyecto.h"

#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace controlesProyecto {

namespace {

// Serves both soloLectura overloads as a template, because the two box classes share no base class
// that declares setReadOnly.
template<typename Caja> void bloquear(Caja* caja)
{
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    // Base takes the Button colour as it stands at the time of the call.
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    caja->setPalette(paleta);
}

} // namespace

QString clave(qint32 codigo)
{
    return QStringLiteral("K%1").arg(codigo);
}

QToolButton* boton(QWidget* padre, const QString& nombre, const QString& consejo)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* titulo(QWidget* padre, int indice, const QString& texto)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QStringLiteral("lbl_Titulo_%1").arg(indice));
    return etiqueta;
}

void soloLectura(QLineEdit* caja)
{
    bloquear(caja);
}

void soloLectura(QPlainTextEdit* caja)
{
    bloquear(caja);
}

QTreeView* vistaLista(QWidget* padre, const QString& nombre, QAbstractItemModel* modelo, const QList<int>& anchosTwips)
{
    auto* vista = new QTreeView(padre);
    vista->setObjectName(nombre);
    vista->setModel(modelo);
    vista->setRootIsDecorated(false);
    vista->setUniformRowHeights(true);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to follow setModel, since the header has no sections until a model supplies the columns.
    for (int i = 0; i < anchosTwips.size(); ++i)
        vista->header()->resizeSection(i, platform::ui::twipsX(anchosTwips.at(i)));
    // Comes after the given widths, which would otherwise overwrite what it sets.
    platform::ui::widenSectionsToCaptions(vista->header());
    return vista;
}

void abrirSeleccion(QWidget* desde, TipoLista tipoLista, OrigenSeleccion origen, const QString& titulo,
                    const seleccion::Receptor& receptor)
{
    PeticionSeleccion peticion;
    peticion.tipoLista = tipoLista;
    peticion.titulo = titulo;
    peticion.origen = origen;
    peticion.receptor = receptor;
    frmBuscarSeleccionar::abrir(desde, peticion);
}

void marcarEnSeleccion(const QWidget* desde, const QList<qint32>& codigos)
{
    frmBuscarSeleccionar* seleccion = frmBuscarSeleccionar::abierta(desde);
    if (!seleccion)
        return;
    ModeloLista& resultados = seleccion->modelo();
    for (const qint32 codigo : codigos) {
        const int posicion = resultados.posicion(codigo);
        // A negative position means the list does not hold that code, so codigos may name records
        // it lacks.
        if (posicion >= 0)
            resultados.marcar(posicion, true);
    }
}

} // namespace controlesProyecto
