#include "contracts/comprobacionGuardado.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

constexpr int Pasos = 1000;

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

std::optional<QList<platform::rtf::SaveChange>> comprobarGuardado(QWidget* ventana, QTextDocument& documento)
{
    // A document this short is checked in less than a moment, without a dialog.
    constexpr int CaracteresSinDialogo = 100'000;
    const platform::rtf::SaveCheckWork trabajo = platform::rtf::saveCheckWork(documento);
    if (!trabajo || documento.characterCount() < CaracteresSinDialogo)
        return platform::rtf::saveChanges(documento);

    std::atomic<int> hecho {0};
    std::atomic<bool> cancelado {false};
    std::optional<QList<platform::rtf::SaveChange>> resultado;
    const platform::rtf::Progress progreso = [&](qint64 parte, qint64 total) {
        hecho = total > 0 ? int(parte * Pasos / total) : 0;
        return !cancelado;
    };

    const CursorEspera cursor;
    // Shown at once and window-modal: while the check runs, nothing else of the window is done.
    QProgressDialog dialogo(QStringLiteral("Comprobando qué conservará el documento al guardarlo..."),
                            QStringLiteral("Cancelar"), 0, Pasos, ventana);
    dialogo.setWindowTitle(QStringLiteral("Guardar"));
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.setMinimumDuration(0);
    dialogo.setAutoClose(false);
    dialogo.setAutoReset(false);
    dialogo.setValue(0);
    QObject::connect(&dialogo, &QProgressDialog::canceled, [&cancelado] { cancelado = true; });

    QEventLoop espera;
    const std::unique_ptr<QThread> hilo(QThread::create([&] { resultado = trabajo(progreso); }));
    QObject::connect(hilo.get(), &QThread::finished, &espera, &QEventLoop::quit);
    QTimer avance;
    QObject::connect(&avance, &QTimer::timeout, &dialogo, [&] { dialogo.setValue(hecho); });
    avance.start(100);
    hilo->start();
    espera.exec();
    hilo->wait();

    if (!resultado || cancelado)
        return std::nullopt;
    platform::rtf::settleSaveCheck(documento, *resultado);
    return platform::rtf::saveChanges(documento);
}
