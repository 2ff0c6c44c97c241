#include "contracts/comprobacionGuardado.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

namespace {

constexpr int Milesimas = 1000;

// A document this short is checked in less than a moment, when asked.
constexpr int CaracteresEnSegundoPlano = 100'000;

// The wait cursor for as long as it lives.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace

ComprobacionGuardado::ComprobacionGuardado(QTextDocument& documento)
    : m_documento(documento)
{
    platform::rtf::SaveCheckWork trabajo = platform::rtf::saveCheckWork(documento);
    if (!trabajo || documento.characterCount() < CaracteresEnSegundoPlano)
        return;
    const platform::rtf::Progress progreso = [this](qint64 parte, qint64 total) {
        m_milesimas = total > 0 ? int(parte * Milesimas / total) : 0;
        return !m_detener;
    };
    m_hilo.reset(QThread::create([this, trabajo = std::move(trabajo), progreso] { m_resultado = trabajo(progreso); }));
    m_hilo->start();
}

ComprobacionGuardado::~ComprobacionGuardado()
{
    if (!m_hilo)
        return;
    m_detener = true;
    m_hilo->wait();
}

std::optional<QList<platform::rtf::SaveChange>> ComprobacionGuardado::cambios(QWidget* ventana)
{
    if (m_hilo) {
        if (!esperar(ventana))
            return std::nullopt;
        m_hilo->wait();
        // Made: what it found stays with the document, and the thread is done with.
        if (m_resultado)
            platform::rtf::settleSaveCheck(m_documento, *m_resultado);
        m_hilo.reset();
    }
    return platform::rtf::saveChanges(m_documento);
}

bool ComprobacionGuardado::enCurso() const
{
    return m_hilo && !m_hilo->isFinished();
}

// Waits for the check's thread to end, showing its progress: false when the user cancelled.
bool ComprobacionGuardado::esperar(QWidget* ventana)
{
    QEventLoop espera;
    // Connected before asking, so that an end coming in between is not missed.
    QObject::connect(m_hilo.get(), &QThread::finished, &espera, &QEventLoop::quit);
    if (m_hilo->isFinished())
        return true;

    const CursorEspera cursor;
    // Shown at once and window-modal: while the check runs, nothing else of the window is done.
    QProgressDialog dialogo(QStringLiteral("Comprobando qué conservará el documento al guardarlo..."),
                            QStringLiteral("Cancelar"), 0, Milesimas, ventana);
    dialogo.setWindowTitle(QStringLiteral("Guardar"));
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.setMinimumDuration(0);
    dialogo.setAutoClose(false);
    dialogo.setAutoReset(false);
    dialogo.setValue(m_milesimas);
    bool cancelado = false;
    QObject::connect(&dialogo, &QProgressDialog::canceled, &espera, [&] {
        cancelado = true;
        espera.quit();
    });
    QTimer avance;
    QObject::connect(&avance, &QTimer::timeout, &dialogo, [&] { dialogo.setValue(m_milesimas); });
    avance.start(100);
    espera.exec();
    return !cancelado;
}
