#pragma once

#include "base/ventanaEditor.h"
#include "base/vinculos.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace platform::db {
class Connection;
}
class Sesion;

// What every editing window (person, project and impreso windows) shares: the editor-window
// contract with its tag, a load that runs once on the shared connection, the snapshot and the
// closing question, and the steps of a store run under the error convention. The frames of the
// person and impreso windows derive from it and add their own load, store and buttons.
class VentanaEdicion : public QWidget, public VentanaEditor
{
    Q_OBJECT

public:
    ~VentanaEdicion() override;

    // Read by the load.
    ModoVentana Modo = ModoVentana::Alta;

    // Takes the session and the contract, sets the tag to the mode and loads the window. A window
    // loads once: a loaded window keeps its session, mode, key, tag and fields, so a list whose
    // closing of it was cancelled never hands it another record.
    void iniciar(Sesion& sesion, const ContratoEditor& contrato) final;
    bool cargada() const { return m_cargada; }
    // True when the load did not finish: the window has said why and is given up (cargaVentana); it
    // stores nothing and its closing asks nothing.
    bool abandonada() const;
    // The program's session the window works on; the window must have been started (iniciar()).
    Sesion& sesion() const;
    // The mode the window was opened with; the stores go by it.
    ModoVentana tag() const { return m_tag; }
    bool esAlta() const { return m_tag == ModoVentana::Alta; }

    // True when the record differs from the record as loaded or last stored (texts letter case
    // aside).
    bool PreguntarGuardarCambios() const;

protected:
    VentanaEdicion(QString formulario, QWidget* parent);

    // The window's name: its objectName and its name in the error log.
    const QString& formulario() const { return m_formulario; }

    // The rest of the contract (key, caller key), taken before the load.
    virtual void tomarContrato(const ContratoEditor& contrato) = 0;
    // The load, on the shared connection opened for it and closed after it: true when it finished
    // and the snapshot is to be taken; false when the window has said why it could not (the record
    // is gone, say). Run under "Form_Load" (cargaVentana): a failure is logged and said plainly.
    // Either way an unfinished load gives the window up.
    virtual bool cargar(platform::db::Connection& conexion) = 0;
    // "Sí" to the closing question: true when stored, so that the window may close.
    virtual bool guardarAlCerrar() = 0;

    // The window's record bound to its boxes, one declaration per field: the load sets the record
    // and shows it with vinculos().mostrar(); the check of unsaved changes compares it with the
    // record as loaded.
    Vinculos& vinculos() { return m_vinculos; }
    // Remembers the record as it stands: after the load and each store.
    void tomarInstantanea();
    // Tells the window manager that this window has stored its record: the open maintenance list
    // searches again when it is next activated.
    void avisarGuardado() const;

    // A step of a store that failed and has been logged and shown under its own name.
    struct PasoFallido
    {
    };
    // Runs one step of a store under its own procedure name: a failure is logged and shown under
    // that name and throws PasoFallido, which fails the whole store. A fault of the database
    // (fallosBaseDatos) goes on as it is, for the store to say it plainly.
    void paso(const QString& procedimiento, const std::function<void()>& trabajo) const;

    // True while the window's own closing runs (a store started by it must not close it again).
    bool cerrando() const { return m_cerrando; }

    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();

    QString m_formulario;
    Sesion* m_sesion = nullptr;
    ModoVentana m_tag = ModoVentana::Alta;
    bool m_cargada = false;
    bool m_cerrando = false;
    Vinculos m_vinculos;
};
