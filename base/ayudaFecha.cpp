#include "base/ayudaFecha.h"

#include "base/procedimiento.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/twips.h"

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

// The panel's size as designed: 8151 × 585 twips, on the interface font's scale.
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
    // The blanks that end the first line would otherwise count in the label's narrowest width and
    // push the panel past its window's border: the panel's width is the design's, and the label
    // takes what is left of it, its height that of the text's lines at that width.
    lbl_AyudaFecha->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* capas = new QHBoxLayout(this);
    capas->setContentsMargins(4, 2, 4, 2);
    capas->setSpacing(6);
    capas->addWidget(img_Ayuda);
    capas->addWidget(lbl_AyudaFecha, 1);
    // Its place is kept while hidden, so that showing it moves nothing and it appears whole.
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);
    // Wider, the blanks after the first sentence would no longer end its line.
    setFixedWidth(platform::ui::twipsX(AnchoTwips));
    ajustarAltura();
    mostrarAyuda(0);
}

void AyudaFecha::vigilar(MaskedDateEdit* caja)
{
    caja->installEventFilter(this);
}

void AyudaFecha::mostrarAyuda(int opcion)
{
    procedimiento::ejecutar(m_formulario, u"mostrarAyuda"_s, [this, opcion] {
        if (opcion != 0 && opcion != 1)
            return;
        const bool visible = opcion == 1;
        if (visible)
            ajustarAltura();
        for (QWidget* parte :
             {static_cast<QWidget*>(lbl_AyudaFecha), static_cast<QWidget*>(img_Ayuda), static_cast<QWidget*>(this)})
            parte->setVisible(visible);
    });
}

QSize AyudaFecha::sizeHint() const
{
    return {platform::ui::twipsX(AnchoTwips), alturaNecesaria()};
}

int AyudaFecha::alturaNecesaria() const
{
    // The text's lines in the label's font at the design's width, the narrowest the panel gets:
    // wider, it needs no more of them.
    ensurePolished();
    lbl_AyudaFecha->ensurePolished();
    const QMargins marco = contentsMargins() + layout()->contentsMargins();
    const int anchoTexto = platform::ui::twipsX(AnchoTwips) - marco.left() - marco.right()
        - img_Ayuda->sizeHint().width() - layout()->spacing();
    const QRect texto = lbl_AyudaFecha->fontMetrics().boundingRect(QRect(0, 0, anchoTexto, 0), Qt::TextWordWrap,
                                                                   lbl_AyudaFecha->text());
    const int alto = std::max(texto.height(), img_Ayuda->sizeHint().height()) + marco.top() + marco.bottom();
    return std::max(platform::ui::twipsY(AltoTwips), alto);
}

void AyudaFecha::ajustarAltura()
{
    setFixedHeight(alturaNecesaria());
}

void AyudaFecha::changeEvent(QEvent* evento)
{
    QFrame::changeEvent(evento);
    // The style sheet set while the panel is being built changes its style before its text exists.
    const bool construido = lbl_AyudaFecha && layout();
    if (construido && (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange))
        ajustarAltura();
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
        return true;
    }
    if (evento->type() == QEvent::FocusOut)
        procedimiento::ejecutar(m_formulario, caja->objectName() + u"_LostFocus"_s, [this] { mostrarAyuda(0); });
    return QFrame::eventFilter(objeto, evento);
}
