#include "impresos/common/disposicion.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace disposicion {

QFrame* marco(QWidget* padre, const QString& nombre, const QRect& lugar)
{
    auto* fra = new QFrame(padre);
    fra->setObjectName(nombre);
    fra->setFrameShape(QFrame::StyledPanel);
    fra->setGeometry(lugar);
    return fra;
}

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QRect& lugar)
{
    auto* lbl = new QLabel(texto, padre);
    lbl->setObjectName(u"lbl_Titulo_%1"_s.arg(indice));
    lbl->setGeometry(lugar);
    return lbl;
}

} // namespace disposicion
