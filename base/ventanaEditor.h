#pragma once

#include "base/origenSeleccion.h"
#include "base/receptorSeleccion.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class Sesion;

// The mode an editing window opens in: a new record (or impreso, cost, line), or the one of the
// key given.
enum class ModoVentana { Alta, Modificar };

// The editor-window contract: what a list or another window sets on a record or impreso window
// before that window loads.
struct ContratoEditor
{
    ModoVentana Modo = ModoVentana::Alta;
    // Record windows: the code of the record to edit.
    std::optional<qint32> Codigo;
    // Impreso windows: the key of the stored impreso to edit.
    std::optional<qint32> Clave;
    // The field of the window that asked the pick list for a new record; none from a maintenance
    // list.
    std::optional<OrigenSeleccion> Origen;
    // Where a record created for another window (from its pick list) is handed back: the asking
    // window's own receiver, passed on by the pick list. Empty: the new record is stored only.
    seleccion::Receptor receptor {};
};

// Implemented by every record and impreso window: iniciar() takes the program's session, which the
// window works on from then on, and the contract, and loads the window (the tag is the mode). The
// opener then sets the caption and shows the window.
class VentanaEditor
{
public:
    virtual ~VentanaEditor();
    virtual void iniciar(Sesion& sesion, const ContratoEditor& contrato) = 0;
};

// Windows are created by name ("frmArquitecto", "frmDatosImpreso_A2"…) so that the lists can open
// windows of subsystems that themselves use the lists. Each subsystem registers its windows in the
// session's registry (Registros) when it is wired into the main window.
class RegistroVentanas
{
public:
    // A window that works on the program's session from its construction.
    using Fabrica = std::function<std::unique_ptr<QWidget>(Sesion&)>;
    // A window that needs no session, or takes it when started (VentanaEditor::iniciar).
    using FabricaSinSesion = std::function<std::unique_ptr<QWidget>()>;

    void registrar(const QString& nombre, Fabrica fabrica);
    void registrar(const QString& nombre, FabricaSinSesion fabrica);
    bool existe(const QString& nombre) const;
    // A new, not yet loaded window of the program's sesion, or nullptr when no window of that name
    // is registered.
    std::unique_ptr<QWidget> crear(const QString& nombre, Sesion& sesion) const;

private:
    QHash<QString, Fabrica> m_fabricas;
};
