/*
 * Runs the listing, spreadsheet and PDF outputs of the list windows while another workstation
 * holds the database, and checks what each leaves behind. Every output is tried with two endings,
 * giving up and retrying. The test opens the list, and the date filter for projects, while the
 * database still answers, then brings on the fault and queues the answers before it triggers the
 * output. The fault ends while its message is showing, so a retry finds the database free.
 */
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "lists/barraEstadoLista.h"
#include "lists/frmBuscar.h"
#include "lists/frmFiltrarProyectos.h"
#include "lists/modeloLista.h"
#include "tests/lists/tst_fallosListas.h"
#include "tests/support/gui.h"
#include "tests/support/volcado.h"
#include "tests/support/writeduringmessages.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::causa;
using Fallo = testsupport::FalloBaseDatos;

namespace {

// What an output makes when it can read: a preview, a spreadsheet or a PDF file.
enum class Salida { Listado, Excel, Pdf };

} // namespace

// Lets QTest store a Salida in a data column and QFETCH read it back. The macro specialises a
// template, so it has to stand outside the unnamed namespace and before the first addColumn of the
// type.
Q_DECLARE_METATYPE(Salida)

void TestFallosListas::salidas_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<Salida>("salida");
    QTest::addColumn<bool>("porFiltro");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<bool>("reintentar");

    // Each call adds two rows that differ only in reintentar, so the seven calls below give
    // fourteen cases, with the ending in the row's name.
    const auto fila = [](const char* nombre, const char* accion, Salida salida, bool porFiltro, const char* fichero) {
        for (const bool reintentar : {false, true}) {
            QTest::addRow("%s, %s", nombre, reintentar ? "retried once the other workstation lets go" : "given up")
                << QString::fromLatin1(accion) << salida << porFiltro << QString::fromLatin1(fichero) << reintentar;
        }
    };
    fila("clients' listing", "mnu_Clientes", Salida::Listado, false, "");
    fila("clients' spreadsheet", "mnu_Clientes", Salida::Excel, false, "ListadoDeClientes.xlsx");
    fila("clients' PDF", "mnu_Clientes", Salida::Pdf, false, "ListadoDeClientes.pdf");
    fila("technical architects' PDF", "mnu_Aparejadores", Salida::Pdf, false, "ListadoDeArquitectosTecnicos.pdf");
    fila("projects' listing through the filter", "mnu_Proyectos", Salida::Listado, true, "");
    fila("projects' spreadsheet through the filter", "mnu_Proyectos", Salida::Excel, true, "ListadoDeProyectos.xlsx");
    fila("projects' PDF through the filter", "mnu_Proyectos", Salida::Pdf, true, "ListadoDeProyectos.pdf");
}

// A listing or an export that meets a database another workstation holds: one plain message with
// a retry; given up, no preview, no file and nothing opened, so that no empty listing stands for
// the answer; retried once the other workstation has let go, the output as usual.
void TestFallosListas::salidas()
{
    QFETCH(QString, accion);
    QFETCH(Salida, salida);
    QFETCH(bool, porFiltro);
    QFETCH(QString, fichero);
    QFETCH(bool, reintentar);

    QTemporaryDir exportacion;
    // Both export folders are a temporary folder made anew for this row, so a file found there
    // afterwards comes from this output. The setting is written before the list opens.
    QVERIFY(m_entorno->programa.writeIni("[EXPORTACION]\r\nrutaExcel=" + QFile::encodeName(exportacion.path())
                                         + "/\r\nrutaPdf=" + QFile::encodeName(exportacion.path()) + "/\r\n"));
    plantillasExcel::escribirPlantillas(m_entorno->programa.filePath(u"Excel"_s));
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    const QString cuenta = lista->sta_1->texto();
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    QPointer<frmFiltrarProyectos> filtro;
    // The enumerator's value is also the position of its action in the export toolbar: Listado 0,
    // Excel 1, Pdf 2. Reordering Salida would trigger the wrong output.
    if (porFiltro) {
        // The project outputs ask their dates first; the filter reads nothing until confirmed.
        lista->tlb_BotoneraExportar->actions().at(int(salida))->trigger();
        filtro
            = qobject_cast<frmFiltrarProyectos*>(m_entorno->menu().gestorVentanas().buscar(u"frmFiltrarProyectos"_s));
        QVERIFY(filtro);
        filtro->opt_Opcion_0->click();
    }

    // The fault starts only now: the list, its count and the dump had to be read from a database
    // that still answers.
    auto provocado = provocar(Fallo::Ocupada);
    QVERIFY(provocado->preparado());
    testsupport::ScriptedDialogService& respuestas = m_dialogos->service();
    // Ends the fault the first time its message appears, in both endings. With Cancel too the
    // database is free again, so a missing file comes from the answer and the dump below can be
    // read.
    std::optional<testsupport::StepDuringMessages::Installation> seVa(
        std::in_place, respuestas,
        testsupport::StepDuringMessages::onceAt(causa(Fallo::Ocupada), [&provocado] { provocado.reset(); }));
    respuestas.expectMessage(reintentar ? Button::Retry : Button::Cancel, causa(Fallo::Ocupada));
    // A finished PDF asks whether to open it, and No declines; a spreadsheet is opened without a
    // question. Neither is expected after Cancel.
    if (reintentar && salida == Salida::Pdf)
        respuestas.expectMessage(Button::No, u"¿Desea abrir el documento creado?"_s);
    if (reintentar && salida == Salida::Excel)
        respuestas.expectOpenDocument(platform::ui::DocumentOpened, fichero);
    if (porFiltro)
        filtro->cmd_Ver->click();
    else
        lista->tlb_BotoneraExportar->actions().at(int(salida))->trigger();
    seVa.reset();
    QVERIFY(respuestas.verifyAllConsumed());
    sinTextoDeSqlite(Fallo::Ocupada);
    const platform::ui::Message& aviso = respuestas.shown().constFirst();
    QCOMPARE(aviso.buttons, platform::ui::Buttons::RetryCancel);
    QVERIFY2(aviso.text.contains(u"No se ha modificado nada"_s), qPrintable(aviso.text));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(lista->sta_1->texto(), cuenta);

    const QString ruta = QDir(exportacion.path()).filePath(fichero);
    if (!reintentar) {
        QCOMPARE(respuestas.shown().size(), 1);
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(respuestas.openedDocuments().isEmpty());
        if (!fichero.isEmpty())
            QVERIFY2(!QFile::exists(ruta), qPrintable(ruta));
        // The filter keeps its choices for another try.
        if (porFiltro && salida != Salida::Excel)
            QVERIFY(filtro);
        return;
    }
    if (salida == Salida::Listado) {
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(modInformes::informeActual(m_entorno->sesion));
        // An open preview is not enough: the report must also render to something.
        QVERIFY(!modInformes::informeActual(m_entorno->sesion)->render().dump().isEmpty());
        frmVisorCrystal::cerrarAbierto(m_entorno->sesion);
    } else {
        QVERIFY2(QFile::exists(ruta), qPrintable(ruta));
    }
}
