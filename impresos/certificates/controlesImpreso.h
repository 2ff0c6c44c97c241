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
using disposicion::cajaBloqueada;
using disposicion::etiqueta;
using disposicion::imagen;

// Lays out the frame's project band in its row: the caption "Proyecto", the title box and the two
// images.
void colocarBandaProyecto(QFrame* fila, QLineEdit* titulo, QToolButton* buscar, QToolButton* borrar);

} // namespace controlesImpreso
