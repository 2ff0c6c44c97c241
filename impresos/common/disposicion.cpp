/*
 * Creates the recurring widgets of the impreso windows with their shared look. Each factory hands
 * the parent and object name to procedimiento::nuevo and then sets what is particular to its kind
 * of widget. The other two functions work on a widget that already exists: one keeps a box's
 * tooltip equal to its text, the other sets a window's font.
 */
#include "impresos/common/disposicion.h"

#include "base/procedimiento.h"

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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
    // The index becomes part of the object name: 3 gives lbl_Titulo_3, so a window should not use
    // the same one twice.
    return procedimiento::nuevo<QLabel>(padre, u"lbl_Titulo_%1"_s.arg(indice), texto);
}

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QRect& lugar)
{
    QLabel* lbl = etiqueta(padre, indice, texto);
    lbl->setGeometry(lugar);
    return lbl;
}

QLineEdit* cajaBloqueada(QWidget* padre, const QString& nombre)
{
    auto* caja = procedimiento::nuevo<QLineEdit>(padre, nombre);
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    QPalette cara = caja->palette();
    // Read-only alone would leave the box looking editable, so its background takes the button
    // colour of its own palette.
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));
    caja->setPalette(cara);
    return caja;
}

void consejoConTextoEntero(QLineEdit* caja)
{
    // Covers the text already there, since the signal below reports later changes only.
    caja->setToolTip(caja->text());
    // textChanged, unlike textEdited, also fires when code sets the text.
    QObject::connect(caja, &QLineEdit::textChanged, caja, &QLineEdit::setToolTip);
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

void letraFormulario(QWidget* ventana)
{
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    // Child widgets inherit this font unless they set their own.
    ventana->setFont(letra);
}

} // namespace disposicion
