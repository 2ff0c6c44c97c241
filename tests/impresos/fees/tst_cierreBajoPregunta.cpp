#include "base/gestorVentanas.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/integracion.h"
#include "impresos/fees/listaLineasFactura.h"
#include "lists/frmBuscar.h"
#include "tests/support/formularios.h"
#include "tests/support/suiteConPrograma.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

// The program closing a window while the window's own question waits on screen (its exit path, or
// the end of the session): the window goes with its question, once, and the answer it never got
// changes nothing. Run under AddressSanitizer by scripts/sanitizers.
class TestCierreBajoPregunta : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestCierreBajoPregunta()
        : SuiteConPrograma([] {
            return testsupport::opcionesFormularios({u"factura.sql"_s, u"facturas.sql"_s}, integrarImpresosHonorarios);
        })
    { }

private slots:
    void cierreConLaPreguntaDeBorrarAbierta();
};

void TestCierreBajoPregunta::cierreConLaPreguntaDeBorrarAbierta()
{
    const QString nombre = u"frmDatosImpreso_B1_B3_B4"_s;
    frmBuscar* lista = m_entorno->abrirLista(u"B1"_s);
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, u"K3"_s));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    const QPointer<frmDatosImpreso_B1_B3_B4> ventana
        = qobject_cast<frmDatosImpreso_B1_B3_B4*>(m_entorno->ventana(nombre));
    QVERIFY(ventana);
    ventana->fra_2->lvw_Concepto->setCurrentIndex(ventana->fra_2->lvw_Concepto->model()->index(0, 0));

    // The real question box: once it is on screen, the program closes its windows.
    QString pregunta;
    QTimer vigia;
    vigia.setInterval(10);
    connect(&vigia, &QTimer::timeout, this, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja)
            return;
        vigia.stop();
        pregunta = caja->text();
        m_entorno->menu().gestorVentanas().cerrarTodas();
    });
    vigia.start();
    ventana->fra_2->cmd_Borrar->click();

    QCOMPARE(pregunta, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    QTRY_VERIFY(!ventana);
    QVERIFY(!m_entorno->ventana(nombre));
    QCOMPARE(m_entorno->consultar(u"SELECT COUNT(*) AS n FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s)
                 .first()
                 .value(0)
                 .toInt(),
             2);
}

QTEST_MAIN(TestCierreBajoPregunta)
#include "tst_cierreBajoPregunta.moc"
