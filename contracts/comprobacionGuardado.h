#pragma once

#include "platform/rtf/rtf.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>

class QTextDocument;
class QThread;

// What a save over the file a document was read from would lose of it (platform::rtf::saveChanges),
// found without freezing the window. The check of a large document starts on a thread of its own as
// soon as the document is read, so that by the first save it is made or well on its way; its end is
// told by terminada(), on the window's thread. A small document is checked when asked, in less than
// a moment.
class ComprobacionGuardado : public QObject
{
    Q_OBJECT

public:
    // documento has just been read and outlives the check.
    explicit ComprobacionGuardado(QTextDocument& documento);
    // Stops a check still running and waits for its thread.
    ~ComprobacionGuardado() override;
    ComprobacionGuardado(const ComprobacionGuardado&) = delete;
    ComprobacionGuardado& operator=(const ComprobacionGuardado&) = delete;

    // True until terminada() has been told: meanwhile cambios() has no answer.
    bool enCurso() const { return m_hilo != nullptr; }
    // How far the check has gone, in thousandths.
    int milesimas() const { return m_milesimas; }
    // What a save would lose, once the check is no longer under way: what it found stays with the
    // document.
    QList<platform::rtf::SaveChange> cambios();

signals:
    // The check's thread has ended: asked now, cambios() answers at once.
    void terminada();

private:
    void alTerminarHilo();

    QTextDocument& m_documento;
    std::unique_ptr<QThread> m_hilo; // none for a small document, and once its end is told
    // Written by the check's thread: how far it is, in thousandths, and then what it found (none
    // when it was stopped). Read once the thread has finished.
    std::atomic<int> m_milesimas {0};
    std::atomic<bool> m_detener {false};
    std::optional<QList<platform::rtf::SaveChange>> m_resultado;
};
