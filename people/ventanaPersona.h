#pragma once

#include "base/preparacionVentanas.h"
#include "base/ventanaEdicion.h"
#include "platform/db/recordsnapshot.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct EntradaLista;

namespace platform::db {
class Connection;
}

// The frame of the person record windows (architects, technical architects, contractors,
// clients): the editor-window contract, the load, the "&Aceptar" and "&Cancelar" buttons, the
// save inside one transaction with its hand-back, messages and list refresh, and the closing with
// its unsaved-changes question (shell/ventanaEdicion.h). A window adds its controls and the steps
// below; people/README.md tells how.
class VentanaPersona : public VentanaEdicion
{
    Q_OBJECT

public:
    ~VentanaPersona() override;

    // The rest of the editor-window contract: Codigo is read by the load, Origen by the save of a
    // new record (the field of the window that asked for it; none from a maintenance list).
    qint32 Codigo = 0;
    std::optional<OrigenSeleccion> Origen;

    QPushButton* cmd_Guardar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

    // "&Aceptar": validates and stores. Also run by the closing when the user answers Yes.
    void cmd_Guardar_Click();
    // "&Cancelar": closes the window, which runs the unsaved-changes check.
    void cmd_Cerrar_Click();

    // Set by every save: 1 when it stored nothing (refused or failed), so that a close that asked
    // for it keeps the window open.
    int cancelarCierre() const { return m_cancelarCierre; }

protected:
    // The window's own texts and the main-window procedure that reopens its maintenance list.
    struct Descripcion
    {
        QString formulario;
        // Shown after storing a new record, and after storing an edited one.
        QString alta;
        QString modificacion;
        // Shown when the record to load, or to store an edit into, no longer exists.
        QString noCargado;
        QString noHallado;
        const EntradaLista* abrirLista = nullptr;
    };

    VentanaPersona(Descripcion descripcion, QWidget* parent);

    // The area above the buttons, for the window's frames. Its layout is the window's to set.
    QWidget* contenido() const { return m_contenido; }
    // Puts control at the left end of the row of the buttons, which it shares with them.
    void juntoABotones(QWidget* control);
    // Call at the end of the builder, with the window's record bound to its boxes through
    // vinculos(): the window's final size.
    void terminarConstruccion();

    // The steps of a window, each run inside its procedure's error handling.
    // Load: lists the boxes propose (before the record).
    virtual void cargarListas(platform::db::Connection& conexion);
    // Load of a new record.
    virtual void prepararAlta();
    // Load of the record Codigo: false when the record no longer exists (the window is then given up).
    virtual bool cargarRegistro(platform::db::Connection& conexion) = 0;
    // The checks before a save; on a refusal the message is shown and the focus moved.
    virtual bool validarDatos() = 0;
    // Writes the record inside the save's transaction. A new record's code goes into Codigo. False
    // when the record to edit no longer exists.
    virtual bool guardarRegistro(platform::db::Connection& conexion) = 0;
    // Edited record: rewrites the copies in other tables, inside the same transaction. Run each
    // procedure through paso().
    virtual void propagarCambios(platform::db::Connection& conexion);
    // New record asked for by another window: hands it to that window's receiver().
    virtual void devolverRegistro();
    // After each stored record (committed).
    virtual void registroGuardado();
    // Shown when guardarRegistro found nothing to rewrite; by default the window's noHallado.
    virtual QString mensajeNoHallado() const;
    // The stored record the window edits, read as it stands, so that a save can tell whether another
    // workstation changed it since the load; nothing watched by default.
    virtual platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const;

    // The person/company choice of the windows that have one: the frame Frame2 with opt_Tipo_0
    // "Persona física" and opt_Tipo_1 "Sociedad", inside padre. Choosing an option runs alElegir
    // with the form it stands for as the window's procedure opt_Tipo_Click. The choice is bound to sociedadElegida
    // (none while neither option is chosen), compared by the unsaved-changes check as told.
    struct OpcionesTipo
    {
        QGroupBox* marco = nullptr;
        QRadioButton* persona = nullptr;
        QRadioButton* sociedad = nullptr;
    };
    OpcionesTipo crearOpcionesTipo(QWidget* padre, const std::function<void(FormaPersona)>& alElegir,
                                   Comparacion comparacion);
    // The choice the options show: true for "Sociedad"; set by the load before it shows the record.
    std::optional<bool> sociedadElegida;
    // The tab order of the window's controls, in the order given.
    void ordenarTabulacion(const QList<QWidget*>& orden);

    const Descripcion& descripcion() const { return m_descripcion; }
    // The asking window's receiver of the new record; empty when no window asked for it.
    const seleccion::Receptor& receptor() const { return m_receptor; }

private:
    void construir();
    void tomarContrato(const ContratoEditor& contrato) override;
    bool cargar(platform::db::Connection& conexion) override;
    bool guardarAlCerrar() override;
    // True when the record was stored and committed.
    bool guardar();
    bool escribirEnTransaccion();
    void terminarGuardado();

    Descripcion m_descripcion;
    platform::db::RecordSnapshot m_registroLeido;
    QWidget* m_contenido = nullptr;
    QHBoxLayout* m_botones = nullptr;
    int m_cancelarCierre = 0;
    // The save found the record deleted by another workstation and the user chose to close the window.
    bool m_cerrarSinGuardar = false;
    seleccion::Receptor m_receptor;
};
