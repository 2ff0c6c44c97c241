/*
 * Shows a help panel about the date format while a watched date box has the focus. vigilar
 * installs the panel as event filter on a box; eventFilter then calls mostrarAyuda(1) when the box
 * gains the focus and mostrarAyuda(0) when it loses it. One panel can serve several boxes, since
 * it keeps no record of which one is active.
 */
#include "shell/ayudaFecha.h"

#include "platform/ui/maskeddateedit.h"
#include "shell/procedimiento.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ui::MaskedDateEdit;

const QString AyudaFecha::Texto = u"  El formato de la fecha ha de ser dd/mm/aaaa."_s + QString(103, u' ')
    + u"# Día: 2 dígitos (por ejemplo: 01, 15) # Mes: 2 dígitos (por ejemplo: 02, 12) # Año: 4 dígitos "
      "(por ejemplo: 2005)"_s;

namespace {

// The panel's size as designed: 8151 × 585 twips at 96 dots per inch.
constexpr int AnchoTwips = 8151;
constexpr int AltoTwips = 585;

} // namespace

AyudaFecha::AyudaFecha(QWidget* padre, const QString& formulario)
    : QFrame(padre)
    , m_formulario(formulario)
{
    setObjectName(u"shp_Ayuda"_s);
    setStyleSheet(u"QFrame#shp_Ayuda { background: #ffffe1; border: 1px solid gray; border-radius: 6px; }"_s);
    img_Ayuda = procedimiento::nuevo<QLabel>(this, u"img_Ayuda"_s);
    img_Ayuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    lbl_AyudaFecha = procedimiento::nuevo<QLabel>(this, u"lbl_AyudaFecha"_s, Texto);
    lbl_AyudaFecha->setWordWrap(true);
    auto* capas = new QHBoxLayout(this);
    capas->setContentsMargins(4, 2, 4, 2);
    capas->addWidget(img_Ayuda);
    capas->addWidget(lbl_AyudaFecha, 1);
    // Its place is kept while hidden, so that showing it moves nothing and it appears whole.
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);
    // There are 1440 twips to the inch, so the width is 8151 * 96 / 1440 = 543 pixels, truncated.
    setMinimumWidth(AnchoTwips * 96 / 1440);
    mostrarAyuda(0);
}

void AyudaFecha::vigilar(MaskedDateEdit* caja)
{
    caja->installEventFilter(this);
}

void AyudaFecha::mostrarAyuda(int opcion)
{
    procedimiento::ejecutar(m_formulario, u"mostrarAyuda"_s, [this, opcion] {
        // Any other option leaves the panel as it is.
        if (opcion != 0 && opcion != 1)
            return;
        const bool visible = opcion == 1;
        // The label and the icon are hidden explicitly, so showing the panel alone would not bring
        // them back; all three change together.
        for (QWidget* parte :
             {static_cast<QWidget*>(lbl_AyudaFecha), static_cast<QWidget*>(img_Ayuda), static_cast<QWidget*>(this)})
            parte->setVisible(visible);
    });
}

QSize AyudaFecha::sizeHint() const
{
    const int ancho = AnchoTwips * 96 / 1440;
    // The designed height, 585 * 96 / 1440 = 39 pixels, is a minimum: the panel grows when the
    // wrapped text needs more at that width.
    return {ancho, std::max(AltoTwips * 96 / 1440, layout()->totalHeightForWidth(ancho))};
}

bool AyudaFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caja = qobject_cast<MaskedDateEdit*>(objeto);
    if (!caja)
        return QFrame::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // The box handles its focus first (a masked box entered by Tab moves its caret itself), so
        // that the caret put at the start stays there.
        caja->event(evento);
        procedimiento::ejecutar(m_formulario, caja->objectName() + u"_GotFocus"_s, [this, caja] {
            mostrarAyuda(1);
            caja->setCursorPosition(0);
        });
        // The box has already handled this event through the direct call to event(), which
        // bypasses event filters; returning true keeps it from being delivered a second time.
        return true;
    }
    // Here the event is not consumed, so the box still does its own work on losing the focus.
    if (evento->type() == QEvent::FocusOut)
        procedimiento::ejecutar(m_formulario, caja->objectName() + u"_LostFocus"_s, [this] { mostrarAyuda(0); });
    return QFrame::eventFilter(objeto, evento);
}
