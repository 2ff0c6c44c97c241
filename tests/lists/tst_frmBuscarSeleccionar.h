/*
 * Declares the suite and gives inline helpers that turn what a pick list hands back into plain
 * text. A test passes abrirLista a receiver made by a Pide object; when a row is chosen the
 * receiver runs, adds the text from describir to recibido and answers with respuesta. Because
 * projects, persons and costs all end as strings, one data table can hold the expected result for
 * different list types. The receivers point back at the Pide that made them, so its lifetime is
 * part of what the tests exercise.
 */
#pragma once

#include "lists/barraEstadoLista.h"
#include "lists/frmAyudaLista.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/frmFiltrarProyectos.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "shell/frmMenu.h"
#include "tests/lists/ayudasListas.h"
#include "tests/lists/ventanasFalsas.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

using platform::ui::Button;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;
using ventanasFalsas::VentanaAlta;

// The pick list driven as a user drives it: its set-up per list type, its search bar, its sort,
// its hand-back into stand-ins of the asking windows, its New and Help buttons and its exports.
// TestBuscarSeleccionar's slots are defined by theme in tst_frmBuscarSeleccionar.cpp,
// tst_frmBuscarSeleccionar_devolucion.cpp and tst_frmBuscarSeleccionar_nuevoYAyuda.cpp.
class TestBuscarSeleccionar : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    // The shared list options are kept as opcionesListas gives them, except integrar, which is
    // replaced so that the suite runs with integrarListasCompletas.
    TestBuscarSeleccionar()
        : SuiteConPrograma([] {
            testsupport::OpcionesEntorno opciones = opcionesListas();
            opciones.integrar = testsupport::integrarListasCompletas;
            return opciones;
        })
    { }

private slots:
    void carga_data();
    void carga();
    void tablaVaciaSinAviso();
    void busqueda_data();
    void busqueda();
    void valorVacioRechazado();
    void sinResultadosAvisaYLasExportacionesVuelven();
    void campoEnBlancoOSuprimirListanTodo();
    void mascaraDeFechaEnProyectos();
    void filtrosDeTeclas_data();
    void filtrosDeTeclas();
    void ordenPorEncabezado();

    void entrega_data();
    void entrega();
    void entregaPorNombreDeColumna_data();
    void entregaPorNombreDeColumna();
    void entregaQueElPropietarioNoLeeEsUnError();
    void ventanaCerradaNoRecibeNada();
    void marcadas();
    void rechazada();
    void listaVaciaOSinFilaElegida();
    void dobleClic();
    void sinReceptor();
    void claveQueNoEsCodigoSeRegistra();

    void nuevoRegistro_data();
    void nuevoRegistro();
    void altaEntregada_data();
    void altaEntregada();
    void nuevoAutorDejaLaListaAbierta();
    void nuevoSinVentanaRegistrada();

    void ayuda_data();
    void ayuda();
    void ayudaAbiertaConservaSusTextos();
    void abiertaSinReceptor();

    void listadoDePersonas();
    void excelDePersonas();
    void excelSinCarpetaNiPlantilla();
    void pdfDePersonas();
    void proyectosPasanPorElFiltro();
    void sinRutinasNoHaceNada();

private:
    // With the default receptor the list is opened for nobody, the case sinReceptor covers.
    frmBuscarSeleccionar* abrirLista(TipoLista tipoLista, std::optional<OrigenSeleccion> origen = {}, qint16 indice = 0,
                                     const seleccion::Receptor& receptor = {});
    // clave is the list key, not the bare code: K2 picks the project with code 2.
    static void elegir(frmBuscarSeleccionar* lista, const QString& clave);
    // Looks the list up again under the menu, so a null result is how the tests see that it has
    // closed.
    frmBuscarSeleccionar* abierta() const { return frmBuscarSeleccionar::abierta(&m_entorno->menu()); }
    void instalarRutinasFalsas();
    void prepararCaso() override;

    QStringList m_llamadas;
};

// --- Hand-back ------------------------------------------------------------------------------------

namespace pruebasSeleccionar {

// A missing date becomes a dash, so it stays visible in the compared text; 5 March 2008 becomes
// 05/03/2008.
inline QString fecha(const std::optional<QDate>& dia)
{
    return dia ? dia->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// The title and dates go in through one call of arg with several texts, which fills all places in
// one pass. Chained calls would take a percent sign and digit inside a title for a place still to
// be filled.
inline QString describir(const seleccion::Proyecto& p)
{
    return QStringLiteral("project %1 '%2' visa %3 end %4")
        .arg(p.codigo)
        .arg(p.titulo, fecha(p.fechaVisado), fecha(p.fechaFinObra));
}

inline QString describir(const seleccion::Persona& p)
{
    return QStringLiteral("%1 %2 '%3' no. %4 NIF %5")
        .arg(persona::siglas(p.referencia.tipo))
        .arg(p.codigo())
        .arg(p.nombre, p.numero(), p.nif);
}

// An absent amount leaves nothing after its label, so a cost without Cc ends in "Cc " with the
// blank kept.
inline QString describir(const seleccion::Coste& c)
{
    const auto cifra = [](const std::optional<Importe>& importe) {
        return importe ? importe->formatear() : QString();
    };
    return QStringLiteral("cost '%1' Ct %2 Cc %3").arg(c.descripcion, cifra(c.ct), cifra(c.cc));
}

// Stands for the window that asked: what each of its receivers is handed, as text.
class Pide : public QObject
{
public:
    seleccion::Receptor proyecto() { return receptor<seleccion::Proyecto>(); }
    seleccion::Receptor persona() { return receptor<seleccion::Persona>(); }
    seleccion::Receptor coste() { return receptor<seleccion::Coste>(); }
    // A whole set of persons is one delivery and adds one entry to recibido, its members joined by
    // " | " in the order received.
    seleccion::Receptor personas()
    {
        return seleccion::Receptor::con<QList<seleccion::Persona>>(
            this, [this](const QList<seleccion::Persona>& lista) {
                QStringList textos;
                for (const seleccion::Persona& p : lista)
                    textos.append(describir(p));
                recibido.append(textos.join(QStringLiteral(" | ")));
                return respuesta;
            });
    }

    QStringList recibido;
    // Read at each delivery, so a test can change the answer while the list is open.
    seleccion::Respuesta respuesta = seleccion::Respuesta::Aceptada;

private:
    // The describir overload for Valor must be declared above this class. The types live in
    // another namespace, so an overload added further down would not be found when the template is
    // instantiated.
    template<typename Valor> seleccion::Receptor receptor()
    {
        return seleccion::Receptor::con<Valor>(this, [this](const Valor& valor) {
            recibido.append(describir(valor));
            return respuesta;
        });
    }
};

} // namespace pruebasSeleccionar
