#pragma once

#include "base/ficheroIni.h"
#include "base/finPrograma.h"
#include "base/gestorVentanas.h"
#include "base/ventanaEditor.h"
#include "platform/db/row.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"
#include "tests/support/programa.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;
class VentanaImpreso;
class VentanaLista;
class frmBuscar;
class frmBuscarSeleccionar;

namespace testsupport {

// A line of "inicio.ini": "clave=valor" under "[seccion]".
struct EntradaIni
{
    QString seccion;
    QString clave;
    QString valor;
};

// What a suite's program looks like. Every member has the value most suites want.
struct OpcionesEntorno
{
    enum class Menu {
        // Built, shown and active before the test starts.
        Ahora,
        // Built on the first call of menu(): a test that never needs it runs without one.
        AlUsarlo,
    };

    // The lines of "inicio.ini", in this order; no file when there are none.
    QList<EntradaIni> ini;
    // Adds "[BD] ruta=" the database folder, after the lines of "[Opciones]".
    bool iniNombraBaseDatos = false;
    // The five default contract templates under "[PLANTILLAS_CONTRATOS]", as the first run writes
    // them, and the shipped empty document in "Contratos/".
    bool plantillasContratos = false;
    // Seed data: files of SQL statements run into the database, in this order (see ficheroDatos()).
    QStringList datos;
    // What is wired into the main window, the way the program's main() wires its subsystems.
    std::function<void(frmMenu&)> integrar;
    Menu menu = Menu::Ahora;
    QSize tamano {1400, 900};
    // The main window's list requests are kept in listas instead of opening a list.
    bool registrarPeticionesLista = false;
};

// A seed file shared by several suites: ficheroDatos(u"personas.sql"_s) is tests/support/datos/personas.sql.
QString ficheroDatos(const QString& nombre);

// The program of a window test: a program folder and a fresh database with the program's globals
// pointed at them (ProgramaDePrueba), the seed data in the database, and the main window with what
// the suite wires in. The end of the program is counted (terminaciones) instead of done. On going,
// the windows close without their closing checks: the test decides what it closes and how.
//
// A form is named by its code ("A1"): its menu entry is "mnu_<code>" and its window
// "frmDatosImpreso_<code>".
class EntornoPrograma : public ProgramaDePrueba
{
public:
    explicit EntornoPrograma(OpcionesEntorno opciones = {});
    ~EntornoPrograma();
    EntornoPrograma(const EntornoPrograma&) = delete;
    EntornoPrograma& operator=(const EntornoPrograma&) = delete;

    // False, with the reason in a warning, when the folder, the database, the ini or the seed data
    // could not be made.
    bool esValido() const { return m_valido; }
    int terminaciones() const { return m_terminaciones; }

    // "inicio.ini" as the program reads it.
    QString leerIni(const QString& seccion, const QString& clave) const;
    // A folder of the test's own for the documents it makes, ending in "/".
    QString carpetaDocumentos() const;
    // The default template of type numero (1 to 5), as the first run writes it.
    QString plantilla(int numero) const;

    // Statements on a connection of their own: a script of statements separated by ";", or one
    // statement with its bound parameters.
    void ejecutar(const QString& sql, const platform::db::Params& parametros = {}) const;
    // Runs the seed file in one transaction: all of it or, with an error, none of it.
    void cargarDatos(const QString& fichero) const;
    platform::db::Rows consultar(const QString& sql, const platform::db::Params& parametros = {}) const;
    int contar(const QString& tabla) const;

    frmMenu& menu();
    // The open child window called nombre, or nullptr.
    QWidget* ventana(const QString& nombre);
    // From now on the main window's list requests are kept in listas instead of opening a list.
    void registrarPeticionesLista();
    QList<PeticionLista> listas;
    // The list types of those requests, in order.
    QList<TipoLista> listasAbiertas() const;

    // Opens a record window the way the lists do: created by name, given the contract (the record
    // code), captioned "Nuevo" or "Modificar" and shown. A window opened for a choice hands its new
    // record to receptor.
    QWidget* abrirVentana(const QString& nombre, ModoVentana modo, int codigo = 0,
                          std::optional<OrigenSeleccion> origen = {}, const seleccion::Receptor& receptor = {});
    // Opens the registered window nombre the way the maintenance list does: the open one is closed
    // first (its closing check runs; nullptr when it stays), then a new one gets the contract
    // (mode, impreso key) and is shown.
    QWidget* abrirComoLista(const QString& nombre, ModoVentana modo, qint32 clave = 0);
    // Gives a window made by the test the contract, then TipoImpreso when given, and shows it.
    QWidget* mostrar(std::unique_ptr<QWidget> ventana, ModoVentana modo, qint32 clave = 0,
                     TipoImpreso tipoImpreso = TipoImpreso::Ninguno);
    // Shows a stand-in for another window (an asking window, the maintenance list) under its name.
    QWidget* mostrarSustituto(std::unique_ptr<QWidget> sustituto, const QString& nombre);
    // Triggers the menu entry and returns the window it opened, or nullptr.
    QWidget* abrirDesdeMenu(const QString& entrada, const QString& nombreVentana);

    // The maintenance list of the form's menu entry, opened afresh; the list on screen.
    frmBuscar* abrirLista(const QString& formulario);
    frmBuscar* lista();
    // Opens the form's window through its list: "Nuevo", or "Modificar" on the row clave.
    VentanaImpreso* abrir(const QString& formulario, qint32 clave = 0);
    VentanaImpreso* abierta(const QString& formulario);

    // The open pick list, and choosing its row clave ("K" + code) with its Select button.
    frmBuscarSeleccionar* seleccion();
    bool elegir(const QString& clave);
    // Makes the row clave ("K" + code) of a list the current one; false when it is not listed.
    static bool seleccionarFila(VentanaLista& lista, const QString& clave);

private:
    bool prepararCarpeta(const OpcionesEntorno& opciones);
    bool escribirIni(const OpcionesEntorno& opciones);
    void crearMenu();

    OpcionesEntorno m_opciones;
    QTemporaryDir m_documentos;
    std::unique_ptr<frmMenu> m_menu;
    modFunciones::ManejadorTerminar m_terminarAnterior;
    int m_terminaciones = 0;
    bool m_valido = false;
};

} // namespace testsupport
