#pragma once

#include "base/procedimiento.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

class ComprobacionGuardado;
class QProgressBar;

class QWidget;

// A progress dialog of the window's own, shown at once and never waited on, titled "Guardar", in
// thousandths; without a text for its button it has none. While it shows, the window's parts take
// no input, as behind a window-modal dialog, but the window itself is not blocked: its closing
// reaches it, and is answered. Its bar is moved directly: the dialog's own setValue() handles every
// pending event when the dialog is modal.
class DialogoProgreso
{
public:
    DialogoProgreso(QWidget* ventana, const QString& texto, const QString& boton);
    // Hides the dialog, deleted once back in the event loop, and gives the window's parts back
    // their input.
    ~DialogoProgreso();
    DialogoProgreso(const DialogoProgreso&) = delete;
    DialogoProgreso& operator=(const DialogoProgreso&) = delete;

    void poner(int milesimas);
    // Null once the window has gone with it.
    QProgressDialog* dialogo() const { return m_dialogo; }

private:
    QPointer<QProgressDialog> m_dialogo;
    QProgressBar* m_barra; // the dialog's
    QList<QPointer<QWidget>> m_apagadas; // the window's parts it keeps from input
    QPointer<QWidget> m_foco; // the window's focus before, given back
};

// A save waiting for the check of what it would lose, without a wait of its own: while it lives the
// window shows the check's progress in a dialog of its own (with "Cancelar", DialogoProgreso), never
// waited on, and the wait cursor, and goes on answering. It holds the check meanwhile. Its end is
// told through the event queue, never from inside the dialog's or the check's own calls, so that
// whoever owns it may drop it then.
class EsperaGuardado : public QObject
{
    Q_OBJECT

public:
    // comprobacion is under way.
    EsperaGuardado(QWidget* ventana, std::unique_ptr<ComprobacionGuardado> comprobacion);
    // A check still under way stops with it.
    ~EsperaGuardado() override;

    // The check, made or (the wait given up) still going on, for whoever waits no more.
    std::unique_ptr<ComprobacionGuardado> devolverComprobacion();
    EsperaGuardado(const EsperaGuardado&) = delete;
    EsperaGuardado& operator=(const EsperaGuardado&) = delete;

signals:
    // The check has ended: the save may go on.
    void terminada();
    // The user gave up the wait (the check goes on).
    void cancelada();

private:
    std::unique_ptr<ComprobacionGuardado> m_comprobacion;
    DialogoProgreso m_dialogo;
    QTimer m_avance;
    procedimiento::CursorEspera m_cursor;
};
