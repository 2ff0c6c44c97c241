/*
 * Keeps the chosen project's code and title and mirrors the title in a read-only box. Clicks on
 * the two pictures are only passed on as signals; the window decides what to do and hands the
 * result back through establecer(), which changes code, title and box together.
 */
#include "impresos/common/bandaProyecto.h"

#include "base/procedimiento.h"
#include "base/vinculos.h"
#include "impresos/common/disposicion.h"
#include "resources/imagenes.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

BandaProyecto::BandaProyecto(QWidget* padre)
    : QObject(padre)
    , txt_Proyecto(procedimiento::nuevo<QLineEdit>(padre, u"txt_Proyecto"_s))
{
    // Locked and grey, but taking the focus a refusal to print without a project moves to it.
    txt_Proyecto->setReadOnly(true);
    // A read-only line edit keeps its normal background, so the button colour is copied onto Base
    // to make it look locked.
    QPalette cara = txt_Proyecto->palette();
    cara.setColor(QPalette::Base, cara.color(QPalette::Button));
    txt_Proyecto->setPalette(cara);
    img_Buscar = disposicion::imagen(padre, u"img_Buscar"_s, imagenes::buscar, u"Seleccionar proyecto"_s);
    img_Borrar = disposicion::imagen(padre, u"img_Borrar"_s, imagenes::borrar, u"Limpiar datos proyecto"_s);
    connect(img_Buscar, &QToolButton::clicked, this, &BandaProyecto::buscarPedido);
    connect(img_Borrar, &QToolButton::clicked, this, &BandaProyecto::borrarPedido);
}

// Both pictures stay null here, so colocar(), which uses them unconditionally, is only for a band
// that created its own.
BandaProyecto::BandaProyecto(QLineEdit* titulo)
    : QObject(titulo)
    , txt_Proyecto(titulo)
{ }

void BandaProyecto::establecer(std::optional<qint32> codigo, const QString& titulo)
{
    m_codigo = codigo;
    m_titulo = titulo;
    txt_Proyecto->setText(titulo);
}

void BandaProyecto::vincular(Vinculos& vinculos)
{
    vinculos.propio(m_codigo);
    vinculos.texto(txt_Proyecto, m_titulo);
}

void BandaProyecto::colocar(const QRect& titulo, const QRect& buscar, const QRect& borrar)
{
    txt_Proyecto->setGeometry(titulo);
    img_Buscar->setGeometry(buscar);
    img_Borrar->setGeometry(borrar);
}
