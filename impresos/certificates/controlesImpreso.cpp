/*
 * Builds the styled frame of a certificate window and lays out its project row from controls the
 * caller has already made.
 */
#include "impresos/certificates/controlesImpreso.h"

#include "base/procedimiento.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace controlesImpreso {

QFrame* marco(QWidget* padre, const QString& nombre)
{
    auto* fra = procedimiento::nuevo<QFrame>(padre, nombre);
    fra->setFrameShape(QFrame::StyledPanel);
    return fra;
}

void colocarBandaProyecto(QFrame* fila, QLineEdit* titulo, QToolButton* buscar, QToolButton* borrar)
{
    // The layout installs itself on fila, which becomes the parent of the widgets added to it.
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->addWidget(etiqueta(fila, 0, u"Proyecto"_s));
    // Stretch 1 gives the title box the spare width.
    disposicion->addWidget(titulo, 1);
    disposicion->addWidget(buscar);
    disposicion->addWidget(borrar);
}

} // namespace controlesImpreso
