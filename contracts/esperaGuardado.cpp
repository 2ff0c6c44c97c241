/*
 * Shows the progress of a save's check in a modeless dialog while the window's parts are disabled.
 * EsperaGuardado holds the check and, by timer, copies its thousandths to the bar through
 * DialogoProgreso. It relays the check's end and the dialog's cancel as its own signals. An owner
 * that still wants the check takes it with devolverComprobacion() before destroying the wait.
 */
#include "contracts/esperaGuardado.h"

#include "contracts/comprobacionGuardado.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

namespace {

constexpr int Milesimas = 1000;
constexpr int AvanceMs = 100;

} // namespace

DialogoProgreso::DialogoProgreso(QWidget* ventana, const QString& texto, const QString& boton)
    : m_dialogo(new QProgressDialog(texto, boton, 0, Milesimas, ventana))
    , m_barra(new QProgressBar)
{
    m_barra->setRange(0, Milesimas);
    m_dialogo->setBar(m_barra);
    m_dialogo->setWindowTitle(QStringLiteral("Guardar"));
    m_dialogo->setWindowModality(Qt::NonModal);
    // Noted before the loop, since disabling the focused part takes its focus away.
    m_foco = ventana->focusWidget();
    for (QWidget* parte : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The dialog is itself a child of the window, so it is left out. Parts already disabled
        // are not listed, so the destructor does not enable them.
        if (parte != m_dialogo && !parte->isWindow() && parte->isEnabled()) {
            parte->setEnabled(false);
            m_apagadas.append(parte);
        }
    }
    m_dialogo->setAutoClose(false);
    m_dialogo->setAutoReset(false);
    // Its first value, given before it shows, is the last the dialog handles itself: it then shows
    // at once and never again by its own timer.
    m_dialogo->setMinimumDuration(0);
    m_dialogo->setValue(0);
    m_dialogo->show();
}

DialogoProgreso::~DialogoProgreso()
{
    for (const QPointer<QWidget>& parte : std::as_const(m_apagadas)) {
        if (parte)
            parte->setEnabled(true);
    }
    // Comes after the parts are enabled again, as a disabled widget cannot take the focus.
    if (m_foco)
        m_foco->setFocus();
    if (!m_dialogo)
        return;
    m_dialogo->hide();
    m_dialogo->deleteLater();
}

void DialogoProgreso::poner(int milesimas)
{
    // The dialog owns the bar, so m_barra dangles once m_dialogo is null.
    if (m_dialogo)
        m_barra->setValue(milesimas);
}

EsperaGuardado::EsperaGuardado(QWidget* ventana, std::unique_ptr<ComprobacionGuardado> comprobacion)
    : m_comprobacion(std::move(comprobacion))
    , m_dialogo(ventana, QStringLiteral("Comprobando qué conservará el documento al guardarlo..."),
                QStringLiteral("Cancelar"))
{
    m_dialogo.poner(m_comprobacion->milesimas());
    connect(m_dialogo.dialogo(), &QProgressDialog::canceled, this, &EsperaGuardado::cancelada, Qt::QueuedConnection);
    connect(m_comprobacion.get(), &ComprobacionGuardado::terminada, this, &EsperaGuardado::terminada,
            Qt::QueuedConnection);
    connect(&m_avance, &QTimer::timeout, this, [this] {
        if (m_comprobacion)
            m_dialogo.poner(m_comprobacion->milesimas());
    });
    m_avance.start(AvanceMs);
}

EsperaGuardado::~EsperaGuardado() = default;

std::unique_ptr<ComprobacionGuardado> EsperaGuardado::devolverComprobacion()
{
    m_avance.stop();
    // Null on a second call, which then returns null.
    if (m_comprobacion)
        disconnect(m_comprobacion.get(), nullptr, this, nullptr);
    return std::move(m_comprobacion);
}
