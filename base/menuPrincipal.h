#pragma once

#include "base/gestorVentanas.h"

#include <QString>

#include <functional>

class QWidget;

// An entry a subsystem adds to the menu tree for a window of its own: its mnu_… name, its caption
// ("&" before the access key), and its place: under the menu padre ("mnu_OtrosDocumentos"; empty for
// the menu bar itself, where it runs on being chosen) and before its entry antesDe (empty: last).
struct EntradaMenu
{
    QString nombre;
    QString texto;
    QString padre;
    QString antesDe;
};

// What a subsystem's wiring needs of the program's main window: the window manager of its client
// area, the entries it enables, and the window itself (to place windows of its own over it and to
// own what lives as long as it does). The main window implements it; the subsystems' integracion
// files take it and never know the main window's class.
class MenuPrincipal
{
public:
    virtual GestorVentanas& gestorVentanas() const = 0;
    virtual QWidget& ventana() = 0;

    // Installs the opener of the maintenance list and enables the list entries and tool buttons (an
    // impreso entry once its list is installed too).
    virtual void establecerAbridorListas(GestorVentanas::AbridorLista abridor) = 0;
    // Installs the list of stored impresos that the impreso entry of lista.procedimiento
    // ("mnu_A1_Click" to "mnu_Certificado_Click") opens, replacing the one it had; false for the
    // procedure of any other entry.
    virtual bool establecerListaImpresos(const EntradaLista& lista) = 0;
    // Enables the entry nombre and runs accion when it is chosen, logging a platform::Error under
    // the entry's procedure name; wiring it again replaces the action. For the entries of the
    // program's fixed menu tree (shell/frmMenu.cpp) that only show a window or a document
    // (mnu_Configuracion, mnu_Contrato, mnu_Editor, mnu_Incompatibilidades, mnu_ListaChequeo_0 to
    // mnu_ListaChequeo_5, mnu_Indice (also F1 and tool button 11), mnu_AyudaSimbolos); throws
    // ErrorCableado for a name not in the tree, a menu, a separator, an entry with a behaviour of
    // its own (the lists, the impresos, the backups, "Salir") or an empty accion. A new window's
    // entry is not added to that tree: its subsystem adds it with agregarEntrada.
    virtual void conectarAccion(const QString& nombre, std::function<void()> accion) = 0;
    // Adds entrada to the menu tree, enabled, running accion when it is chosen (a platform::Error
    // logged under "<nombre>_Click"). Throws ErrorCableado for a name the menu already has, a padre
    // that is not a menu of it, an antesDe that is not an entry of padre, or an empty accion.
    virtual void agregarEntrada(const EntradaMenu& entrada, std::function<void()> accion) = 0;
    // Windows that live outside the client area and may hold unsaved work (the rich-text editor):
    // before the program ends, each cerrar runs the window's own closing question: true once the
    // window has closed. False keeps the program running: the user cancelled, or a save failed; or
    // the window is ending a save of its own and closes when it ends, calling salir then, which goes
    // on ending the program without asking again.
    using CierreAlSalir = std::function<bool(std::function<void()> salir)>;
    virtual void agregarCierreAlSalir(CierreAlSalir cerrar) = 0;

protected:
    MenuPrincipal() = default;
    ~MenuPrincipal() = default;
    MenuPrincipal(const MenuPrincipal&) = delete;
    MenuPrincipal& operator=(const MenuPrincipal&) = delete;
};
