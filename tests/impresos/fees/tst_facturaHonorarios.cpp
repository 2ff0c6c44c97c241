#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "database/basedatos.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/fees/frmAddModDetalleFacturaHonorarios.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/informeB3.h"
#include "impresos/fees/integracion.h"
#include "impresos/fees/lineasFactura.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::cerrarSinGuardar;
using testsupport::marcar;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace {

const QString NombreVentana = u"frmDatosImpreso_B1_B3_B4"_s;
const QString NombreDialogo = u"frmAddModDetalleFacturaHonorarios"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro"_s;

// Architects 1 (Ana Pérez Gil), 2 (Null first name) and 4 (empty surname); a contractor 5; client 1
// of project 1; project 2 without client; project 3 whose client has no row.
const char* const Semilla = R"(
INSERT INTO Config (Municipio, IVA, IRPF, AgenciaTributaria) VALUES ('Villanueva de la Sierra', 16, 15, 'Toledo');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, Tfno_Cli) VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', 'Calle Real 1', '45001',
    'Toledo', 'Toledo', '925000000');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (4, 'ARQUITECTO', 0, 'Luis', '');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Tfno_Cli) VALUES (1, NULL, 'Promociones del Sur SA', 'B45000000', 'Plaza 2', '45002', 'Toledo', 'Toledo', '925111111');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar aislada', 1);
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (2, 'Nave industrial');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (3, 'Reforma de local', 9);
)";

// A stored invoice of project 1 by architect 1 with two lines, and a second one of project 2 with
// one line; a line left behind by a deleted invoice 7 as well.
const char* const Facturas = R"(
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, NUMFAC, REGCLI, IMPORTE, IVA, TOTAL, IRPF, EURABON, TXTABON, ARQNOM,
    ARQCOD, LUGAR, FECHA) VALUES (3, 'Vivienda unifamiliar aislada', 1, 'F-12', 'R-7', 1500.5, 240.08, 1740.58,
    225.08, 1515.5, 'Mil quinientos quince euros con cincuenta céntimos', 'Ana Pérez', 1, 'Toledo',
    '12 de marzo de 2008');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Proyecto básico', 1200);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Dirección de obra', 300.5);
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, IMPORTE, IVA, TOTAL, IRPF, EURABON, ARQNOM, ARQCOD, LUGAR, FECHA)
    VALUES (4, 'Nave industrial', 2, 800, 128, 928, 0, 928, 'Ana Pérez Gil', 1, 'Toledo', '2009');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (4, 'Estudio previo', 800);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (7, 'Línea huérfana', 5);
)";

// Types texto key by key, accented letters included.
} // namespace

// A program folder and a fresh database with the fixture's rows, the shared connection pointed at
// it, and the main window with the maintenance list and the fee invoices wired in.
class TestFacturaHonorarios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nuevaDesdeLaLista_guardaImprimeYReabre();
    void guardadaDesdeListaB3_seImprimeComoB3();
    void cargar_importesGuardados_data();
    void cargar_importesGuardados();
    void cargar_sinConfiguracionTerminaLaCarga();
    void validacion_data();
    void validacion();
    void dialogo_filtroYFormato_data();
    void dialogo_filtroYFormato();
    void dialogo_validacion_data();
    void dialogo_validacion();
    void dialogo_pegado_data();
    void dialogo_pegado();
    void dialogo_cierre();
    void dialogo_modificarSinSeleccion();
    void dialogo_seCierraConLaFactura();
    void importes_retencionYDemasiadoGrandes();
    void cierre_cambios_data();
    void cierre_cambios();
    void falloAlImprimir_deshaceLasTresTablas_data();
    void falloAlImprimir_deshaceLasTresTablas();
    void falloAlGuardarAlCerrar_quedaAbierta();
    void otroPuesto_facturaYLineas_data();
    void otroPuesto_facturaYLineas();
    void filas_nulosYVacios();
    void borrarDesdeLaLista_borraLasLineas();
    void paginas_data();
    void paginas();
    void formatosB3_data();
    void formatosB3();

private:
    frmDatosImpreso_B1_B3_B4* abrirDesdeLista(const char* menu, const QString& boton, qint32 clave = 0);
    void elegir(QToolButton* imagen, const QString& clave);
    void anadirLinea(frmDatosImpreso_B1_B3_B4* ventana, const QString& concepto, const QString& importe);
    frmDatosImpreso_B1_B3_B4* nuevaRellena();
    frmAddModDetalleFacturaHonorarios* dialogoDeNueva(frmDatosImpreso_B1_B3_B4*& ventana);
    void seleccionar(frmDatosImpreso_B1_B3_B4* ventana, int fila);
    void compararConReferencia(const QString& nombre, const QString& obtenido);

    frmDatosImpreso_B1_B3_B4* facturaAbierta() const
    {
        return qobject_cast<frmDatosImpreso_B1_B3_B4*>(m_entorno->ventana(NombreVentana));
    }
    frmAddModDetalleFacturaHonorarios* dialogoAbierto() const
    {
        return qobject_cast<frmAddModDetalleFacturaHonorarios*>(m_entorno->ventana(NombreDialogo));
    }

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestFacturaHonorarios::init()
{
    m_entorno = std::make_unique<testsupport::EntornoFormularios>(Semilla, integrarImpresosHonorarios);
    QVERIFY(QTest::qWaitForWindowExposed(&m_entorno->menu));
}

void TestFacturaHonorarios::cleanup()
{
    m_entorno.reset();
}

// The window opened through the main window's menu and its maintenance list: "cmd_Nuevo", or
// "cmd_Modificar" on the row of the stored invoice clave.
frmDatosImpreso_B1_B3_B4* TestFacturaHonorarios::abrirDesdeLista(const char* menu, const QString& boton, qint32 clave)
{
    if (!testsupport::triggerAction(&m_entorno->menu, QString::fromLatin1(menu)))
        return nullptr;
    frmBuscar* lista = m_entorno->lista();
    if (!lista)
        return nullptr;
    if (clave != 0) {
        const int fila = lista->modelo().posicion(u"K"_s + QString::number(clave));
        if (fila < 0)
            return nullptr;
        lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    }
    QTest::mouseClick(lista->findChild<QPushButton*>(boton), Qt::LeftButton);
    return facturaAbierta();
}

// Opens the pick list through a search picture and chooses the row with key clave.
void TestFacturaHonorarios::elegir(QToolButton* imagen, const QString& clave)
{
    QTest::mouseClick(imagen, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(imagen);
    QVERIFY(lista);
    const int fila = lista->modelo().posicion(clave);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QTRY_VERIFY(!frmBuscarSeleccionar::abierta(imagen));
}

// A line added as the user adds one: Añadir, the two boxes typed, Aceptar.
void TestFacturaHonorarios::anadirLinea(frmDatosImpreso_B1_B3_B4* ventana, const QString& concepto,
                                        const QString& importe)
{
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    pulsarTeclas(dialogo->txt_Concepto, concepto);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, importe);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
}

frmDatosImpreso_B1_B3_B4* TestFacturaHonorarios::nuevaRellena()
{
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    if (!ventana)
        return nullptr;
    elegir(ventana->img_Buscar.at(0), u"K1"_s);
    elegir(ventana->img_Buscar.at(1), u"K1"_s);
    pulsarTeclas(ventana->txt_NumFactura, u"F-2025-1"_s);
    pulsarTeclas(ventana->txt_NumRegCliente, u"R9"_s);
    anadirLinea(ventana, u"  Proyecto básico  "_s, u"1200"_s);
    anadirLinea(ventana, u"Dirección de obra"_s, u"300.5"_s);
    ventana->txt_Lugar->setText(u"Toledo"_s);
    ventana->txt_Fecha->setText(u"7 de mayo de 2025"_s);
    return ventana;
}

// A new invoice and its fee-line dialog opened with Añadir, a concept typed and the focus in the
// amount box.
frmAddModDetalleFacturaHonorarios* TestFacturaHonorarios::dialogoDeNueva(frmDatosImpreso_B1_B3_B4*& ventana)
{
    ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    if (!ventana)
        return nullptr;
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    if (!dialogo)
        return nullptr;
    pulsarTeclas(dialogo->txt_Concepto, u"Concepto"_s);
    dialogo->txt_Importe->setFocus();
    return dialogo;
}

void TestFacturaHonorarios::seleccionar(frmDatosImpreso_B1_B3_B4* ventana, int fila)
{
    ventana->lvw_Concepto->setCurrentIndex(ventana->lvw_Concepto->model()->index(fila, 0));
}

namespace {

// What the fee list shows: its number of lines and the text of a cell.
int lineas(const frmDatosImpreso_B1_B3_B4* ventana)
{
    return ventana->lvw_Concepto->model()->rowCount();
}

QString celda(const frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna)
{
    return ventana->lvw_Concepto->model()->index(fila, columna).data().toString();
}

// A cell of the fee list rewritten, as a stored invoice can hold it.
void escribirCelda(frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna, const QString& texto)
{
    QAbstractItemModel* modelo = ventana->lvw_Concepto->model();
    QVERIFY(modelo->setData(modelo->index(fila, columna), texto));
}

} // namespace

void TestFacturaHonorarios::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    testsupport::compararConReferencia(QStringLiteral(FEES_REFERENCIAS), QStringLiteral(FEES_SALIDAS), nombre,
                                       obtenido);
}

void TestFacturaHonorarios::nuevaDesdeLaLista_guardaImprimeYReabre()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = nuevaRellena();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Factura de honorarios profesionales'"_s);
    QCOMPARE(ventana->TipoImpreso, u"B1"_s);
    QCOMPARE(ventana->txt_Proyecto->text(), u"Vivienda unifamiliar aislada"_s);
    QCOMPARE(ventana->txt_Emisor->text(), u"Ana Pérez Gil"_s);
    QCOMPARE(celda(ventana, 0, 0), u"Proyecto básico"_s);
    QCOMPARE(celda(ventana, 0, 1), u"1.200,00"_s);
    QCOMPARE(celda(ventana, 1, 1), u"300,50"_s);
    QCOMPARE(ventana->txt_Importe->text(), u"1.500,50"_s);
    QCOMPARE(ventana->txt_TotalHonorarios->text(), u"1.500,50"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"240,08"_s);
    QCOMPARE(ventana->txt_TotalFactura->text(), u"1.740,58"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"225,08"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.515,50"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil quinientos quince euros con cincuenta céntimos"_s);

    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s);
    QCOMPARE(historico.size(), 1);
    const Row& fila = historico.first();
    const qint32 clave = fila.value(u"Clave"_s).toInt();
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"PRYNOM"_s), u"Vivienda unifamiliar aislada"_s);
    QCOMPARE(fila.text(u"NUMFAC"_s), u"F-2025-"_s); // the box holds 7 characters
    QCOMPARE(fila.text(u"REGCLI"_s), u"R9"_s);
    QCOMPARE(fila.value(u"IMPORTE"_s).toDouble(), 1500.5);
    QCOMPARE(fila.value(u"IVA"_s).toDouble(), 240.08);
    QCOMPARE(fila.value(u"TOTAL"_s).toDouble(), 1740.58);
    QCOMPARE(fila.value(u"IRPF"_s).toDouble(), 225.08);
    QCOMPARE(fila.value(u"EURABON"_s).toDouble(), 1515.5);
    QCOMPARE(fila.text(u"TXTABON"_s), u"Mil quinientos quince euros con cincuenta céntimos"_s);
    QCOMPARE(fila.text(u"ARQNOM"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(fila.value(u"ARQCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"ARQNIF"_s), u"12345678Z"_s);
    QCOMPARE(fila.text(u"ARQCP"_s), u"45001"_s);
    QCOMPARE(fila.text(u"AgenciaTributaria"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"LUGAR"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"FECHA"_s), u"7 de mayo de 2025"_s);
    QCOMPARE(textoDe(fila.value(u"TIPODOC"_s)), u"<Null>"_s);

    const Rows lineas = m_entorno->consultar(
        u"SELECT Concepto, Importe FROM Detalle_Factura_Honorarios WHERE Id_Factura = :C ORDER BY Id"_s,
        {{u":C"_s, clave}});
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas.at(0).text(u"Concepto"_s), u"Proyecto básico"_s);
    QCOMPARE(lineas.at(0).value(u"Importe"_s).toDouble(), 1200.0);
    QCOMPARE(lineas.at(1).text(u"Concepto"_s), u"Dirección de obra"_s);

    const Rows impresion = m_entorno->consultar(u"SELECT * FROM B1B3B4"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().value(u"Id_Factura"_s).toInt(), clave);
    QCOMPARE(impresion.first().text(u"CLINOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(impresion.first().text(u"ARQ1NOM"_s), u"Ana Pérez Gil"_s);

    // The preview of form B1, the window closed and the B1 list rebuilt with the new row.
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Factura de honorarios profesionales"_s);
    QTRY_VERIFY(!ventana);
    QVERIFY(m_entorno->lista());
    QCOMPARE(m_entorno->lista()->TipoImpreso, u"B1"_s);
    QVERIFY(m_entorno->lista()->modelo().posicion(u"K"_s + QString::number(clave)) >= 0);
}

void TestFacturaHonorarios::guardadaDesdeListaB3_seImprimeComoB3()
{
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B3", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Retención a cuenta del I.R.P.F.'"_s);
    QCOMPARE(ventana->TipoImpreso, u"B3"_s);
    QCOMPARE(lineas(ventana), 2);
    QCOMPARE(ventana->txt_Emisor->text(), u"Ana Pérez"_s); // the stored name, not the current one
    QVERIFY(!ventana->PreguntarGuardarCambios());

    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Retención a cuenta del I.R.P.F."_s);
    // A stored invoice stays open, its row rewritten (the issuer's current name), its lines kept.
    QVERIFY(ventana);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    const Rows historico = m_entorno->consultar(u"SELECT ARQNOM, TIPODOC FROM datosB1B3B4 WHERE Clave = 3"_s);
    QCOMPARE(historico.first().text(u"ARQNOM"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(textoDe(historico.first().value(u"TIPODOC"_s)), u"<Null>"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 2);
    QCOMPARE(m_entorno->consultar(u"SELECT Id_Factura FROM B1B3B4"_s).first().value(u"Id_Factura"_s).toInt(), 3);
    procedimiento::cerrarVentana(ventana);
    QTRY_VERIFY(!ventana);
}

void TestFacturaHonorarios::cargar_importesGuardados_data()
{
    QTest::addColumn<QString>("irpf");
    QTest::addColumn<bool>("sinRetencion");
    QTest::addColumn<QString>("r");
    QTest::newRow("withholding stored") << u"225.08"_s << false << u"225,08"_s;
    QTest::newRow("stored as zero") << u"0"_s << true << u"0"_s;
    QTest::newRow("stored as Null") << u"NULL"_s << true << QString();
}

void TestFacturaHonorarios::cargar_importesGuardados()
{
    QFETCH(QString, irpf);
    QFETCH(bool, sinRetencion);
    QFETCH(QString, r);
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    // The stored VAT stays even though the rate has changed since.
    m_entorno->ejecutar(u"UPDATE Config SET IVA = 21; UPDATE datosB1B3B4 SET IRPF = %1 WHERE Clave = 3"_s.arg(irpf));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_5"_s)->text(), u"I.V.A. (21 %)"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"240,08"_s);
    QCOMPARE(ventana->chk_Retencion->isChecked(), sinRetencion);
    QCOMPARE(ventana->txt_Irpf->text(), r);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.515,50"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil quinientos quince euros con cincuenta céntimos"_s);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    procedimiento::cerrarVentana(ventana);
}

void TestFacturaHonorarios::cargar_sinConfiguracionTerminaLaCarga()
{
    m_entorno->ejecutar(u"DELETE FROM Config"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los valores del IVA y del IRPF"_s);
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_Fecha->text(), QString());
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_5"_s)->text(), u"I.V.A."_s);
    anadirLinea(ventana, u"Estudio"_s, u"100"_s);
    QCOMPARE(ventana->txt_Iva->text(), u"0,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"100,00"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::validacion_data()
{
    QTest::addColumn<QString>("vaciar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco"); // empty: the focus stays where it was
    QTest::newRow("no project") << u"img_Borrar_0"_s << u"Por favor, seleccione un proyecto"_s << QString();
    QTest::newRow("no issuer") << u"img_Borrar_1"_s << u"Por favor, seleccione el emisor de la factura"_s << QString();
    QTest::newRow("no place") << u"txt_Lugar"_s << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                              << u"txt_Lugar"_s;
    QTest::newRow("no date") << u"txt_Fecha"_s << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                             << u"txt_Fecha"_s;
    QTest::newRow("no line") << u"lineas"_s
                             << u"Por favor, incluya al menos un concepto para la factura de honorarios"_s
                             << u"lvw_Concepto"_s;
    QTest::newRow("line without amount")
        << u"importe"_s << u"Por favor, rellene todos los importes de las líneas de detalle que ha incluido"_s
        << u"lvw_Concepto"_s;
}

void TestFacturaHonorarios::validacion()
{
    QFETCH(QString, vaciar);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = nuevaRellena();
    QVERIFY(ventana);
    if (auto* imagen = ventana->findChild<QToolButton*>(vaciar)) {
        QTest::mouseClick(imagen, Qt::LeftButton);
    } else if (auto* caja = ventana->findChild<QLineEdit*>(vaciar)) {
        caja->setText(u"   "_s);
    } else if (vaciar == u"lineas"_s) {
        qobject_cast<ModeloLineasFactura*>(ventana->lvw_Concepto->model())->establecer({});
    } else {
        escribirCelda(ventana, 1, 1, u" "_s);
    }
    ventana->txt_NumFactura->setFocus();
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco.isEmpty() ? u"txt_NumFactura"_s : foco);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s).size(), 0);
    QCOMPARE(facturaAbierta(), ventana.data());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_filtroYFormato_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("enCaja");
    QTest::addColumn<QString>("alSalir");
    QTest::addColumn<QString>("enLista");
    QTest::newRow("whole number") << u"1200"_s << u"1200"_s << u"1200,00"_s << u"1.200,00"_s;
    QTest::newRow("full stop types a comma") << u"300.5"_s << u"300,5"_s << u"300,50"_s << u"300,50"_s;
    QTest::newRow("leading comma") << u",5"_s << u",5"_s << u"0,50"_s << u"0,50"_s;
    QTest::newRow("trailing comma") << u"12,"_s << u"12,"_s << u"12,00"_s << u"12,00"_s;
    QTest::newRow("second comma dropped") << u"1,2,3"_s << u"1,23"_s << u"1,23"_s << u"1,23"_s;
    QTest::newRow("second minus dropped") << u"-5-"_s << u"-5"_s << u"-5,00"_s << u"-5,00"_s;
    QTest::newRow("letters dropped") << u"4a5 b"_s << u"45"_s << u"45,00"_s << u"45,00"_s;
}

void TestFacturaHonorarios::dialogo_filtroYFormato()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, enCaja);
    QFETCH(QString, alSalir);
    QFETCH(QString, enLista);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = nullptr;
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoDeNueva(ventana);
    QVERIFY(dialogo);
    QCOMPARE(dialogo->windowTitle(), u"Detalle de la factura"_s);
    pulsarTeclas(dialogo->txt_Importe, tecleado);
    QCOMPARE(dialogo->txt_Importe->text(), enCaja);
    dialogo->txt_Concepto->setFocus();
    QCOMPARE(dialogo->txt_Importe->text(), alSalir);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 1), enLista);
    QCOMPARE(ventana->txt_Importe->text(), enLista);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_validacion_data()
{
    QTest::addColumn<QString>("concepto");
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("blank concept")
        << u"   "_s << u"5"_s
        << u"El concepto del detalle de la factura es obligatorio.\r\nPor favor, escriba un valor"_s
        << u"txt_Concepto"_s;
    QTest::newRow("no amount") << u"Estudio"_s << QString()
                               << u"El importe es obligatorio.\r\nPor favor, escriba un valor"_s << u"txt_Importe"_s;
    QTest::newRow("minus sign alone") << u"Estudio"_s << u"-"_s
                                      << u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
                                      << u"txt_Importe"_s;
    QTest::newRow("minus inside") << u"Estudio"_s << u"1-2"_s
                                  << u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
                                  << u"txt_Importe"_s;
}

void TestFacturaHonorarios::dialogo_validacion()
{
    QFETCH(QString, concepto);
    QFETCH(QString, importe);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, concepto);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, importe);
    dialogos->expectMessage(Button::Ok, mensaje);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogoAbierto(), dialogo);
    QVERIFY(dialogo->aceptacionRechazada());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(lineas(ventana), 0);
    dialogo->cerrarSinPreguntar();
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestFacturaHonorarios::dialogo_pegado_data()
{
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("alSalir");
    QTest::addColumn<QString>("enLista"); // empty: refused on accepting
    QTest::newRow("an amount with thousands") << u"1.234,5"_s << u"1234,50"_s << u"1.234,50"_s;
    QTest::newRow("a leading comma") << u",5"_s << u"0,50"_s << u"0,50"_s;
    QTest::newRow("letters after digits") << u"12abc"_s << u"12abc"_s << QString();
    QTest::newRow("an exponent") << u"1e3"_s << u"1e3"_s << QString();
    QTest::newRow("points not between groups") << u"1.2.3"_s << u"1.2.3"_s << QString();
    QTest::newRow("a point as decimal") << u"12.5"_s << u"12.5"_s << QString();
    QTest::newRow("too long for the box") << u"99999999999999999999999"_s << u"99999999999999999999999"_s << QString();
    QTest::newRow("a number too long for the box")
        << u"000000000000000000001,5"_s << u"000000000000000000001,5"_s << QString();
}

// What is pasted into the amount box stays as pasted: leaving the box rewrites only a number, and
// any other text is refused when the line is accepted, never taken for another amount.
void TestFacturaHonorarios::dialogo_pegado()
{
    QFETCH(QString, pegado);
    QFETCH(QString, alSalir);
    QFETCH(QString, enLista);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = nullptr;
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoDeNueva(ventana);
    QVERIFY(dialogo);
    QGuiApplication::clipboard()->setText(pegado);
    dialogo->txt_Importe->paste();
    QCOMPARE(dialogo->txt_Importe->text(), pegado);
    dialogo->txt_Concepto->setFocus();
    QCOMPARE(dialogo->txt_Importe->text(), alSalir);
    if (enLista.isEmpty()) {
        const QString mensaje = u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s;
        dialogos->expectMessage(Button::Ok, mensaje);
        QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogoAbierto(), dialogo);
        QCOMPARE(QApplication::focusWidget(), dialogo->txt_Importe);
        QCOMPARE(dialogo->txt_Importe->text(), alSalir);
        QCOMPARE(lineas(ventana), 0);
        dialogo->cerrarSinPreguntar();
        QVERIFY(procedimiento::cerrarVentana(ventana));
        return;
    }
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 1), enLista);
    QCOMPARE(ventana->txt_Importe->text(), enLista);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_cierre()
{
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    seleccionar(ventana, 0);
    QTest::mouseClick(ventana->cmd_Editar, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    QCOMPARE(dialogo->txt_Importe->text(), u"1.200,00"_s);
    // Untouched: closes without a question.
    QTest::mouseClick(dialogo->cmd_Cerrar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());

    // Entering and leaving the amount rewrites it, which the closing question then finds; Yes with
    // an emptied concept refuses and keeps the dialog open.
    QTest::mouseClick(ventana->cmd_Editar, Qt::LeftButton);
    dialogo = dialogoAbierto();
    dialogo->txt_Importe->setFocus();
    dialogo->txt_Concepto->setFocus();
    QCOMPARE(dialogo->txt_Importe->text(), u"1200,00"_s);
    dialogo->txt_Concepto->clear();
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"El concepto del detalle de la factura es obligatorio."_s);
    QVERIFY(!procedimiento::cerrarVentana(dialogo));
    QCOMPARE(dialogoAbierto(), dialogo);

    // Yes with a valid concept writes the edited line over the selected one and closes.
    pulsarTeclas(dialogo->txt_Concepto, u"Proyecto de ejecución"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(dialogo));
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 0), u"Proyecto de ejecución"_s);
    QVERIFY(dialogos->verifyAllConsumed());

    // Deleting asks first; No keeps the line.
    dialogos->expectMessage(Button::No, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    QTest::mouseClick(ventana->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 2);
    dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    QTest::mouseClick(ventana->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 1);
    QCOMPARE(ventana->txt_Importe->text(), u"300,50"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_modificarSinSeleccion()
{
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    ventana->lvw_Concepto->setCurrentIndex({});
    ventana->lvw_Concepto->clearSelection();
    dialogos->expectMessage(Button::Ok, u"Por favor, seleccione una línea de detalle para modificar"_s);
    QTest::mouseClick(ventana->cmd_Editar, Qt::LeftButton);
    QVERIFY(!dialogoAbierto());

    // An edit whose line was unselected meanwhile writes nothing and stays open.
    seleccionar(ventana, 1);
    QTest::mouseClick(ventana->cmd_Editar, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    ventana->lvw_Concepto->clearSelection();
    dialogos->expectMessage(Button::Ok, u"Por favor, seleccione una línea de detalle para modificar"_s);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QCOMPARE(dialogoAbierto(), dialogo);

    // "Añadir" while editing keeps the texts and appends.
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    QCOMPARE(dialogo->tag(), ModoVentana::Alta);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(lineas(ventana), 3);
    QCOMPARE(celda(ventana, 2, 0), u"Dirección de obra"_s);

    // Deleting with lines but none selected asks and removes nothing.
    dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    ventana->lvw_Concepto->clearSelection();
    QTest::mouseClick(ventana->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 3);
    QVERIFY(dialogos->verifyAllConsumed());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_seCierraConLaFactura()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    QPointer<frmAddModDetalleFacturaHonorarios> dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, u"Sin terminar"_s);
    // The invoice untouched closes unasked, and its dialog with it, unasked too.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(!ventana);
    QTRY_VERIFY(!dialogo);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::importes_retencionYDemasiadoGrandes()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    // Ticked before any line: only the tick; the first line then has no withholding.
    marcar(ventana->chk_Retencion);
    QCOMPARE(ventana->txt_Irpf->text(), QString());
    anadirLinea(ventana, u"Estudio"_s, u"1000"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"0"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.160,00"_s);
    marcar(ventana->chk_Retencion);
    QCOMPARE(ventana->txt_Irpf->text(), u"150,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.010,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil diez euros"_s);

    // A line that would put an amount past its box is refused; the list and the amounts stay.
    const QString grande
        = u"El importe resultante es demasiado grande para la factura.\r\nPor favor, revise el valor proporcionado"_s;
    dialogos->expectMessage(Button::Ok, grande);
    QTest::mouseClick(ventana->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, u"Enorme"_s);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, u"9999999999999"_s);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogoAbierto(), dialogo);
    QCOMPARE(lineas(ventana), 1);
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.010,00"_s);

    // Words of a trillion or more: the warning, and the words box keeps its text.
    dialogo->txt_Importe->setText(u"900000000000"_s);
    dialogos->expectMessage(Button::Ok, u"No se puede convertir el importe a texto"_s);
    marcar(ventana->chk_Retencion);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_TotalAbonado->text(), u"1.044.000.001.160,00"_s);
    QCOMPARE(ventana->txt_TotalAbonado_Texto->toPlainText(), u"Mil ciento sesenta euros"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::cierre_cambios_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("untouched") << QString() << false;
    QTest::newRow("line added") << u"anadir"_s << true;
    QTest::newRow("line deleted and added again") << u"borrarYAnadir"_s << false;
    QTest::newRow("concept edited") << u"concepto"_s << true;
    QTest::newRow("concept case only") << u"mayusculas"_s << false;
    QTest::newRow("amount edited") << u"importe"_s << true;
    QTest::newRow("lines reordered") << u"orden"_s << false;
    QTest::newRow("invoice number typed") << u"numero"_s << true;
}

void TestFacturaHonorarios::cierre_cambios()
{
    QFETCH(QString, cambio);
    QFETCH(bool, pregunta);
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    // Two lines of one concept: an untouched invoice still asks nothing.
    m_entorno->ejecutar(
        u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Dirección de obra', 0)"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    auto* lista = qobject_cast<ModeloLineasFactura*>(ventana->lvw_Concepto->model());
    QVERIFY(lista);
    if (cambio == u"anadir"_s) {
        anadirLinea(ventana, u"Visita"_s, u"10"_s);
    } else if (cambio == u"borrarYAnadir"_s) {
        seleccionar(ventana, 0);
        dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar"_s);
        QTest::mouseClick(ventana->cmd_Borrar, Qt::LeftButton);
        anadirLinea(ventana, u"Proyecto básico"_s, u"1200"_s);
    } else if (cambio == u"concepto"_s) {
        escribirCelda(ventana, 0, 0, u"Proyecto de ejecución"_s);
    } else if (cambio == u"mayusculas"_s) {
        escribirCelda(ventana, 0, 0, u"PROYECTO BÁSICO"_s);
    } else if (cambio == u"importe"_s) {
        escribirCelda(ventana, 2, 1, u"1,00"_s);
    } else if (cambio == u"orden"_s) {
        lista->anadir(lista->linea(0));
        lista->quitar(0);
    } else if (cambio == u"numero"_s) {
        pulsarTeclas(ventana->txt_NumFactura, u"1"_s);
    }
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(!ventana);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::falloAlImprimir_deshaceLasTresTablas_data()
{
    QTest::addColumn<ModoVentana>("modo");
    QTest::addColumn<QString>("disparo");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("new, print row refused") << ModoVentana::Alta << u"INSERT ON B1B3B4"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("new, a line refused") << ModoVentana::Alta << u"INSERT ON Detalle_Factura_Honorarios"_s
                                         << u"guardarDatosHistorico"_s;
    QTest::newRow("stored, print row refused")
        << ModoVentana::Modificar << u"INSERT ON B1B3B4"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("stored, a line refused")
        << ModoVentana::Modificar << u"INSERT ON Detalle_Factura_Honorarios"_s << u"guardarDatosHistorico"_s;
}

void TestFacturaHonorarios::falloAlImprimir_deshaceLasTresTablas()
{
    QFETCH(ModoVentana, modo);
    QFETCH(QString, disparo);
    QFETCH(QString, procedimiento);
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    m_entorno->ejecutar(u"INSERT INTO B1B3B4 (NUMFAC) VALUES ('Anterior')"_s);
    const Rows antes = m_entorno->consultar(u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s);
    const Rows lineasAntes = m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios ORDER BY Id"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana;
    if (modo == ModoVentana::Alta) {
        ventana = nuevaRellena();
    } else {
        ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
        QVERIFY(ventana);
        anadirLinea(ventana, u"Visita"_s, u"10"_s);
    }
    QVERIFY(ventana);
    m_entorno->ejecutar(
        u"CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparo));
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows despues = m_entorno->consultar(u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s);
    QCOMPARE(despues.size(), antes.size());
    for (qsizetype i = 0; i < antes.size(); ++i)
        QCOMPARE(despues.at(i).text(u"ARQNOM"_s), antes.at(i).text(u"ARQNOM"_s));
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios"_s).size(), lineasAntes.size());
    const Rows impresion = m_entorno->consultar(u"SELECT NUMFAC FROM B1B3B4"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"NUMFAC"_s), u"Anterior"_s);
    QVERIFY(!frmVisorCrystal::abierto());
    QCOMPARE(facturaAbierta(), ventana.data());
    m_entorno->ejecutar(u"DROP TRIGGER rechazo"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::falloAlGuardarAlCerrar_quedaAbierta()
{
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    anadirLinea(ventana, u"Visita"_s, u"10"_s);
    m_entorno->ejecutar(u"CREATE TRIGGER rechazo BEFORE INSERT ON Detalle_Factura_Honorarios "
                        "WHEN NEW.Concepto = 'Visita' BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"fila rechazada"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    // Nothing half-written: the row and its two lines as they were.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 2);
    QCOMPARE(m_entorno->consultar(u"SELECT IMPORTE FROM datosB1B3B4 WHERE Clave = 3"_s)
                 .first()
                 .value(u"IMPORTE"_s)
                 .toDouble(),
             1500.5);
    QVERIFY(ventana);
    m_entorno->ejecutar(u"DROP TRIGGER rechazo"_s);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::otroPuesto_facturaYLineas_data()
{
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<QString>("ajeno");
    // The answer to the question about the other's change; None when it is not asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("lineas");
    const QString anadida
        = u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Visita', 5)"_s;
    const QStringList propias {u"Proyecto básico"_s, u"Dirección de obra"_s};

    QTest::newRow("closing, a line added elsewhere, Sí: the window's lines replace them")
        << false << anadida << Button::Yes << u"F-121"_s << propias;
    QTest::newRow("closing, a line added elsewhere, No: nothing stored")
        << false << anadida << Button::No << u"F-12"_s << (propias + QStringList {u"Visita"_s});
    QTest::newRow("print, a line's amount changed elsewhere, Sí")
        << true << u"UPDATE Detalle_Factura_Honorarios SET Importe = 1 WHERE Concepto = 'Proyecto básico'"_s
        << Button::Yes << u"F-121"_s << propias;
    QTest::newRow("print, the invoice changed elsewhere, No: nothing written")
        << true << u"UPDATE datosB1B3B4 SET REGCLI = 'R-8' WHERE Clave = 3"_s << Button::No << u"F-12"_s << propias;
    QTest::newRow("closing, the invoice deleted elsewhere: not found, the window stays open")
        << false << u"DELETE FROM datosB1B3B4 WHERE Clave = 3"_s << Button::None << QString() << propias;
    QTest::newRow("an unchanged invoice next to a changed one asks nothing")
        << true << u"UPDATE datosB1B3B4 SET REGCLI = 'R-8' WHERE Clave = 4"_s << Button::None << u"F-121"_s << propias;
}

// Another workstation changes the open invoice or its lines: the store asks before it overwrites
// that change; one that deleted it leaves the window open with what was typed.
void TestFacturaHonorarios::otroPuesto_facturaYLineas()
{
    QFETCH(bool, imprimir);
    QFETCH(QString, ajeno);
    QFETCH(Button, respuesta);
    QFETCH(QString, numero);
    QFETCH(QStringList, lineas);
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    pulsarTeclas(ventana->txt_NumFactura, u"1"_s);
    m_entorno->ejecutar(ajeno);

    const bool borrada = !imprimir && respuesta == Button::None;
    if (!imprimir)
        dialogos->expectMessage(Button::Yes, Pregunta);
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, CambiosAjenos);
    if (borrada)
        dialogos->expectMessage(Button::Ok, NoHallado);
    if (imprimir)
        ventana->tlb_BotoneraImprimir_ButtonClick();
    else
        QCOMPARE(procedimiento::cerrarVentana(ventana), respuesta == Button::Yes);
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows factura = m_entorno->consultar(u"SELECT NUMFAC FROM datosB1B3B4 WHERE Clave = 3"_s);
    QCOMPARE(factura.isEmpty() ? QString() : factura.first().text(u"NUMFAC"_s), numero);
    QStringList conceptos;
    for (const Row& linea :
         m_entorno->consultar(u"SELECT Concepto FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3 ORDER BY Id"_s))
        conceptos.append(linea.text(u"Concepto"_s));
    QCOMPARE(conceptos, lineas);
    const bool impreso = imprimir && respuesta != Button::No;
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM B1B3B4"_s).size(), impreso ? 1 : 0);
    QCOMPARE(frmVisorCrystal::abierto() != nullptr, impreso);
    if (!imprimir && respuesta == Button::Yes) {
        QTRY_VERIFY(!ventana);
        return;
    }
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_NumFactura->text(), u"F-121"_s);
    if (impreso) {
        // The invoice and its rewritten lines as this window stored them: printing again asks nothing.
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(dialogos->verifyAllConsumed());
        QVERIFY(procedimiento::cerrarVentana(ventana));
        QTRY_VERIFY(!ventana);
        return;
    }
    cerrarSinGuardar(dialogos, ventana);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::filas_nulosYVacios()
{
    // Issuer with a Null first name, project 3 whose client has no row; no tax office: both
    // stores warn and go on.
    m_entorno->ejecutar(u"DELETE FROM Config; INSERT INTO Config (IVA, IRPF) VALUES (NULL, NULL)"_s);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_7"_s)->text(), u"RETENCIÓN I.R.P.F. (*) (15 %) *"_s);
    elegir(ventana->img_Buscar.at(0), u"K3"_s);
    elegir(ventana->img_Buscar.at(1), u"K2"_s);
    anadirLinea(ventana, u"Estudio"_s, u"100"_s);
    ventana->txt_Lugar->setText(u"Toledo"_s);
    ventana->txt_TotalAbonado_Texto->clear();
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s).first();
    QCOMPARE(fila.text(u"ARQNOM"_s), u"Ruiz"_s);
    QCOMPARE(textoDe(fila.value(u"ARQNIF"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"AgenciaTributaria"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"NUMFAC"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"TXTABON"_s)), QString());
    const Row impresion = m_entorno->consultar(u"SELECT * FROM B1B3B4"_s).first();
    QCOMPARE(textoDe(impresion.value(u"CLINOM"_s)), u"<Null>"_s);
    QCOMPARE(impresion.text(u"ARQ1NOM"_s), u"Ruiz"_s);
}

void TestFacturaHonorarios::borrarDesdeLaLista_borraLasLineas()
{
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    QVERIFY(testsupport::triggerAction(&m_entorno->menu, u"mnu_B1"_s));
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    const int fila = lista->modelo().posicion(u"K3"_s);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB1B3B4 WHERE Clave = 3"_s).size(), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 4"_s).size(), 1);
}

void TestFacturaHonorarios::paginas_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<qint32>("clave");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("B1 with its own lines") << u"mnu_B1"_s << 3 << u"b1_lineas.txt"_s;
    QTest::newRow("B3") << u"mnu_B3"_s << 3 << u"b3.txt"_s;
    QTest::newRow("B1 blank") << u"B1"_s << 0 << u"b1_blanco.txt"_s;
    QTest::newRow("B3 blank") << u"B3"_s << 0 << u"b3_blanco.txt"_s;
}

void TestFacturaHonorarios::paginas()
{
    QFETCH(QString, lista);
    QFETCH(qint32, clave);
    QFETCH(QString, referencia);
    m_entorno->ejecutar(QString::fromUtf8(Facturas));
    ScopedDialogs dialogos;
    if (clave == 0) {
        const bool b1 = lista == u"B1"_s;
        QVERIFY(informeImpreso::imprimirEnBlanco(
            &m_entorno->menu, {u"B1B3B4"_s}, b1 ? u"crImpresoB1"_s : u"crImpresoB3"_s, lista,
            b1 ? u"Factura de honorarios profesionales"_s : u"Retención a cuenta del I.R.P.F."_s));
    } else {
        frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista(lista.toLatin1().constData(), u"cmd_Modificar"_s, clave);
        QVERIFY(ventana);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    compararConReferencia(referencia, vista->pageModel().dump());
}

void TestFacturaHonorarios::formatosB3_data()
{
    QTest::addColumn<QVariant>("fecha");
    QTest::addColumn<QVariant>("importe");
    QTest::addColumn<QVariant>("irpf");
    QTest::addColumn<QStringList>("esperado"); // year, amount, withholding, net; "=" keeps the layout's text
    QTest::newRow("long date") << QVariant(u"12 de marzo de 2008"_s) << QVariant(1234.5) << QVariant(185.18)
                               << QStringList {u"2008"_s, u"1234,5€"_s, u"185,18€"_s, u"1.049,32€"_s};
    QTest::newRow("year alone") << QVariant(u"2008"_s) << QVariant(600) << QVariant(90)
                                << QStringList {u"2008"_s, u"600€"_s, u"90€"_s, u"510,00€"_s};
    QTest::newRow("short date, Null amount")
        << QVariant(u" 08 "_s) << QVariant() << QVariant(90) << QStringList {u"08"_s, u"="_s, u"90€"_s, u"="_s};
    QTest::newRow("Null date, no withholding")
        << QVariant() << QVariant(928.0) << QVariant(0) << QStringList {u"="_s, u"928€"_s, u"0€"_s, u"928,00€"_s};
}

void TestFacturaHonorarios::formatosB3()
{
    QFETCH(QVariant, fecha);
    QFETCH(QVariant, importe);
    QFETCH(QVariant, irpf);
    QFETCH(QStringList, esperado);
    Row fila;
    fila.append(u"FECHA"_s, fecha);
    fila.append(u"IMPORTE"_s, importe);
    fila.append(u"IRPF"_s, irpf);
    const QStringList obtenido {informeB3::ejercicio(fila).value_or(u"="_s), informeB3::importe(fila).value_or(u"="_s),
                                informeB3::retencion(fila).value_or(u"="_s), informeB3::liquido(fila).value_or(u"="_s)};
    QCOMPARE(obtenido, esperado);
}

QTEST_MAIN(TestFacturaHonorarios)
#include "tst_facturaHonorarios.moc"
