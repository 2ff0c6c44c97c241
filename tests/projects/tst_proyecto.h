/*
 * Gathers what the sources with the project window's tests share: inline helpers that read the
 * architects list and work a picker, the options that build the test program, and the test class
 * itself. The helpers take the window as a QWidget or its list as a model. A slot pair X_data and
 * X forms one table-driven test: Qt Test calls X once per row that X_data adds.
 */
#pragma once

#include "base/sesion.h"
#include "impresos/fees/copiasPersonas.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "people/integracion.h"
#include "platform/core/error.h"
#include "platform/ui/maskeddateedit.h"
#include "projects/datosProyectos.h"
#include "projects/frmOpcionesArquitecto.h"
#include "projects/frmProyecto.h"
#include "projects/integracion.h"
#include "projects/modeloArquitectos.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/clavesLista.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"
#include "tests/support/volcado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

// What the project window's tests share: the window's name, its closing question and the
// readings of its architects list.
namespace pruebasProyecto {

inline const QString Proyecto = QStringLiteral("frmProyecto");
inline const QString Pregunta = QStringLiteral("¿Desea guardar los cambios antes de salir?");

// The cast is unchecked, so ventana has to be the project window. The list belongs to that window:
// fetch it again after closing and reopening.
inline ModeloArquitectos& lista(QWidget* ventana)
{
    return static_cast<frmProyecto*>(ventana)->arquitectos();
}

// The texts a column of the list shows.
inline QStringList columna(const ModeloArquitectos& modelo, int columna)
{
    QStringList textos;
    for (int i = 0; i < modelo.rowCount(); ++i)
        textos.append(modelo.data(modelo.index(i, columna)).toString());
    return textos;
}

// Writes the codes the way the pickers' keys are spelt, code 4 as "K4", in list order, so one
// spelling serves elegir and the comparisons.
inline QStringList claves(const ModeloArquitectos& modelo)
{
    QStringList textos;
    for (const ArquitectoLista& a : modelo.filas())
        textos.append(QStringLiteral("K%1").arg(a.codigo()));
    return textos;
}

// The row of the own company as the list holds it and draws it.
inline void compararPropiaSociedad(const ModeloArquitectos& modelo, int fila, bool propia)
{
    // The flag and the colour are checked apart, so a row that changes its state but keeps the old
    // colour fails. An ordinary row has no colour of its own, hence the empty QVariant.
    QCOMPARE(modelo.fila(fila).esPropiaSociedad, propia);
    QCOMPARE(modelo.data(modelo.index(fila, 0), Qt::ForegroundRole),
             propia ? QVariant(ModeloArquitectos::Azul) : QVariant());
}

// Opens a picker of the project window and hands back the row of clave, or the ticked rows given.
inline void elegir(QWidget* ventana, int indice, const QStringList& marcar, const QString& clave = {})
{
    // indice also numbers the clearing buttons: img_Borrar_4 empties what img_Buscar_4 fills. A
    // failed QVERIFY here returns from this helper, not from the test, which is marked as failed
    // but goes on with its next line.
    testsupport::pulsar(ventana, QStringLiteral("img_Buscar_%1").arg(indice));
    frmBuscarSeleccionar* seleccion = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(seleccion);
    ModeloLista& modelo = seleccion->modelo();
    if (seleccion->conCasillas()) {
        // A picker can open with earlier choices already ticked, so the ticks are cleared first;
        // otherwise K11 chosen before would stay beside K10 asked for now.
        for (int i = 0; i < modelo.numeroFilas(); ++i)
            modelo.marcar(i, false);
        for (const QString& k : marcar) {
            QVERIFY2((testsupport::posicionDeClave(modelo, k) >= 0), qPrintable(k));
            modelo.marcar(testsupport::posicionDeClave(modelo, k), true);
        }
    }
    if (!clave.isEmpty()) {
        QVERIFY2((testsupport::posicionDeClave(modelo, clave) >= 0), qPrintable(clave));
        seleccion->lvw_Resultados->selectionModel()->select(
            modelo.index(testsupport::posicionDeClave(modelo, clave), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QTest::mouseClick(seleccion->cmd_Seleccionar, Qt::LeftButton);
}

// The people suites' program with the rows of a project's people and the project window wired in.
inline testsupport::OpcionesEntorno opcionesProyecto()
{
    // The assignment below replaces the data files of the people suites and does not add to them:
    // the seed is proyecto.sql alone.
    testsupport::OpcionesEntorno opciones = opcionesPersonas();
    opciones.datos = {testsupport::ficheroDatos(QStringLiteral("proyecto.sql"))};
    // The projects wired whole (their window, list and owner) once, with the person windows.
    opciones.integrar = [](frmMenu& menu) {
        testsupport::integrarListasCompletas(menu);
        integrarProfesionales(menu);
        integrarProyectos(menu);
        copiasPersonas::registrar(menu.gestorVentanas().sesion());
    };
    return opciones;
}

} // namespace pruebasProyecto

// Both test sources implement slots of this class. The ones under private slots are what Qt Test
// runs, in the order declared; prepararCaso and abrir stand outside them and so are not taken for
// tests.
class TestProyecto : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestProyecto()
        : SuiteConPrograma(pruebasProyecto::opcionesProyecto)
    { }

private slots:
    void fechaDeCaja_data();
    void fechaDeCaja();
    void leerCodigo_data();
    void leerCodigo();
    void participacion_data();
    void participacion();
    void reparto_data();
    void reparto();
    void altaCompletaYReapertura();
    void cargaDeFaltantes();
    void validacion_data();
    void validacion();
    void preguntasDeSociedad_data();
    void preguntasDeSociedad();
    void cierre_data();
    void cierre();
    void preguntaSoloSiCambia_data();
    void preguntaSoloSiCambia();
    void nombreLargo_guardadoComoSeMuestra();
    void fallaEnlaceNoCambiaNada();
    void preMarcadoDeSeleccion();
    void opcionesArquitecto();
    void opcionesArquitecto_seVenEnteras_data();
    void opcionesArquitecto_seVenEnteras();
    void camposYAyudaDeFecha();
    void fechasCabenEnSusCajas_data();
    void fechasCabenEnSusCajas();
    void altaPedidaPorOtraVentana_data();
    void altaPedidaPorOtraVentana();
    void fechasIlegibles_seConservanAlGuardarOtraCosa_data();
    void fechasIlegibles_seConservanAlGuardarOtraCosa();
    void fechaIlegibleEditada_seGuardaLaFechaTecleada();

private:
    void prepararCaso() override;
    QWidget* abrir(ModoVentana modo, int codigo = 0);
};
