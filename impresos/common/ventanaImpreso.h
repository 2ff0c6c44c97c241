#pragma once

#include "shell/comprobacionCambios.h"
#include "shell/ventanaEditor.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolBar;
class frmMenu;

namespace platform::db {
class Connection;
}

// The frame of the impreso windows: the editor-window contract, the load with the footer a new
// impreso proposes, the snapshot and the closing question, the validation messages and the print
// (history row, print tables emptied and refilled, commit, report preview, refresh of the list,
// and the closing of a new impreso with the reopening of its list). A window adds its controls,
// its record mapping and the steps below; impresos/common/README.md tells how.
class VentanaImpreso : public QWidget, public VentanaEditor
{
    Q_OBJECT

public:
    ~VentanaImpreso() override;

    // The editor-window contract, read by the load: "ALTA" or "MODIFICAR", and the key of the
    // stored impreso to edit.
    QString Modo;
    qint32 Clave = 0;

    // Takes the contract, sets the tag to the mode and loads the window. A window loads once: a
    // loaded window keeps its mode, key, tag and fields, so a list that could not close it (its
    // closing question answered with Cancel) never hands it another impreso.
    void iniciar(const ContratoEditor& contrato) override;
    bool cargada() const { return m_cargada; }
    // The mode the window was opened with; the print and the history row go by it.
    const QString& tag() const { return m_tag; }
    bool esAlta() const;

    // The print button.
    void tlb_BotoneraImprimir_ButtonClick();
    // True when the impreso may be stored; otherwise the first missing field's sentence has been
    // shown and the focus moved there.
    bool validarDatos();
    // True when a compared field differs from the snapshot, letter case aside.
    bool PreguntarGuardarCambios() const;

    // The footer and the print tool bar every impreso has; the window's builder creates and places
    // them through crearPie() and crearBotoneraImprimir().
    QLineEdit* txt_Lugar = nullptr;
    QLineEdit* txt_Fecha = nullptr;
    QToolBar* tlb_BotoneraImprimir = nullptr;

protected:
    // What tells one impreso from another in the frame's own steps.
    struct Descripcion
    {
        // The window's name in the error log.
        QString formulario;
        // Emptied, in this order, by every print before the print rows are written.
        QStringList tablasImpresion;
        // Report layout, report code and preview caption of a print.
        QString informe;
        QString codigoInforme;
        QString tituloVista;
        // Reopens the maintenance list of the kind after the first print of a new impreso.
        void (frmMenu::*abrirLista)() = nullptr;
    };

    VentanaImpreso(Descripcion descripcion, QWidget* parent);
    const Descripcion& descripcion() const { return m_descripcion; }

    // Builder aids: the footer boxes with their length limits (a limit of 0 for the place: a
    // footer with a date alone, and txt_Lugar stays null), and the tool bar with its one print
    // button, created inside padre.
    void crearPie(QWidget* padre, int limiteLugar, int limiteFecha);
    QToolBar* crearBotoneraImprimir(QWidget* padre);
    // Call at the end of the builder: the fields the closing check compares, in order.
    void terminarConstruccion(const QStringList& camposComprobados);

    // The steps of a window.
    // First step of every load, before the footer a new impreso proposes; false ends the load there
    // (no footer, no stored impreso, no snapshot).
    virtual bool prepararCarga(platform::db::Connection& conexion);
    // Load in "ALTA", after the proposed place and date.
    virtual void prepararAlta(platform::db::Connection& conexion);
    // Load in "MODIFICAR": fills the fields from the stored impreso Clave; false when it no longer
    // exists.
    virtual bool cargarRegistro(platform::db::Connection& conexion) = 0;
    // The window's checks, stopping at the first failure, which returns rechazar(...).
    virtual bool comprobarDatos() = 0;
    // Stores the history row: a new one in "ALTA", the row Clave in "MODIFICAR". False when that
    // row no longer exists. Failures throw platform::Error.
    virtual bool guardarDatosHistorico(platform::db::Connection& conexion) = 0;
    // Writes the print rows into the just emptied print tables. Failures throw platform::Error.
    virtual void guardarDatosTemporal(platform::db::Connection& conexion) = 0;
    // Values of the window's own that the snapshot keeps beside the compared fields (rows of a
    // list, for instance): taken with it, and a difference counts as a change.
    virtual void tomarInstantaneaPropia() { }
    virtual bool hayCambiosPropios() const { return false; }
    // After the commit: by default the print order of the window's layout with its report code.
    virtual void mostrarInforme();
    // After the first print of a new impreso, once the window has closed.
    virtual void reabrirLista(frmMenu& menu);

    // A validation refusal: the sentence (exclamation icon, "Aviso") and the focus on foco.
    bool rechazar(const QString& mensaje, QWidget* foco);
    // A box whose text, without blanks at either end, is empty.
    static bool estaVacia(const QLineEdit* caja);

    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void tomarInstantanea();
    // The print's transaction: true once committed. A failure has been logged, rolled back and
    // reported by then.
    bool escribirImpresion(platform::db::Connection& conexion);
    // "Sí" to the closing question: true when the window may close.
    bool guardarAlCerrar();
    // Runs a step of a store under its own procedure name; a failure is logged and shown under
    // that name and fails the whole store.
    void paso(const QString& procedimiento, const std::function<void()>& trabajo);

    Descripcion m_descripcion;
    QString m_tag;
    bool m_cargada = false;
    bool m_instantaneaTomada = false;
    ComprobacionCambios m_cambios;
};
