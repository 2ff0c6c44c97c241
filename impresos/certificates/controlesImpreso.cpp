#include "impresos/certificates/controlesImpreso.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace controlesImpreso {

QFrame* marco(QWidget* padre, const QString& nombre)
{
    auto* fra = new QFrame(padre);
    fra->setObjectName(nombre);
    fra->setFrameShape(QFrame::StyledPanel);
    return fra;
}

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto)
{
    auto* lbl = new QLabel(texto, padre);
    lbl->setObjectName(u"lbl_Titulo_%1"_s.arg(indice));
    return lbl;
}

QLineEdit* cajaBloqueada(QWidget* padre, const QString& nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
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

QToolButton* imagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& consejo)
{
    auto* boton = new QToolButton(padre);
    boton->setObjectName(nombre);
    boton->setAutoRaise(true);
    boton->setIcon(padre->style()->standardIcon(icono));
    boton->setToolTip(consejo);
    boton->setFocusPolicy(Qt::NoFocus);
    return boton;
}

BandaProyecto bandaProyecto(QWidget* padre)
{
    BandaProyecto banda;
    banda.marco = marco(padre, u"fra_1"_s);
    auto* fila = new QHBoxLayout(banda.marco);
    fila->addWidget(etiqueta(banda.marco, 0, u"Proyecto"_s));
    banda.txt_Proyecto = cajaBloqueada(banda.marco, u"txt_Proyecto"_s);
    fila->addWidget(banda.txt_Proyecto, 1);
    // The code of the chosen project: the hand-backs write it, nobody sees it.
    banda.txt_CodProyecto = cajaOculta(banda.marco, u"txt_CodProyecto"_s);
    banda.img_Buscar
        = imagen(banda.marco, u"img_Buscar"_s, QStyle::SP_FileDialogContentsView, u"Seleccionar proyecto"_s);
    banda.img_Borrar = imagen(banda.marco, u"img_Borrar"_s, QStyle::SP_DialogResetButton, u"Limpiar datos proyecto"_s);
    fila->addWidget(banda.img_Buscar);
    fila->addWidget(banda.img_Borrar);
    return banda;
}

} // namespace controlesImpreso
