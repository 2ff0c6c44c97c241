#include "impresos/common/disposicion.h"

#include "base/procedimiento.h"

#include <QFont>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace disposicion {

QFrame* marco(QWidget* padre, const QString& nombre, const QRect& lugar)
{
    auto* fra = procedimiento::nuevo<QFrame>(padre, nombre);
    fra->setFrameShape(QFrame::StyledPanel);
    fra->setGeometry(lugar);
    return fra;
}

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto)
{
    return procedimiento::nuevo<QLabel>(padre, u"lbl_Titulo_%1"_s.arg(indice), texto);
}

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QRect& lugar)
{
    QLabel* lbl = etiqueta(padre, indice, texto);
    lbl->setGeometry(lugar);
    return lbl;
}

void letraFormulario(QWidget* ventana)
{
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    ventana->setFont(letra);
}

} // namespace disposicion
