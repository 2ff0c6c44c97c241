#pragma once

#include "platform/rtf/rtf.h"

#include <QList>

#include <atomic>
#include <memory>
#include <optional>

class QTextDocument;
class QThread;
class QWidget;

// What a save over the file a document was read from would lose of it (platform::rtf::saveChanges),
// found without freezing the window. The check of a large document starts on a thread of its own as
// soon as the document is read, so that by the first save it is made or well on its way; a save that
// comes before it ends waits for the rest while a dialog shows its progress, with "Cancelar", and the
// window keeps answering (only that dialog takes input). Cancelling gives up the wait, not the check:
// the next save finds it further on. A small document is checked when asked, in less than a moment.
class ComprobacionGuardado
{
public:
    // documento has just been read and outlives the check.
    explicit ComprobacionGuardado(QTextDocument& documento);
    // Stops a check still running and waits for its thread.
    ~ComprobacionGuardado();
    ComprobacionGuardado(const ComprobacionGuardado&) = delete;
    ComprobacionGuardado& operator=(const ComprobacionGuardado&) = delete;

    // What a save would lose, waiting for the check where it still runs; none when the user
    // cancelled the wait.
    std::optional<QList<platform::rtf::SaveChange>> cambios(QWidget* ventana);
    // True while the check runs on its thread.
    bool enCurso() const;

private:
    bool esperar(QWidget* ventana);

    QTextDocument& m_documento;
    std::unique_ptr<QThread> m_hilo; // none for a small document
    // Written by the check's thread: how far it is, in thousandths, and then what it found (none
    // when it was stopped). Read once the thread has finished.
    std::atomic<int> m_milesimas {0};
    std::atomic<bool> m_detener {false};
    std::optional<QList<platform::rtf::SaveChange>> m_resultado;
};
