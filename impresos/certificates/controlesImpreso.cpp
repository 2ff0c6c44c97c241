#include "impresos/certificates/controlesImpreso.h"

#include "base/procedimiento.h"
#include "resources/imagenes.h"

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

QLineEdit* cajaBloqueada(QWidget* padre, const QString& nombre)
{
    auto* caja = procedimiento::nuevo<QLineEdit>(padre, nombre);
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    QPalette cara = caja->palette();
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));
    caja->setPalette(cara);
    return caja;
}

QLineEdit* cajaOculta(QWidget* padre, const QString& nombre)
{
    QLineEdit* caja = cajaBloqueada(padre, nombre);
    caja->hide();
    return caja;
}

QToolButton* imagen(QWidget* padre, const QString& nombre, const QString& icono, const QString& consejo)
{
    auto* boton = procedimiento::nuevo<QToolButton>(padre, nombre);
    boton->setAutoRaise(true);
    boton->setIcon(QIcon(icono));
    boton->setToolTip(consejo);
    boton->setFocusPolicy(Qt::NoFocus);
    return boton;
}

void colocarBandaProyecto(QFrame* fila, QLineEdit* titulo, QToolButton* buscar, QToolButton* borrar)
{
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->addWidget(etiqueta(fila, 0, u"Proyecto"_s));
    disposicion->addWidget(titulo, 1);
    disposicion->addWidget(buscar);
    disposicion->addWidget(borrar);
}

} // namespace controlesImpreso
