#pragma once

#include "impresos/common/disposicion.h"

#include <QString>
#include <QStyle>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The controls the certificate windows build alike: their frames, numbered captions, the locked
// grey boxes the hand-backs fill, and the small pick and clear images.
namespace controlesImpreso {

QFrame* marco(QWidget* padre, const QString& nombre);
// The caption lbl_Titulo_<indice>.
using disposicion::etiqueta;
// A box the user cannot type into, in the button-face colour, out of the tab order.
QLineEdit* cajaBloqueada(QWidget* padre, const QString& nombre);
// A hidden locked box that shows a chosen code the window keeps in its record: written from the
// record, never read back.
QLineEdit* cajaOculta(QWidget* padre, const QString& nombre);
// A flat image button with its tool tip, out of the tab order.
QToolButton* imagen(QWidget* padre, const QString& nombre, const QString& icono, const QString& consejo);

// Lays out the frame's project band in its row: the caption "Proyecto", the title box and the two
// images.
void colocarBandaProyecto(QFrame* fila, QLineEdit* titulo, QToolButton* buscar, QToolButton* borrar);

} // namespace controlesImpreso
