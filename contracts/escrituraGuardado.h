#pragma once

#include "base/procedimiento.h"
#include "contracts/esperaGuardado.h"
#include "platform/rtf/rtf.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

class QTextEdit;
class QThread;
class QWidget;

// A save's writing of the document without freezing the window, and never a wait of its own: the
// document is written in slices on the window's thread, each of a few hundredths of a second, from
// a timer, so that the window answers between them; its bytes are then stored on a thread of their
// own, the file replaced only once whole. Meanwhile the document control is read-only and the
// window shows the progress in a window-modal dialog of its own, with the wait cursor; a document
// changed all the same ends the save with nothing stored. A document written in its first slice is
// stored at once, without any of that.
//
// Over the file the document was read from, unchanged since, the check of what the save would lose
// is made from the bytes written (platform::rtf::checkFromWritten()), on a thread, before anything
// is stored: comprobada() tells its end, and the save then stores them (almacenar()) or is dropped.
class EscrituraGuardado : public QObject
{
    Q_OBJECT

public:
    // ventana owns the dialog; documento is written to ruta (named nombre to the user); comprobar:
    // the check is made from what is written first.
    EscrituraGuardado(QWidget* ventana, QTextEdit& documento, QString ruta, const QString& nombre,
                      bool comprobar = false);
    // Waits for its thread, if it runs: the file is then the old one or the whole new one.
    ~EscrituraGuardado() override;
    EscrituraGuardado(const EscrituraGuardado&) = delete;
    EscrituraGuardado& operator=(const EscrituraGuardado&) = delete;

    // Writes the first slice: true when that ended the save (fallo() tells how), false when it goes
    // on, its end told by terminada() (or first comprobada()).
    bool empezar();
    // Once comprobada(): what the save would lose (none when the check could not be made), then
    // stores the bytes written in ruta (or another file).
    const std::optional<QList<platform::rtf::SaveChange>>& cambios() const { return m_cambios; }
    void almacenar(const QString& ruta);
    // Once ended: none when the file holds the document whole, else why not, a sentence for the user.
    const std::optional<QString>& fallo() const { return m_fallo; }

signals:
    // The check from the bytes written has ended: nothing is stored yet.
    void comprobada();
    // The save has ended. Both are told through the event queue, so that whoever owns this may drop
    // it then.
    void terminada();

private:
    // What its thread hands back: how many bytes it has stored, then why it failed; or what the
    // check found.
    struct Trabajo
    {
        std::atomic<qint64> escritos {0};
        std::optional<QString> fallo;
        std::optional<QList<platform::rtf::SaveChange>> cambios;
    };

    void seguir();
    void mostrar();
    void escrito();
    void comprobar(const platform::rtf::SaveCheckWork& trabajo);
    void alComprobar();
    void alAlmacenar();
    void terminar(std::optional<QString> fallo);

    QWidget* m_ventana;
    QPointer<QTextEdit> m_documento;
    QString m_ruta;
    QString m_nombre;
    bool m_comprobar;
    platform::rtf::Writing m_escritura;
    QList<QByteArray> m_partes; // the document written
    std::optional<bool> m_soloLectura; // the control's own while this holds it read-only
    QTimer m_rebanadas; // each tick writes a slice
    QTimer m_avance; // shows how far the storing is
    std::optional<DialogoProgreso> m_dialogo;
    std::optional<procedimiento::CursorEspera> m_cursor;
    std::shared_ptr<Trabajo> m_trabajo;
    qint64 m_bytes = 0;
    std::unique_ptr<QThread> m_hilo;
    std::optional<QList<platform::rtf::SaveChange>> m_cambios;
    std::optional<QString> m_fallo;
};
