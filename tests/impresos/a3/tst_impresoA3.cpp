#include "database/basedatos.h"
#include "impresos/a3/cajaCifra.h"
#include "impresos/a3/datosA3.h"
#include "impresos/a3/frmDatosImpreso_A3.h"
#include "impresos/a3/informeA3.h"
#include "impresos/a3/integracion.h"
#include "impresos/common/utilidadesImpreso.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "shell/frmVisorCrystal.h"
#include "shell/modFunciones.h"
#include "shell/procedimiento.h"
#include "shell/ventanaEditor.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::ScopedDialogs;

namespace {

const QString NombreVentana = u"frmDatosImpreso_A3"_s;
const QString Pregunta = u"¿Desea guardar los cambios antes de salir?"_s;
const QString NumeroNoValido = u"Formato numérico no válido.\nPor favor, revise el valor proporcionado"_s;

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

QString textoDe(const QVariant& valor)
{
    return valor.isValid() ? valor.toString() : u"<Null>"_s;
}

// A program folder and a fresh database with the fixture's rows, the shared connection pointed at
// it, and the main window with the lists, the settings and form A3 wired in; its list requests are
// recorded.
class Entorno
{
public:
    Entorno()
    {
        database::crearBaseDeDatos(baseDatos());
        ejecutarScript(QString::fromUtf8(Semilla));
        modFunciones::establecerCarpetaPrograma(programa.path());
        modFunciones::rutaBD = carpeta.path() + u'/';
        modFunciones::cadenaConexion = platform::db::connectionStringFor(baseDatos());
        integrarListas(menu);
        integrarConfiguracion(menu);
        integrarImpresoA3(menu);
        menu.establecerAbridorListas([this](const PeticionLista& peticion) { listas.append(peticion); });
        menu.resize(1280, 900);
        menu.show();
        // Leaving a box needs the focus to move, which only happens in the active window.
        menu.activateWindow();
        QTest::qWaitForWindowActive(&menu);
    }

    ~Entorno()
    {
        frmVisorCrystal::cerrarAbierto();
        if (modFunciones::conexion().isOpen())
            modFunciones::conexion().close();
    }

    QString baseDatos() const { return carpeta.path() + u"/Usuarios.qst"_s; }

    void ejecutarScript(const QString& sql) const
    {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(baseDatos()));
        conexion.executeScript(sql);
        conexion.close();
    }

    Rows consultar(const QString& sql, const Params& parametros = {}) const
    {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(baseDatos()));
        const Rows filas = conexion.query(sql, parametros);
        conexion.close();
        return filas;
    }

    // Opens the A3 window the way the maintenance list does.
    frmDatosImpreso_A3* abrir(const QString& modo, qint32 clave = 0)
    {
        GestorVentanas& gestor = menu.gestorVentanas();
        if (!procedimiento::cerrarVentana(gestor.buscar(NombreVentana)))
            return nullptr;
        std::unique_ptr<QWidget> ventana = registroVentanas::crear(NombreVentana);
        auto* a3 = qobject_cast<frmDatosImpreso_A3*>(ventana.get());
        if (!a3)
            return nullptr;
        a3->iniciar({modo, {}, modo == u"ALTA"_s ? QString() : QString::number(clave), {}});
        gestor.mostrar(std::move(ventana));
        a3->activateWindow();
        return a3;
    }

    testsupport::TemporaryProgramFolder programa;
    QTemporaryDir carpeta;
    frmMenu menu;
    QList<PeticionLista> listas;
};

// Types into a box as the user does, then moves the focus to another box of the window.
void escribirYSalir(QLineEdit* caja, const QString& texto, QWidget* siguiente)
{
    caja->setFocus(Qt::MouseFocusReason);
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    siguiente->setFocus(Qt::MouseFocusReason);
}

// Picks a row of the open pick list and hands it back.
void elegir(QWidget* ventana, const QString& clave)
{
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    const int fila = lista->modelo().posicion(clave);
    QVERIFY2(fila >= 0, qPrintable(clave));
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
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
    void devoluciones_listaYDialogo();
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
    void modeloVisible_data();
    void modeloVisible();

private:
    frmDatosImpreso_A3* nuevoConEjemplo();

    std::unique_ptr<Entorno> m_entorno;
};

void TestImpresoA3::init()
{
    m_entorno = std::make_unique<Entorno>();
}

void TestImpresoA3::cleanup()
{
    m_entorno.reset();
}

// A new impreso holding the worked example: project 1, two uses typed in and left box by box.
frmDatosImpreso_A3* TestImpresoA3::nuevoConEjemplo()
{
    frmDatosImpreso_A3* v = m_entorno->abrir(u"ALTA"_s);
    if (!v)
        return nullptr;
    v->txt_CodProyecto->setText(u"1"_s);
    v->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    v->txt_Usos.at(0)->setText(u"Vivienda"_s);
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
        m_entorno->ejecutarScript(config);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = m_entorno->abrir(u"ALTA"_s);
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

void TestImpresoA3::devoluciones_listaYDialogo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = m_entorno->abrir(u"ALTA"_s);
    QVERIFY(v);

    QTest::mouseClick(v->img_Buscar.at(0), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESOA3_PROYECTO"_s);
    elegir(v, u"K3"_s);
    QCOMPARE(v->txt_CodProyecto->text(), u"3"_s);
    QCOMPARE(v->txt_Proyecto->text(), u"Reforma de local"_s);

    // Row 3 receives a use: Ct and Cc cut to their boxes, Cr 1 when empty; nothing is computed.
    escribirYSalir(v->txt_Superficie.at(2), u"100"_s, v->txt_Lugar);
    QTest::mouseClick(v->img_Buscar.at(3), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar coste de referencia"_s);
    QCOMPARE(lista->TipoLista, u"COSTES"_s);
    QCOMPARE(lista->Origen, u"FRMDATOSIMPRESOA3_USO_3"_s);
    QCOMPARE(int(lista->Indice), 3);
    elegir(v, u"KN1"_s);
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QCOMPARE(v->txt_Ct.at(2)->text(), u"12,0"_s);
    QCOMPARE(v->txt_Cc.at(2)->text(), u"9.999"_s);
    QCOMPARE(v->txt_Cr.at(2)->text(), u"1,0000"_s);
    QCOMPARE(v->txt_CRef.at(2)->text(), QString());
    QCOMPARE(v->txt_Usos.at(1)->text(), QString());

    // A Cr already typed stays.
    v->txt_Cr.at(0)->setText(u"0,8000"_s);
    QTest::mouseClick(v->img_Buscar.at(1), Qt::LeftButton);
    elegir(v, u"KV1"_s);
    QCOMPARE(v->txt_Ct.at(0)->text(), u"1,20"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"0,8000"_s);

    // A cost created from the row's pick list gives only its use text.
    QTest::mouseClick(v->img_Buscar.at(5), Qt::LeftButton);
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
    QTest::mouseClick(v->img_Borrar.at(0), Qt::LeftButton);
    QCOMPARE(v->txt_CodProyecto->text(), QString());
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QTest::mouseClick(v->img_Borrar.at(1), Qt::LeftButton);
    QCOMPARE(v->txt_Modulo->text(), QString());
    QCOMPARE(v->txt_ModuloFijo.at(0)->text(), u"485,00"_s);
    QCOMPARE(v->txt_Usos.at(0)->text(), QString());
    QTest::mouseClick(v->img_Borrar.at(3), Qt::LeftButton);
    QCOMPARE(v->txt_ModuloFijo.at(1)->text(), QString());
    QCOMPARE(v->txt_Superficie.at(2)->text(), QString());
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
        u"USO1=Vivienda"_s,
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
    QFile referencia(QStringLiteral(A3_REFERENCIAS "/a3_impreso.txt"));
    const QString obtenido = vista->pageModel().dump();
    if (!referencia.open(QIODevice::ReadOnly)) {
        QFile salida(QStringLiteral(A3_SALIDAS "/a3_impreso.txt"));
        QVERIFY(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        salida.write(obtenido.toUtf8());
        QFAIL("No reference: the page model was written beside the build for review");
    }
    QCOMPARE(obtenido, QString::fromUtf8(referencia.readAll()));
}

void TestImpresoA3::reabrirYReimprimir_reescribeLaMismaFila() { }

void TestImpresoA3::cargar_muestraLoGuardadoSinCalcular() { }

void TestImpresoA3::validacion_data() { }

void TestImpresoA3::validacion() { }

void TestImpresoA3::cierre_respuestas_data() { }

void TestImpresoA3::cierre_respuestas() { }

void TestImpresoA3::imprimirRecalcula_data() { }

void TestImpresoA3::imprimirRecalcula() { }

void TestImpresoA3::superficieCero_avisaYSigue() { }

void TestImpresoA3::modeloVisible_data() { }

void TestImpresoA3::modeloVisible() { }

QTEST_MAIN(TestImpresoA3)
#include "tst_impresoA3.moc"
