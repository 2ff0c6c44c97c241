/*
 * Creates the place and date boxes and the print button of an impreso window, proposes their first
 * contents and tells which one is still blank. The window calls crear, crearFecha or colocar
 * before proponer or falta, because both use the date box without checking it. A press of the
 * button leaves as imprimirPedido, so the printing itself stays with the window.
 */
#include "impresos/common/pieImpreso.h"

#include "base/cajasTexto.h"
#include "base/procedimiento.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/disposicion.h"
#include "impresos/common/utilidadesImpreso.h"
#include "platform/ui/twips.h"
#include "resources/imagenes.h"

#include <QDate>
#include <QIcon>
#include <QLineEdit>
#include <QToolBar>

using namespace Qt::StringLiterals;

PieImpreso::PieImpreso(QObject* parent)
    : QObject(parent)
{ }

void PieImpreso::crear(QWidget* padre, int limiteLugar, int limiteFecha)
{
    txt_Lugar = cajasTexto::caja(padre, u"txt_Lugar"_s, limiteLugar);
    crearFecha(padre, limiteFecha);
}

void PieImpreso::crearFecha(QWidget* padre, int limiteFecha)
{
    txt_Fecha = cajasTexto::caja(padre, u"txt_Fecha"_s, limiteFecha);
}

// Calls crear itself, so a window that uses it must not call crear too: a second pair of boxes
// would replace the pointers to the first.
void PieImpreso::colocar(QWidget* padre, int indice, int arriba, int anchoFecha)
{
    using platform::ui::twipsRect;
    disposicion::etiqueta(padre, indice, u"Lugar"_s, twipsRect(240, arriba, 615, 255));
    disposicion::etiqueta(padre, indice + 1, u"Fecha"_s, twipsRect(4680, arriba, 495, 255));
    crear(padre, 50, 30);
    txt_Lugar->setGeometry(twipsRect(1200, arriba, 3135, 285));
    txt_Fecha->setGeometry(twipsRect(5280, arriba, anchoFecha, 285));
}

QToolBar* PieImpreso::crearBotonera(QWidget* padre)
{
    tlb_BotoneraImprimir = procedimiento::nuevo<QToolBar>(padre, u"tlb_BotoneraImprimir"_s);
    tlb_BotoneraImprimir->setIconSize({32, 32});
    QIcon icono(imagenes::imprimir32);
    icono.addFile(imagenes::imprimir16);
    QAction* boton = tlb_BotoneraImprimir->addAction(icono, QString());
    boton->setObjectName(u"tlb_BotoneraImprimir_1"_s);
    boton->setToolTip(u"Vista previa e impresión del documento"_s);
    // The tool bar's signal carries the action and imprimirPedido takes none, so a second button
    // added here would also ask for a print.
    connect(tlb_BotoneraImprimir, &QToolBar::actionTriggered, this, &PieImpreso::imprimirPedido);
    return tlb_BotoneraImprimir;
}

void PieImpreso::proponer(const QDate& dia, const std::optional<QString>& municipio)
{
    txt_Fecha->setText(impresos::fechaLarga(dia));
    // Without a town the place box keeps its text; in a footer with only a date the town is
    // ignored.
    if (municipio && txt_Lugar)
        txt_Lugar->setText(*municipio);
}

PieImpreso::Falta PieImpreso::falta() const
{
    const auto vacia = [](const QLineEdit* caja) {
        return datosImpreso::recortar(caja->text()).isEmpty();
    };
    // A missing place box counts as nothing to fill in, so such a footer can only lack its date.
    if (txt_Lugar && vacia(txt_Lugar))
        return Falta::Lugar;
    if (vacia(txt_Fecha))
        return Falta::Fecha;
    return Falta::Ninguna;
}
