/*
 * Drives impreso windows through their own controls for GUI tests: it sets up the program with its
 * windows wired in, opens new or stored impresos, chooses their project, prints, closes them and
 * compares the pages with references. The helpers build on one another: imprimirModelo gets its
 * window from nuevoConProyecto, which sets the code through elegirCodigoProyecto, then prints and
 * takes the pages from the preview open in the session.
 */
#include "tests/support/formularios.h"

#include "base/procedimiento.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/integracion.h"
#include "impresos/common/pieImpreso.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "people/propietarioPersonas.h"
#include "platform/report/pagemodel.h"
#include "platform/report/pdffile.h"
#include "projects/integracion.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace testsupport {

OpcionesEntorno opcionesFormularios(const QStringList& datos, const std::function<void(frmMenu&)>& integrar)
{
    OpcionesEntorno opciones;
    for (const QString& fichero : datos)
        opciones.datos.append(ficheroDatos(fichero));
    // integrar is captured by copy because the lambda is kept in the options and runs after this
    // function has returned. It must hold a callable: calling an empty std::function throws.
    opciones.integrar = [integrar](frmMenu& menu) {
        integrarListasCompletas(menu);
        integrarImpresos(menu);
        integrarProyectos(menu);
        // Whether a person an impreso names still exists is the people's to answer, as at start-up.
        propietarioPersonas::registrar(menu.gestorVentanas().sesion());
        integrar(menu);
    };
    return opciones;
}

namespace {

// Puts off the main window until its first use, which lets the constructor below run the seed
// before it calls menu().
OpcionesEntorno conMenuAlUsarlo(OpcionesEntorno opciones)
{
    opciones.menu = OpcionesEntorno::Menu::AlUsarlo;
    return opciones;
}

} // namespace

EntornoFormularios::EntornoFormularios(const char* semilla, const std::function<void(frmMenu&)>& integrar)
    : EntornoPrograma(conMenuAlUsarlo(opcionesFormularios({}, integrar)))
{
    // The rows first, then the main window, as with seed files.
    ejecutar(QString::fromUtf8(semilla));
    menu();
}

VentanaImpreso* EntornoFormularios::abrirImpreso(const QString& menu, const QString& ventana, qint32 clave)
{
    frmBuscar* lista = abrirLista(menu);
    // Rows are found by a text key, so clave 12 looks for "K12".
    if (!lista || !seleccionarFila(*lista, QStringLiteral("K") + QString::number(clave)))
        return nullptr;
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    // The parameter ventana hides the method of the same name, hence this->. A window of another
    // class comes out of the cast as nullptr.
    auto* abierta = qobject_cast<VentanaImpreso*>(this->ventana(ventana));
    if (abierta && !QTest::qWaitForWindowExposed(abierta))
        return nullptr;
    return abierta;
}

// Printing is taken to be the first action of the toolbar, so the window must have that toolbar
// and keep that order.
void imprimir(QWidget* ventana)
{
    ventana->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s)->actions().first()->trigger();
}

void elegirCodigoProyecto(VentanaImpreso& ventana, const QString& codigo)
{
    ventana.bandaProyecto()->establecer(datosImpreso::leerCodigo(codigo), ventana.bandaProyecto()->titulo());
}

VentanaImpreso* nuevoConProyecto(EntornoPrograma& entorno, const QString& formulario, const QString& proyecto)
{
    VentanaImpreso* ventana = entorno.abrir(formulario);
    if (!ventana)
        return nullptr;
    // The code is looked up as a number: "0012" finds project 12, and text that is no number looks
    // for 0.
    const platform::db::Rows filas = entorno.baseDatos.query(
        u"SELECT Trabajo FROM Proyectos_A WHERE PryCod = :Codigo"_s, {{u":Codigo"_s, proyecto.toInt()}});
    // This call passes back the title the band already has, so the stored title has to be put in
    // its box as a separate step.
    elegirCodigoProyecto(*ventana, proyecto);
    control<QLineEdit>(ventana, u"txt_Proyecto"_s)
        ->setText(filas.isEmpty() ? u"Borrado"_s : filas.first().text(u"Trabajo"_s));
    return ventana;
}

void cerrarSinGuardar(ScopedDialogs& dialogos, QWidget* ventana)
{
    if (!ventana)
        return;
    // The answer is queued before closing because the question comes up while cerrarVentana runs.
    // A window that closes without asking leaves it unused, and the last check fails. QVERIFY
    // returns from this helper only, so the calling test goes on.
    dialogos->expectMessage(platform::ui::Button::No, mensajesImpreso::Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void devolverAVentanaCerrada(EntornoPrograma& entorno, const QString& formulario)
{
    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = entorno.abrir(formulario);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QPointer<frmBuscarSeleccionar> lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // Deletion may wait for the event loop, so this keeps processing events until the pointer
    // clears. The list may have gone with the window, which is why it is tested again before the
    // click.
    QTRY_VERIFY(ventana.isNull());
    if (lista) {
        lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(0, 0));
        QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    }
    QVERIFY(!entorno.abierta(formulario));
}

void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const platform::report::PageModel& paginas)
{
    // The PDF is written before the comparison, so it is there even when that fails. "parte.txt"
    // gives "parte.pdf"; the copy is needed because replace() changes the string in place.
    platform::report::exportPdf(paginas, salidas + u'/' + QString(nombre).replace(u".txt"_s, u".pdf"_s));
    compararConReferencia(carpeta, salidas, nombre, paginas.dump());
}

void guardarCaptura(QWidget* ventana, const QString& salidas, const QString& nombre)
{
    if (ventana)
        ventana->window()->grab().save(salidas + u'/' + nombre + u".png"_s);
}

const platform::report::PageModel* imprimirModelo(EntornoPrograma& entorno, const QString& formulario,
                                                  const QString& proyecto,
                                                  const std::function<void(VentanaImpreso&)>& rellenar)
{
    // The blank form takes no values, so rellenar is not called on this path.
    if (proyecto.isEmpty()) {
        frmBuscar* lista = entorno.abrirLista(formulario);
        if (!lista) {
            // qFail only records the failure and does not leave the function, so each of these
            // cases also returns nullptr.
            QTest::qFail("The form's list did not open", __FILE__, __LINE__);
            return nullptr;
        }
        lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    } else {
        VentanaImpreso* ventana = nuevoConProyecto(entorno, formulario, proyecto);
        if (!ventana) {
            QTest::qFail("The impreso window did not open", __FILE__, __LINE__);
            return nullptr;
        }
        // Fixed values keep the day of the run out of these boxes. rellenar runs afterwards and
        // can overwrite them.
        ventana->pieImpreso()->txt_Lugar->setText(QStringLiteral("Toledo"));
        ventana->pieImpreso()->txt_Fecha->setText(QStringLiteral("7 de mayo de 2025"));
        rellenar(*ventana);
        imprimir(ventana);
    }
    frmVisorCrystal* vista = frmVisorCrystal::abierto(entorno.sesion);
    if (!vista) {
        QTest::qFail("The print opened no preview", __FILE__, __LINE__);
        return nullptr;
    }
    // The caller gets a pointer and no copy, so the pages must be read while the preview still
    // exists.
    return &vista->pageModel();
}

} // namespace testsupport
