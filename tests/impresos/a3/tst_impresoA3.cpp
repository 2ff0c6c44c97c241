#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "base/ventanaEditor.h"
#include "impresos/a3/cajaCifra.h"
#include "impresos/a3/datosA3.h"
#include "impresos/a3/frmDatosImpreso_A3.h"
#include "impresos/a3/informeA3.h"
#include "impresos/a3/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "platform/report/pagemodel.h"
#include "projects/integracion.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::Pregunta;

namespace {

const QString NombreVentana = u"frmDatosImpreso_A3"_s;
const QString NumeroNoValido = u"Formato numérico no válido.\nPor favor, revise el valor proporcionado"_s;
const QString UsoLargo = u"Viviendas unifamiliares adosadas en manzana cerrada con garaje"_s;

// Project 1 has a client and two architects, 2 the practice's own company, 3 nothing more.
// Reference costs: a use with Ct 1,2 and Cc 0,9, one with Ct 12, and one with Ct 9999.
const char* const Semilla = R"(
INSERT INTO Config (Municipio, Modulo) VALUES ('Villanueva de la Sierra', 485);
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (3, 'ARQUITECTO', 1, ' Estudio Norte SLP ', '');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Promociones', 'del Sur SA');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar aislada', 'Calle Mayor 3', 'Villanueva', 'Toledo', '2024/0153',
    'REF-88', '2024-03-05', NULL, 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia) VALUES (2, 'Nave industrial', NULL, NULL, NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento) VALUES (3, 'Reforma de local', 'Plaza 1');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 3, 1);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('V1', 'VIVIENDAS', 'Vivienda unifamiliar', 1.2, 0.9);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('G1', 'GARAJES', 'Garaje', 1, 1.1);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('N1', 'NAVES', 'Nave', 12, 9999);
)";

// Types into a box as the user does, then moves the focus to another box of the window.
void escribirYSalir(QLineEdit* caja, const QString& texto, QWidget* siguiente)
{
    caja->setFocus(Qt::MouseFocusReason);
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    siguiente->setFocus(Qt::MouseFocusReason);
}

} // namespace

// Form A3 driven through its real window, the pick list and the reference-cost dialog.
class TestImpresoA3 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void alta_proponeLugarFechaYModulo_data();
    void alta_proponeLugarFechaYModulo();
    void ejemploResuelto_alSalirDeLasCajas();
    void teclas_data();
    void teclas();
    void pegar_conservaPuntos();
    void salirHaciaUnMensaje_noOrdena();
    void devoluciones_listaYDialogo();
    void devolucion_proyectoNuevo();
    void imprimir_guardaYCopiaColumnaPorColumna();
    void reabrirYReimprimir_reescribeLaMismaFila();
    void cargar_muestraLoGuardadoSinCalcular();
    void validacion_data();
    void validacion();
    void cierre_respuestas_data();
    void cierre_respuestas();
    void imprimirRecalcula_data();
    void imprimirRecalcula();
    void superficieCero_avisaYSigue();
    void imprimirFallido_noGuardaNada_data();
    void imprimirFallido_noGuardaNada();
    void imprimir_proyectoOSociedadDesaparecidos_data();
    void imprimir_proyectoOSociedadDesaparecidos();
    void moduloVisible_data();
    void moduloVisible();
    void usosLargos_legiblesYDeUnTamano_data();
    void usosLargos_legiblesYDeUnTamano();
    void impresoEnBlanco_paginaDeReferencia();

private:
    frmDatosImpreso_A3* nuevoConEjemplo();
    qint32 guardarImpresoDePrueba();
    void compararConReferencia(const QString& nombre, const platform::report::PageModel& obtenido);

    frmDatosImpreso_A3* abrir(ModoVentana modo, qint32 clave = 0)
    {
        return qobject_cast<frmDatosImpreso_A3*>(m_entorno->abrirComoLista(NombreVentana, modo, clave));
    }

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestImpresoA3::init()
{
    m_entorno = std::make_unique<testsupport::EntornoFormularios>(Semilla, [](frmMenu& menu) {
        integrarConfiguracion(menu);
        integrarImpresoA3(menu);
    });
    m_entorno->registrarPeticionesLista();
}

void TestImpresoA3::cleanup()
{
    m_entorno.reset();
}

// A new impreso holding the worked example: project 1, two uses typed in and left box by box.
frmDatosImpreso_A3* TestImpresoA3::nuevoConEjemplo()
{
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    if (!v)
        return nullptr;
    v->txt_CodProyecto->setText(u"1"_s);
    v->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    // A long use wraps in its row, and every row prints at its size.
    v->txt_Usos.at(0)->setText(UsoLargo);
    v->txt_Usos.at(1)->setText(u"Garaje"_s);
    escribirYSalir(v->txt_Superficie.at(0), u"120"_s, v->txt_Ct.at(0));
    escribirYSalir(v->txt_Ct.at(0), u"1,2"_s, v->txt_Cc.at(0));
    escribirYSalir(v->txt_Cc.at(0), u"0.9"_s, v->txt_Cr.at(0));
    escribirYSalir(v->txt_Cr.at(0), QString(), v->txt_Superficie.at(1));
    escribirYSalir(v->txt_Superficie.at(1), u"35,5"_s, v->txt_Ct.at(1));
    escribirYSalir(v->txt_Ct.at(1), u"1"_s, v->txt_Cc.at(1));
    escribirYSalir(v->txt_Cc.at(1), u"1,1"_s, v->txt_Cr.at(1));
    escribirYSalir(v->txt_Cr.at(1), u"0,8"_s, v->txt_PEM);
    escribirYSalir(v->txt_PEM, u"-,5"_s, v->txt_Lugar);
    return v;
}

void TestImpresoA3::alta_proponeLugarFechaYModulo_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("totales");
    QTest::newRow("the practice's module") << QString() << u"Villanueva de la Sierra"_s << u"485,00"_s << u"0,00"_s;
    QTest::newRow("a fractional module") << u"UPDATE Config SET Modulo = 512.5"_s << u"Villanueva de la Sierra"_s
                                         << u"512,50"_s << u"0,00"_s;
    QTest::newRow("a Null module") << u"UPDATE Config SET Modulo = NULL"_s << u"Villanueva de la Sierra"_s << QString()
                                   << u"0,00"_s;
    QTest::newRow("no settings row") << u"DELETE FROM Config"_s << QString() << QString() << QString();
}

void TestImpresoA3::alta_proponeLugarFechaYModulo()
{
    QFETCH(QString, config);
    QFETCH(QString, lugar);
    QFETCH(QString, modulo);
    QFETCH(QString, totales);
    if (!config.isEmpty())
        m_entorno->ejecutar(config);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    QCOMPARE(v->txt_Lugar->text(), lugar);
    QCOMPARE(v->txt_Fecha->text(), impresos::fechaLarga(QDate::currentDate()));
    QCOMPARE(v->txt_Modulo->text(), modulo);
    for (const QLineEdit* copia : v->txt_ModuloFijo)
        QCOMPARE(copia->text(), modulo);
    QCOMPARE(v->txt_TotalSuperficie->text(), totales);
    QCOMPARE(v->txt_TotalCRef->text(), totales);
    QCOMPARE(v->txt_TotalCoste->text(), totales);
    QVERIFY(!modFunciones::conexion().isOpen());
    // What a new impreso proposes is no change.
    QVERIFY(procedimiento::cerrarVentana(v));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestImpresoA3::ejemploResuelto_alSalirDeLasCajas()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = nuevoConEjemplo();
    QVERIFY(v);
    QCOMPARE(v->txt_Superficie.at(0)->text(), u"120,00"_s);
    QCOMPARE(v->txt_Cc.at(0)->text(), u"0,90"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"1,0000"_s);
    QCOMPARE(v->txt_Cr.at(1)->text(), u"0,8000"_s);
    QCOMPARE(v->txt_CRef.at(0)->text(), u"62.856,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"523,80"_s);
    QCOMPARE(v->txt_CRef.at(1)->text(), u"15.151,40"_s);
    QCOMPARE(v->txt_Coste.at(1)->text(), u"426,80"_s);
    QCOMPARE(v->txt_TotalSuperficie->text(), u"155,50"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"78.007,40"_s);
    QCOMPARE(v->txt_TotalCoste->text(), u"501,66"_s);
    QCOMPARE(v->txt_PEM->text(), u"-0,50"_s);

    // The module typed again is copied into rows 2 to 6 and recomputes every row.
    escribirYSalir(v->txt_Modulo, u"500"_s, v->txt_Superficie.at(0));
    QCOMPARE(v->txt_ModuloFijo.at(4)->text(), u"500,00"_s);
    QCOMPARE(v->txt_CRef.at(0)->text(), u"64.800,00"_s);

    // Clicking a computed box and leaving it recomputes as well.
    v->txt_Usos.at(2)->setText(u"Trastero"_s);
    v->txt_Superficie.at(2)->setText(u"10,00"_s);
    v->txt_Ct.at(2)->setText(u"1,00"_s);
    v->txt_Cc.at(2)->setText(u"1,00"_s);
    v->txt_Cr.at(2)->setText(u"1,0000"_s);
    QTest::mouseClick(v->txt_Coste.at(2), Qt::LeftButton);
    v->txt_Lugar->setFocus(Qt::MouseFocusReason);
    QCOMPARE(v->txt_CRef.at(2)->text(), u"5.000,00"_s);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestImpresoA3::teclas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("esperado");

    const auto fila = [](const char* nombre, const char* caja, const char* texto, int inicio, int largo,
                         const char* tecla, const char* esperado) {
        QTest::newRow(nombre) << QString::fromUtf8(caja) << QString::fromUtf8(texto) << inicio << largo
                              << QString::fromUtf8(tecla) << QString::fromUtf8(esperado);
    };
    // inicio -1: the cursor at the end, nothing selected.
    fila("a full stop types a comma", "txt_Superficie_0", "12", -1, 0, ".", "12,");
    fila("a second comma is dropped", "txt_Superficie_0", "1,2", -1, 0, ",", "1,2");
    fila("a full stop as second comma too", "txt_Cc_3", "1,2", 0, 0, ".", "1,2");
    fila("a comma over a part keeps the text", "txt_Cr_0", "1,25", 2, 2, ",", "1,25");
    fila("a comma over the whole text replaces it", "txt_Cr_0", "1,25", 0, 4, ",", ",");
    fila("letters are dropped", "txt_Superficie_5", "12", -1, 0, "a", "12");
    fila("a blank is dropped", "txt_Modulo", "12", -1, 0, " ", "12");
    fila("no minus outside P.E.M.", "txt_Ct_0", "12", 0, 0, "-", "12");
    fila("backspace works", "txt_Ct_0", "12", -1, 0, "\b", "1");
    fila("typing stops at the box's length", "txt_Ct_0", "1,20", -1, 0, "5", "1,20");
    fila("P.E.M. takes a minus anywhere", "txt_PEM", "12", -1, 0, "-", "12-");
    fila("P.E.M. takes a minus in front", "txt_PEM", "12", 0, 0, "-", "-12");
    fila("P.E.M. drops a second minus", "txt_PEM", "-12", -1, 0, "-", "-12");
    fila("P.E.M. minus over the whole text", "txt_PEM", "-12", 0, 3, "-", "-");
    fila("P.E.M. full stop types a comma", "txt_PEM", "-12", -1, 0, ".", "-12,");
}

void TestImpresoA3::teclas()
{
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(int, inicio);
    QFETCH(int, largo);
    QFETCH(QString, tecla);
    QFETCH(QString, esperado);
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    auto* destino = v->findChild<QLineEdit*>(caja);
    QVERIFY(destino);
    destino->setFocus(Qt::MouseFocusReason);
    destino->setText(texto);
    if (inicio < 0)
        destino->end(false);
    else
        destino->setSelection(inicio, largo);
    if (tecla == u"\b"_s)
        QTest::keyClick(destino, Qt::Key_Backspace);
    else
        QTest::keyClicks(destino, tecla);
    QCOMPARE(destino->text(), esperado);
}

void TestImpresoA3::pegar_conservaPuntos()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    QLineEdit* superficie = v->txt_Superficie.at(0);
    superficie->setFocus(Qt::MouseFocusReason);
    QGuiApplication::clipboard()->setText(u"1.234,50"_s);
    superficie->paste();
    QCOMPARE(superficie->text(), u"1.234,50"_s);
    // Letters and blanks do not come in; a paste stops at the box's length.
    superficie->clear();
    QGuiApplication::clipboard()->setText(u"12 a3"_s);
    superficie->paste();
    QCOMPARE(superficie->text(), u"123"_s);
    QGuiApplication::clipboard()->setText(u"-1,5"_s);
    v->txt_PEM->setFocus(Qt::MouseFocusReason);
    v->txt_PEM->paste();
    QCOMPARE(v->txt_PEM->text(), u"-1,5"_s);
    QLineEdit* ct = v->txt_Ct.at(0);
    ct->setFocus(Qt::MouseFocusReason);
    ct->paste();
    QCOMPARE(ct->text(), u"1,5"_s);
}

void TestImpresoA3::salirHaciaUnMensaje_noOrdena()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    QLineEdit* superficie = v->txt_Superficie.at(0);
    superficie->setText(u"12"_s);
    // Losing the focus to a message box or a menu is not leaving the box.
    for (const Qt::FocusReason razon : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent salida(QEvent::FocusOut, razon);
        QApplication::sendEvent(superficie, &salida);
        QCOMPARE(superficie->text(), u"12"_s);
    }
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(superficie, &salida);
    QCOMPARE(superficie->text(), u"12,00"_s);
    QCOMPARE(v->txt_TotalSuperficie->text(), u"12,00"_s);
}

void TestImpresoA3::devoluciones_listaYDialogo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);

    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_0"_s), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESOA3_PROYECTO"_s);
    QVERIFY(m_entorno->elegir(u"K3"_s));
    QCOMPARE(v->txt_CodProyecto->text(), u"3"_s);
    QCOMPARE(v->txt_Proyecto->text(), u"Reforma de local"_s);

    // Row 3 receives a use: Ct and Cc cut to their boxes, Cr 1 when empty; nothing is computed.
    escribirYSalir(v->txt_Superficie.at(2), u"100"_s, v->txt_Lugar);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_3"_s), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar coste de referencia"_s);
    QCOMPARE(lista->TipoLista, u"COSTES"_s);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESOA3_USO_3"_s);
    QCOMPARE(int(lista->Indice), 3);
    QVERIFY(m_entorno->elegir(u"KN1"_s));
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QCOMPARE(v->txt_Ct.at(2)->text(), u"12,0"_s);
    QCOMPARE(v->txt_Cc.at(2)->text(), u"9.999"_s);
    QCOMPARE(v->txt_Cr.at(2)->text(), u"1,0000"_s);
    QCOMPARE(v->txt_CRef.at(2)->text(), QString());
    QCOMPARE(v->txt_Usos.at(1)->text(), QString());

    // A Cr already typed stays.
    v->txt_Cr.at(0)->setText(u"0,8000"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_1"_s), Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"KV1"_s));
    QCOMPARE(v->txt_Ct.at(0)->text(), u"1,20"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"0,8000"_s);

    // A cost created from the row's pick list gives only its use text.
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_5"_s), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QWidget* dialogo = m_entorno->menu.gestorVentanas().buscar(u"frmAddModCosteReferencia"_s);
    QVERIFY(dialogo);
    dialogo->findChild<QLineEdit*>(u"txt_Codigo"_s)->setText(u"T1"_s);
    dialogo->findChild<QLineEdit*>(u"txt_Tipo"_s)->setText(u"TRASTEROS"_s);
    dialogo->findChild<QLineEdit*>(u"txt_Descripcion"_s)->setText(u" Trastero "_s);
    dialogo->findChild<QLineEdit*>(u"txt_Ct"_s)->setText(u"1"_s);
    dialogo->findChild<QLineEdit*>(u"txt_Cc"_s)->setText(u"1"_s);
    dialogos->expectMessage(Button::Ok, u"Coste de referencia dado de alta correctamente"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Guardar"_s), Qt::LeftButton);
    QCOMPARE(v->txt_Usos.at(4)->text(), u"Trastero"_s);
    QCOMPARE(v->txt_Ct.at(4)->text(), QString());
    QCOMPARE(v->txt_Cr.at(4)->text(), QString());
    QVERIFY(dialogos->verifyAllConsumed());

    // The clear buttons: the project alone; row 1 empties the module box, not its copies.
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_0"_s), Qt::LeftButton);
    QCOMPARE(v->txt_CodProyecto->text(), QString());
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_1"_s), Qt::LeftButton);
    QCOMPARE(v->txt_Modulo->text(), QString());
    QCOMPARE(v->txt_ModuloFijo.at(0)->text(), u"485,00"_s);
    QCOMPARE(v->txt_Usos.at(0)->text(), QString());
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_3"_s), Qt::LeftButton);
    QCOMPARE(v->txt_ModuloFijo.at(1)->text(), QString());
    QCOMPARE(v->txt_Superficie.at(2)->text(), QString());
}

void TestImpresoA3::devolucion_proyectoNuevo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    v->txt_Usos.at(0)->setText(u"Vivienda"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_0"_s), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QWidget* proyecto = m_entorno->menu.gestorVentanas().buscar(u"frmProyecto"_s);
    QVERIFY(proyecto);
    proyecto->findChild<QLineEdit*>(u"txt_Trabajo"_s)->setText(u" Casa en la sierra "_s);
    dialogos->expectMessage(Button::Ok, u"Proyecto dado de alta correctamente"_s);
    QTest::mouseClick(proyecto->findChild<QPushButton*>(u"cmd_Guardar"_s), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows nuevos = m_entorno->consultar(u"SELECT PryCod FROM Proyectos_A WHERE Trabajo = 'Casa en la sierra'"_s);
    QCOMPARE(nuevos.size(), 1);
    QCOMPARE(v->txt_CodProyecto->text(), nuevos.first().text(u"PryCod"_s));
    QCOMPARE(v->txt_Proyecto->text(), u"Casa en la sierra"_s);
    QCOMPARE(v->txt_Usos.at(0)->text(), u"Vivienda"_s);
}

void TestImpresoA3::imprimir_guardaYCopiaColumnaPorColumna()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    v->txt_Lugar->setText(u" Toledo "_s);
    v->txt_Fecha->setText(u"7 de mayo de 2025"_s);
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(v.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    const Row& h = historico.first();
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    const Row& p = impresion.first();
    QCOMPARE(h.value(u"PRYCOD"_s).toInt(), 1);
    QCOMPARE(h.text(u"TIPODOC"_s), u"A3"_s);
    const QStringList comunes {
        u"PRYNOM=Vivienda unifamiliar aislada"_s,
        u"LUGAR=Toledo"_s,
        u"FECHA=7 de mayo de 2025"_s,
        u"USO1="_s + UsoLargo,
        u"USO2=Garaje"_s,
        u"USO3="_s,
        u"SUP1=120,00"_s,
        u"SUP2=35,50"_s,
        u"SUP3=<Null>"_s,
        u"CT1=1,20"_s,
        u"CC2=1,10"_s,
        u"CR1=1,0000"_s,
        u"CR2=0,8000"_s,
        u"CR6=<Null>"_s,
        u"MODULO=485,00"_s,
        u"CREF1=62.856,00"_s,
        u"CREF2=15.151,40"_s,
        u"CREF6=<Null>"_s,
        u"COSTE1=523,80"_s,
        u"COSTE2=426,80"_s,
        u"SUP=155,50"_s,
        u"CREF=78.007,40"_s,
        u"PEM=-0,50"_s,
        u"COSTE_TOTAL=501,66"_s,
    };
    for (const QString& par : comunes) {
        const QString columna = par.section(u'=', 0, 0);
        QCOMPARE(u"datosA3."_s + columna + u'=' + textoDe(h.value(columna)), u"datosA3."_s + par);
        QCOMPARE(u"A3."_s + columna + u'=' + textoDe(p.value(columna)), u"A3."_s + par);
    }
    QCOMPARE(p.text(u"PRYDOM"_s), u"Calle Mayor 3"_s);
    QCOMPARE(p.text(u"CLIMUN"_s), u"Villanueva"_s);
    QCOMPARE(p.text(u"CLINOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(p.text(u"ARQ1NOM"_s), u"Ana Pérez Gil, Ruiz"_s);
    QCOMPARE(p.text(u"EXPFV"_s), u"2024-03-05"_s);
    QCOMPARE(textoDe(p.value(u"EXPFFO"_s)), u"<Null>"_s);

    // The page model of the print.
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Costes de referencia"_s);
    compararConReferencia(u"a3_impreso.txt"_s, vista->pageModel());
}

void TestImpresoA3::reabrirYReimprimir_reescribeLaMismaFila()
{
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    escribirYSalir(v->txt_PEM, u"90000"_s, v->txt_Lugar);
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // A stored impreso stays open, unchanged as far as its closing check goes.
    QVERIFY(v);
    QVERIFY(!v->PreguntarGuardarCambios());
    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
    QCOMPARE(historico.first().text(u"PEM"_s), u"90.000,00"_s);
    const Rows impresion = m_entorno->consultar(u"SELECT PEM, CREF1, SUP1 FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PEM"_s), u"90.000,00"_s);
    QCOMPARE(impresion.first().text(u"SUP1"_s), u"1.234,50"_s);

    // Printed again: the same row rewritten, the print table holding this print alone.
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 1);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A3"_s).size(), 1);
    QVERIFY(procedimiento::cerrarVentana(v));
}

qint32 TestImpresoA3::guardarImpresoDePrueba()
{
    platform::db::Connection conexion;
    conexion.open(m_entorno->baseDatos.connectionString());
    ImpresoA3 impreso;
    impreso.codProyecto = 1;
    impreso.proyecto = u"Vivienda unifamiliar aislada"_s;
    impreso.lugar = u"Toledo"_s;
    impreso.fecha = u"7 de mayo de 2025"_s;
    calculoA3::Fila& fila = impreso.cifras.filas.at(0);
    fila = {u"Vivienda"_s, u"1234,5"_s, u"1,2"_s, u"0,9"_s, u"0,8"_s, u"999,00"_s, u"0,8"_s};
    impreso.cifras.modulo = u"485"_s;
    impreso.cifras.totalSuperficie = u"1234,5"_s;
    impreso.cifras.totalCRef = u"999"_s;
    datosA3::guardarHistorico(conexion, impreso, std::nullopt);
    const qint32 clave = qint32(conexion.lastInsertId());
    conexion.close();
    return clave;
}

void TestImpresoA3::cargar_muestraLoGuardadoSinCalcular()
{
    const qint32 clave = guardarImpresoDePrueba();
    m_entorno->ejecutar(u"UPDATE datosA3 SET COSTE1 = 'no es cifra'"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    QCOMPARE(v->txt_CodProyecto->text(), u"1"_s);
    QCOMPARE(v->txt_Superficie.at(0)->text(), u"1.234,50"_s);
    QCOMPARE(v->txt_Ct.at(0)->text(), u"1,20"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"0,8000"_s);
    QCOMPARE(v->txt_Modulo->text(), u"485,00"_s);
    for (const QLineEdit* copia : v->txt_ModuloFijo)
        QCOMPARE(copia->text(), u"485,00"_s);
    // Stored figures show as stored, even where they disagree with the formula.
    QCOMPARE(v->txt_CRef.at(0)->text(), u"999,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"no es cifra"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"999,00"_s);
    QCOMPARE(v->txt_TotalCoste->text(), QString());
    QCOMPARE(v->txt_Superficie.at(1)->text(), QString());
    QVERIFY(!v->PreguntarGuardarCambios());
    QVERIFY(procedimiento::cerrarVentana(v));

    // A key that no longer exists: the message, then an empty window.
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    v = abrir(ModoVentana::Modificar, clave + 1);
    QVERIFY(v);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(v->txt_Modulo->text(), QString());
    QCOMPARE(v->txt_Lugar->text(), QString());
}

void TestImpresoA3::validacion_data()
{
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    QTest::newRow("project first, whatever else is wrong")
        << QStringList {u"txt_CodProyecto="_s, u"txt_Lugar="_s, u"txt_Cc_1=1a"_s}
        << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    QTest::newRow("place") << QStringList {u"txt_Lugar=  "_s, u"txt_Fecha="_s}
                           << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s << u"txt_Lugar"_s;
    QTest::newRow("date") << QStringList {u"txt_Fecha="_s}
                          << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s << u"txt_Fecha"_s;
    QTest::newRow("Cc of row 2 before the surface of row 3")
        << QStringList {u"txt_Superficie_2=1.23"_s, u"txt_Cc_1=1a"_s, u"txt_Modulo=x"_s} << NumeroNoValido
        << u"txt_Cc_1"_s;
    QTest::newRow("a cost per m2 is checked") << QStringList {u"txt_Coste_5=-"_s} << NumeroNoValido << u"txt_Coste_5"_s;
    QTest::newRow("module before P.E.M.")
        << QStringList {u"txt_Modulo=,"_s, u"txt_PEM=-"_s} << NumeroNoValido << u"txt_Modulo"_s;
    QTest::newRow("a lone minus in P.E.M.") << QStringList {u"txt_PEM=-"_s} << NumeroNoValido << u"txt_PEM"_s;
    QTest::newRow("empty figures pass") << QStringList {u"txt_Modulo="_s, u"txt_Superficie_0="_s} << QString()
                                        << QString();
}

void TestImpresoA3::validacion()
{
    QFETCH(QStringList, cajas);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    v->txt_CodProyecto->setText(u"1"_s);
    v->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    for (const QString& par : std::as_const(cajas))
        v->findChild<QLineEdit*>(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    QCOMPARE(v->validarDatos(), mensaje.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
    if (!mensaje.isEmpty()) {
        QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }
    // A refused print stores nothing.
    if (!mensaje.isEmpty()) {
        dialogos->expectMessage(Button::Ok, mensaje);
        v->tlb_BotoneraImprimir->actions().first()->trigger();
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 0);
    }
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::cierre_respuestas_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("lugarGuardado");
    QTest::newRow("Sí stores the history row and closes") << Button::Yes << true << u"Cuenca"_s;
    QTest::newRow("No closes without storing") << Button::No << true << u"Toledo"_s;
    QTest::newRow("Cancelar keeps the window open") << Button::Cancel << false << u"Toledo"_s;
}

void TestImpresoA3::cierre_respuestas()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, lugarGuardado);
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    // Letter case alone is no change; the Cr of one row is.
    v->txt_Lugar->setText(u"TOLEDO"_s);
    QVERIFY(!v->PreguntarGuardarCambios());
    v->txt_Cr.at(0)->setText(u"0,9000"_s);
    QVERIFY(v->PreguntarGuardarCambios());
    v->txt_Lugar->setText(u"Cuenca"_s);
    dialogos->expectMessage(respuesta, Pregunta);
    QCOMPARE(procedimiento::cerrarVentana(v), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows historico = m_entorno->consultar(u"SELECT LUGAR FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"LUGAR"_s), lugarGuardado);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A3"_s).size(), 0);
    QVERIFY(m_entorno->listas.isEmpty());
    if (!cerrada) {
        // Sí without a project: the refusal keeps the window open and stores nothing.
        v->txt_CodProyecto->clear();
        dialogos->expectMessage(Button::Yes, Pregunta);
        dialogos->expectMessage(Button::Ok, u"Por favor, seleccione un proyecto"_s);
        QVERIFY(!procedimiento::cerrarVentana(v));
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->consultar(u"SELECT LUGAR FROM datosA3"_s).first().text(u"LUGAR"_s), u"Toledo"_s);
        dialogos->expectMessage(Button::No, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(v));
    }
}

void TestImpresoA3::imprimirRecalcula_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("cref1");
    QTest::addColumn<QString>("sup2");
    QTest::addColumn<QString>("totalCRef");
    QTest::addColumn<QString>("totalCoste");
    QTest::newRow("right after clearing row 2")
        << u"limpiar"_s << u"62.856,00"_s << u"<Null>"_s << u"62.856,00"_s << u"523,80"_s;
    // The garage's Ct 1,00 and Cc 1,10 in row 1: 120 × 1 × 1,1 × 1 × 485.
    QTest::newRow("right after a pick into row 1")
        << u"elegir"_s << u"64.020,00"_s << u"35,50"_s << u"79.171,40"_s << u"509,14"_s;
    QTest::newRow("without leaving a typed surface")
        << u"escribir"_s << u"62.856,00"_s << u"71,00"_s << u"93.158,80"_s << u"487,74"_s;
}

void TestImpresoA3::imprimirRecalcula()
{
    QFETCH(QString, accion);
    QFETCH(QString, cref1);
    QFETCH(QString, sup2);
    QFETCH(QString, totalCRef);
    QFETCH(QString, totalCoste);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    if (accion == u"limpiar"_s) {
        QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_2"_s), Qt::LeftButton);
    } else if (accion == u"elegir"_s) {
        QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_1"_s), Qt::LeftButton);
        QVERIFY(m_entorno->elegir(u"KG1"_s));
    } else {
        v->txt_Superficie.at(1)->setFocus(Qt::MouseFocusReason);
        v->txt_Superficie.at(1)->selectAll();
        QTest::keyClicks(v->txt_Superficie.at(1), u"71"_s);
    }
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    for (const QString& tabla : {u"datosA3"_s, u"A3"_s}) {
        const Rows filas = m_entorno->consultar(u"SELECT CREF1, SUP2, CREF, COSTE_TOTAL FROM "_s + tabla);
        QCOMPARE(filas.size(), 1);
        const Row& fila = filas.first();
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"CREF1"_s)), tabla + u':' + cref1);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"SUP2"_s)), tabla + u':' + sup2);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"CREF"_s)), tabla + u':' + totalCRef);
        QCOMPARE(tabla + u':' + textoDe(fila.value(u"COSTE_TOTAL"_s)), tabla + u':' + totalCoste);
    }
}

void TestImpresoA3::superficieCero_avisaYSigue()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = nuevoConEjemplo();
    QVERIFY(v);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: calcularCosteReferencia"_s);
    escribirYSalir(v->txt_Superficie.at(0), u"0"_s, v->txt_Lugar);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
    QVERIFY(dialogos->shown().first().text.contains(u"Formulario: frmDatosImpreso_A3"_s));
    // The row's reference cost becomes 0,00; its cost per m2 keeps its text; the rest is computed.
    QCOMPARE(v->txt_CRef.at(0)->text(), u"0,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"523,80"_s);
    QCOMPARE(v->txt_TotalSuperficie->text(), u"35,50"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"15.151,40"_s);
    QCOMPARE(v->txt_TotalCoste->text(), u"426,80"_s);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::imprimirFallido_noGuardaNada_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("print row refused") << u"INSERT ON A3"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("history row refused") << u"INSERT ON datosA3"_s << u"guardarDatosHistorico"_s;
}

void TestImpresoA3::imprimirFallido_noGuardaNada()
{
    QFETCH(QString, tabla);
    QFETCH(QString, procedimiento);
    m_entorno->ejecutar(
        u"INSERT INTO A3 (PRYNOM) VALUES ('Impreso anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(tabla));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    v->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Rolled back as a whole; the new impreso stays open with what was typed.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 0);
    const Rows impresion = m_entorno->consultar(u"SELECT PRYNOM FROM A3"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Impreso anterior"_s);
    QVERIFY(v);
    QCOMPARE(v->txt_CRef.at(0)->text(), u"62.856,00"_s);
    QVERIFY(m_entorno->listas.isEmpty());
    QVERIFY(!frmVisorCrystal::abierto());
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::imprimir_proyectoOSociedadDesaparecidos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("arquitectos");
    QTest::newRow("project gone") << u"1"_s << u"DELETE FROM Proyectos_A WHERE PryCod = 1"_s
                                  << u"No se han podido cargar los datos del proyecto asociado al impreso"_s << 0
                                  << QString();
    QTest::newRow("own company gone") << u"2"_s << u"DELETE FROM OTROS WHERE Codigo_Cli = 3"_s
                                      << u"No se han podido cargar los datos de la sociedad"_s << 1 << QString();
    QTest::newRow("own company alone") << u"2"_s << QString() << QString() << 1 << u"Estudio Norte SLP"_s;
}

void TestImpresoA3::imprimir_proyectoOSociedadDesaparecidos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, script);
    QFETCH(QString, mensaje);
    QFETCH(int, filas);
    QFETCH(QString, arquitectos);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    v->txt_CodProyecto->setText(codigo);
    if (!script.isEmpty())
        m_entorno->ejecutar(script);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // The history row is stored all the same, and the print goes on.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 1);
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM A3"_s);
    QCOMPARE(impresion.size(), filas);
    if (filas == 1) {
        QCOMPARE(textoDe(impresion.first().value(u"ARQ1NOM"_s)), arquitectos);
        QCOMPARE(textoDe(impresion.first().value(u"PRYDOM"_s)), u"<Null>"_s);
        QCOMPARE(textoDe(impresion.first().value(u"CLIMUN"_s)), QString());
        QCOMPARE(textoDe(impresion.first().value(u"CLINOM"_s)), u"<Null>"_s);
    }
    QVERIFY(frmVisorCrystal::abierto());
}

void TestImpresoA3::moduloVisible_data()
{
    QTest::addColumn<QVariant>("uso");
    QTest::addColumn<bool>("visible");
    QTest::newRow("a use") << QVariant(u"Vivienda"_s) << true;
    QTest::newRow("empty text hides") << QVariant(u""_s) << false;
    QTest::newRow("a blank shows") << QVariant(u" "_s) << true;
    QTest::newRow("Null shows") << QVariant() << true;
}

void TestImpresoA3::moduloVisible()
{
    QFETCH(QVariant, uso);
    QFETCH(bool, visible);
    platform::db::Row fila;
    for (int n = 1; n <= 6; ++n)
        fila.append(u"USO"_s + QString::number(n), n == 4 ? uso : QVariant(u"Otro"_s));
    QCOMPARE(informeA3::moduloVisible(fila, 4), visible);
    QVERIFY(informeA3::moduloVisible(fila, 3));
}

void TestImpresoA3::usosLargos_legiblesYDeUnTamano_data()
{
    QTest::addColumn<QStringList>("usos");
    // The longest use the reference costs hold is 100 characters.
    const QString minusculas
        = u"Viviendas plurifamiliares en manzana cerrada con garaje, trasteros, locales comerciales y piscina"_s;
    const QString mayusculas
        = u"EDIFICIO DE VIVIENDAS EN MANZANA CERRADA CON GARAJE, TRASTEROS, LOCALES COMERCIALES Y PISCINA COMÚN"_s;
    QTest::newRow("short uses") << QStringList {u"Garaje"_s, u"Viviendas unifamiliares"_s};
    QTest::newRow("100 characters beside a short one")
        << QStringList {u"Garaje"_s, minusculas.leftJustified(100, u'.')};
    QTest::newRow("100 capitals in every row") << QStringList(6, mayusculas.leftJustified(100, u'.'));
}

// However long a use, every row prints at one size, never below 7 points, and whole: a long use
// wraps inside its row.
void TestImpresoA3::usosLargos_legiblesYDeUnTamano()
{
    QFETCH(QStringList, usos);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    for (qsizetype fila = 0; fila < usos.size(); ++fila)
        v->txt_Usos.at(fila)->setText(usos.at(fila));
    v->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    const QList<platform::report::PageItem>& elementos = vista->pageModel().pages.first().items;
    std::optional<double> tamano;
    for (qsizetype fila = 0; fila < usos.size(); ++fila) {
        const QString nombre = u"USO"_s + QString::number(fila + 1);
        const auto uso = std::find_if(elementos.cbegin(), elementos.cend(),
                                      [&](const platform::report::PageItem& e) { return e.name == nombre; });
        QVERIFY(uso != elementos.cend());
        QStringList lineas;
        for (const platform::report::TextLine& linea : uso->lines)
            lineas.append(linea.text);
        QCOMPARE(lineas.join(u' '), usos.at(fila));
        QVERIFY2(uso->lines.size() * uso->lineHeight <= uso->rect.height() + 1e-6, qPrintable(nombre));
        QVERIFY2(uso->font.size >= 7, qPrintable(nombre + u": "_s + QString::number(uso->font.size)));
        if (!tamano)
            tamano = uso->font.size;
        QCOMPARE(uso->font.size, *tamano);
    }
}

void TestImpresoA3::impresoEnBlanco_paginaDeReferencia()
{
    ScopedDialogs dialogos;
    QVERIFY(informeImpreso::imprimirEnBlanco(&m_entorno->menu, {u"A3"_s}, u"crImpresoA3"_s, u"A3"_s,
                                             u"Costes de referencia. CR."_s));
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    compararConReferencia(u"a3_blanco.txt"_s, vista->pageModel());
}

void TestImpresoA3::compararConReferencia(const QString& nombre, const platform::report::PageModel& obtenido)
{
    testsupport::compararConReferencia(QStringLiteral(A3_REFERENCIAS), QStringLiteral(A3_SALIDAS), nombre, obtenido);
}

QTEST_MAIN(TestImpresoA3)
#include "tst_impresoA3.moc"
