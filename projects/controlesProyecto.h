#pragma once

#include "base/origenSeleccion.h"
#include "base/receptorSeleccion.h"
#include "base/tipoLista.h"

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeView;
class QWidget;

// The controls the project window and its architects tab build alike, and the pre-marking of the
// pick list they open.
namespace controlesProyecto {

// The key of a person's row in a list: "K" and its code.
QString clave(qint32 codigo);

// A picture button out of the Tab order, with its tip.
QToolButton* boton(QWidget* padre, const QString& nombre, const QString& consejo);
// The caption lbl_Titulo_<indice>.
QLabel* titulo(QWidget* padre, int indice, const QString& texto);
// A box that only pickers fill: locked, out of the Tab order, on the button face.
void soloLectura(QLineEdit* caja);
void soloLectura(QPlainTextEdit* caja);
// A list of people, one row selected at a time, its columns as wide as given in twips.
QTreeView* vistaLista(QWidget* padre, const QString& nombre, QAbstractItemModel* modelo, const QList<int>& anchosTwips);

// Opens the pick list of tipoLista for the project window or one of its tabs; what is chosen goes
// to receptor.
void abrirSeleccion(QWidget* desde, TipoLista tipoLista, OrigenSeleccion origen, const QString& titulo,
                    const seleccion::Receptor& receptor);
// Ticks, in the open pick list of the main window holding desde, the rows of those records it shows.
void marcarEnSeleccion(const QWidget* desde, const QList<qint32>& codigos);

} // namespace controlesProyecto
