#pragma once

#include "base/gestorVentanas.h"
#include "base/menuPrincipal.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class CMdiBackground;
class QAction;
class QMdiArea;

// The program's main window and its only dispatcher: the menu bar and the tool bar reach every
// list and window, the client area holds the child windows, and closing it is the way out of the
// program. Entries whose windows other parts of the program provide stay disabled until those
// parts install their openers (establecerAbridorListas, establecerListaImpresos,
// establecerAbridorCopia, establecerAbridorRestauracion, conectarAccion); the windows the program
// adds beyond the fixed tree bring their own entries (agregarEntrada).
class frmMenu : public QMainWindow, public MenuPrincipal
{
    Q_OBJECT

public:
    // The main window of the program's sesion.
    explicit frmMenu(Sesion& sesion, QWidget* parent = nullptr);
    ~frmMenu() override;

    // The main window holding ventana (a child window or anything inside one), or nullptr.
    static frmMenu* de(const QWidget* ventana);

    // Each opens the maintenance list of its kind afresh, replacing any list on screen. The impreso
    // entries open the lists the impreso side installs (establecerListaImpresos).
    void mnu_Proyectos_Click();
    void mnu_Arquitectos_Click();
    void mnu_Aparejadores_Click();
    void mnu_Contratistas_Click();
    void mnu_Clientes_Click();

    GestorVentanas& gestorVentanas() const override { return *m_gestor; }
    QWidget& ventana() override { return *this; }

    void establecerAbridorListas(GestorVentanas::AbridorLista abridor) override;
    bool establecerListaImpresos(const EntradaLista& lista) override;
    // Opens the backup window; with salirAlTerminar the program ends when that window closes.
    using AbridorCopia = std::function<void(bool salirAlTerminar)>;
    void establecerAbridorCopia(AbridorCopia abridor);
    void establecerAbridorRestauracion(std::function<void()> abridor);
    void conectarAccion(const QString& nombre, std::function<void()> accion) override;
    void agregarEntrada(const EntradaMenu& entrada, std::function<void()> accion) override;
    // Once every subsystem is wired: throws ErrorCableado naming the entries of the fixed tree that
    // no part of the program gave their action or their list, which would stay disabled.
    void comprobarEntradas() const;
    void agregarCierreAlSalir(CierreAlSalir cerrar) override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void construirVentana(Sesion& sesion);
    void construirMenu();
    void construirBarra();
    void conectarProcedimientos();
    void MDIForm_Load();
    void MDIForm_Unload(bool& cancelar);

    void mnu_RealizarCopia_Click();
    void mnu_RestaurarCopia_Click();
    void mnu_Salir_Click();
    void tlb_Menu_ButtonClick(int posicion);

    // The list of stored impresos installed for the procedure of that name; nothing until one is.
    void abrirListaImpresos(const QString& delProcedimiento);
    void habilitarListas();
    void terminar();
    bool cerrarVentanasExternas();
    QAction* accion(const QString& nombre) const;
    // Enables entrada, running trabajo under the entry's procedure name when it is chosen.
    void asignarAccion(QAction& entrada, std::function<void()> trabajo);
    void habilitar(const QStringList& nombres, bool habilitadas);

    QMdiArea* m_client = nullptr;
    std::unique_ptr<GestorVentanas> m_gestor;
    std::unique_ptr<CMdiBackground> m_fondo;
    QHash<QString, QAction*> m_acciones;
    // The entries of the tree that only show a window or a document, which the subsystems wire.
    QStringList m_conectables;
    // The request of each impreso entry's list, by the entry's procedure.
    QHash<QString, PeticionLista> m_listasImpresos;
    AbridorCopia m_abridorCopia;
    std::function<void()> m_abridorRestauracion;
    QList<CierreAlSalir> m_cierresAlSalir;
    // Set once the end of the program has been requested, so that closing the windows on the way
    // out does not ask again.
    bool m_terminando = false;
    // Set when a window outside the client area, closing once its save has ended, lets the end of
    // the program go on: the question was answered before.
    bool m_salidaRespondida = false;
};
