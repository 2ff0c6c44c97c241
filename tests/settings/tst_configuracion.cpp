/*
 * Qt Test cases for how the settings window loads and how it is reached: from the menu, from a
 * listing output that lacks its export folder, and from the start-up. Stored rows, ini values and
 * expected dialogs are generally put in place before the window opens, because it reads its data
 * and may show a warning while opening. Results are then read back from the controls by object
 * name, or from the Config table through columna(). The scenarios lean on the seeded values, so a
 * change to the seed statement has to be followed in the expectations here.
 */
#include "tests/settings/tst_configuracion.h"

#include "base/ficheroIni.h"
#include "base/sesion.h"
#include "lists/salidasListados.h"

#include <QScopeGuard>

using namespace pruebasConfiguracion;

using namespace Qt::StringLiterals;

// Only the first architect's name varies; the other values are literals in the statement, which
// lets tests compare against fixed texts. Seed once per test and before opening the window, since
// columna() accepts exactly one row.
void TestConfiguracion::sembrarConfig(const QString& arq1Nom)
{
    m_entorno->ejecutar(InsertarConfig, {{QStringLiteral(":Arq1Nom"), arq1Nom}});
}

void TestConfiguracion::registrarNombrados()
{
    // The typeof test skips Null and text codes, and NOT IN skips a code already registered, even
    // by an earlier turn of this loop. For the seeded row this adds 1 and 2 as architects and 9 as
    // a company, CodSoc being the one column that gets esS = 1.
    for (const QString& columna : {u"CodArq1"_s, u"CodArq2"_s, u"CodArq3"_s, u"CodArq4"_s, u"CodSoc"_s})
        m_entorno->ejecutar(u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli) SELECT %1, 'ARQUITECTO', %2, "
                            "'Nombrado' FROM Config WHERE typeof(%1) = 'integer' AND %1 NOT IN (SELECT Codigo_Cli FROM "
                            "OTROS)"_s.arg(columna, columna == u"CodSoc"_s ? u"1"_s : u"0"_s));
}

QVariant TestConfiguracion::columna(const QString& nombre)
{
    const platform::db::Rows filas = m_entorno->consultar(QStringLiteral("SELECT * FROM Config"));
    // With zero or several rows the result is a text such as "<0 rows>", so a text comparison
    // fails with the count in view instead of reading an arbitrary row.
    if (filas.size() != 1) {
        qWarning() << "Config holds" << filas.size() << "rows";
        return QStringLiteral("<%1 rows>").arg(filas.size());
    }
    return filas.first().value(nombre);
}

// ---- loading and opening ----

void TestConfiguracion::carga()
{
    // A name of 120 characters has to come back whole, so a length limit on its box would show up
    // here.
    const QString largo = QString(120, QLatin1Char('x'));
    sembrarConfig(largo);
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Configuración"));
    QCOMPARE(pestana(ventana), 0);

    // These mirror the literals of InsertarConfig: a Null name becomes an empty box and 485.5 is
    // shown with a decimal comma. The folders come from the ini file, not from Config.
    const std::pair<const char*, QString> esperados[] = {
        {"txt_Arquitecto_1", largo},
        {"txt_Arquitecto_2", "Eva Ruiz"},
        {"txt_Arquitecto_3", ""},
        {"txt_NumColegiado_1", "1234"},
        {"txt_NumColegiado_2", "567"},
        {"txt_Sociedad", "Estudio SLP"},
        {"txt_NumRegistro", "88"},
        {"txt_NIF", "B22000000"},
        {"txt_Domicilio", "C/ Sociedad 1"},
        {"txt_CodigoPostal", "22001"},
        {"txt_Municipio", "Huesca"},
        {"txt_Provincia", "Huesca"},
        {"txt_Telefono", "974000000"},
        {"txt_Fax", "974000001"},
        {"txt_Movil", "600000000"},
        {"txt_CorreoElectronico", "estudio@correo.es"},
        {"txt_ModuloM", "485,5"},
        {"txt_Iva", "16"},
        {"txt_Irpf", "15"},
        {"txt_UbicacionAgenciaTributaria", "Huesca"},
        {"txt_RutaBD", m_entorno->baseDatos.folder()},
        {"txt_RutaExcel", "/exportar/excel/"},
        {"txt_RutaPdf", "/exportar/pdf/"},
    };
    for (const auto& [nombre, valor] : esperados)
        QCOMPARE(texto(ventana, QString::fromLatin1(nombre)), valor);
    // The people's codes are kept by the window, shown in no box.
    const QStringList codigos {codigo(ventana, 1), codigo(ventana, 2), codigo(ventana, 3), codigo(ventana, 4),
                               codigo(ventana, 0)};
    // Architects 1 to 4 come first and the company last; the Null codes of architects 3 and 4 read
    // as empty text.
    QCOMPARE(codigos, (QStringList {"1", "2", "", "", "9"}));
    QVERIFY(!ventana->findChild<QWidget*>(QStringLiteral("txt_CodArq_1")));

    // isHidden() reports the control's own hidden state. isVisible() would not do, as it is also
    // false for a control on a tab that is not in front.
    for (const char* oculta : {"img_Validar", "lbl_Aviso", "img_Aviso"})
        QVERIFY2(control<QWidget>(ventana, QString::fromLatin1(oculta))->isHidden(), oculta);
    // The web page is never shown: the settings record carries it, no hidden box.
    QVERIFY(!ventana->findChild<QWidget*>(QStringLiteral("txt_PaginaWeb")));
    // Tab "Usuarios" is filled only by the pickers.
    for (const char* bloqueada : {"txt_Arquitecto_1", "txt_NumColegiado_4", "txt_Sociedad", "txt_NumRegistro",
                                  "txt_NIF", "txt_CorreoElectronico"})
        QVERIFY2(control(ventana, QString::fromLatin1(bloqueada))->isReadOnly(), bloqueada);
    QVERIFY(!control(ventana, QStringLiteral("txt_ModuloM"))->isReadOnly());
    QCOMPARE(platform::ui::lengthLimit(control(ventana, QStringLiteral("txt_UbicacionAgenciaTributaria"))), 50);
}

void TestConfiguracion::cargaSinFila()
{
    // No settings row, no spreadsheet folder: the other folders and the costs still load.
    QVERIFY(
        m_entorno->programa.writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_entorno->baseDatos.folder().toUtf8()
                                     + "\r\n[EXPORTACION]\r\nrutaPdf=/pdf/\r\n"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Costes VALUES ('1.1', 'VIVIENDA', 'Unifamiliar', 1.2, 0.9)"));
    ScopedDialogs dialogos;
    // The warning appears while the window is opening, so it has to be scripted before
    // abrirConfiguracion().
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar los datos de la configuración"));
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QVERIFY(ventana);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), m_entorno->baseDatos.folder());
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaExcel")), QString());
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaPdf")), QStringLiteral("/pdf/"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QString());
    QCOMPARE(control<QTreeView>(ventana, QStringLiteral("lvw_CostesDeReferencia"))->model()->rowCount(), 1);

    // The user fills the parameters and the save creates the row.
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("485"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    reemplazar(ventana, QStringLiteral("txt_Irpf"), QStringLiteral("15"));
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    // This also proves that the save left exactly one row: with none, the text "<0 rows>" would
    // convert to 0, not 21.
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 21);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->baseDatos.folder());
}

void TestConfiguracion::moduloMostrado_data()
{
    QTest::addColumn<double>("modulo");
    QTest::addColumn<QString>("mostrado");

    QTest::newRow("entero") << 485.0 << "485";
    QTest::newRow("con decimales") << 485.5 << "485,5";
    QTest::newRow("menor que uno") << 0.75 << "0,75";
}

void TestConfiguracion::moduloMostrado()
{
    QFETCH(double, modulo);
    QFETCH(QString, mostrado);
    // The value is bound as a double, so the decimal comma expected in the box can only come from
    // the window's own formatting.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Config (Modulo, IVA, IRPF) VALUES (:Modulo, 16, 15)"),
                        {{QStringLiteral(":Modulo"), modulo}});
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), mostrado);
}

void TestConfiguracion::menuNoRecarga()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    control<QTabWidget>(ventana, QStringLiteral("mst_1"))->setCurrentIndex(2);
    // The stored rate is 16, so a 7 that survives shows that the window was not loaded again.
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("7"));

    // The menu only brings the open window forward, with its tab and its edits.
    QCOMPARE(abrirConfiguracion(*m_entorno), ventana);
    QCOMPARE(pestana(ventana), 2);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("7"));

    // The start-up and the exports select "Parámetros" also on an open window.
    QCOMPARE(mostrarConfiguracion(m_entorno->menu(), PestanaConfiguracion::Parametros), ventana);
    QCOMPARE(pestana(ventana), 1);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("7"));
}

void TestConfiguracion::salidaSinCarpetaAbreParametros_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("documento");
    // Selects which of the two export folders is emptied in the ini file; the other one keeps its
    // value.
    QTest::addColumn<bool>("pdf");

    QTest::newRow("hoja de cálculo") << "tlb_BotoneraExportar_2"
                                     << "Excel" << false;
    QTest::newRow("PDF") << "tlb_BotoneraExportar_3"
                         << "PDF" << true;
}

// A listing output with no export folder sends the user to the settings tab where it is chosen.
void TestConfiguracion::salidaSinCarpetaAbreParametros()
{
    QFETCH(QString, boton);
    QFETCH(QString, documento);
    QFETCH(bool, pdf);

    sembrarConfig();
    // Outputs that would run: the refusal comes before them.
    salidasListados::Rutinas& rutinas = salidasListados::rutinas(m_entorno->sesion.partes());
    // rutinas is a reference to shared routines, so the guard keeps a copy and puts it back on
    // every exit, including the early return of a failed QVERIFY.
    const auto restaurar = qScopeGuard([&rutinas, antes = rutinas] { rutinas = antes; });
    // QFAIL returns only from the lambda, but it still records the failure, so an output that gets
    // this far makes the test fail.
    rutinas.escribirExcel
        = [](Sesion&, const QString&, TipoLista, const consultasListados::FiltroProyectos&, QWidget*) {
              QFAIL("No spreadsheet without its folder");
          };
    rutinas.exportarPdf = [](Sesion&, salidasListados::TipoListado, const salidasListados::FiltroListado&,
                             const QString&, const QString&) {
        QFAIL("No PDF without its folder");
    };
    // A list with rows: its outputs are enabled.
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli) VALUES ('ARQUITECTO', 0, 1234, 'Luis')"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // An unsaved edit, checked at the end to show that the refusal reuses the open window without
    // reloading it.
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("7"));
    pulsar(ventana, QStringLiteral("img_Buscar_0"));
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(pestana(ventana), 0);
    // The folder is emptied behind the open window's back, directly in the ini file, so the output
    // finds no folder when it is triggered.
    QVERIFY(m_entorno->sesion.ini().escribir(pdf ? modFunciones::claveIni::rutaPdf : modFunciones::claveIni::rutaExcel,
                                             QString()));

    dialogos->expectMessage(
        Button::Ok,
        QStringLiteral("No se ha establecido el directorio en el que se exportará el documento %1.").arg(documento));
    QVERIFY(testsupport::triggerAction(lista, boton));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(configuracion(*m_entorno), ventana);
    // The tab was 0 before the output was triggered, so 1 proves that the refusal switched it.
    QCOMPARE(pestana(ventana), 1);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("7"));
}

void TestConfiguracion::arranqueAbreParametros()
{
    // An empty Config: the start-up stores the default rates and asks whether to change them.
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea cambiar estos valores asignados por defecto?"));
    frmInicio inicio(m_entorno->sesion);
    // Replaces the check for another running copy, so the result does not depend on what else runs
    // on the machine.
    inicio.otraCopiaEnEjecucion = [] {
        return false;
    };
    inicio.mostrarMenu = [this] {
        m_entorno->menu();
    };
    // Stands in for the program's own wiring: the Yes answer has to end in this call for the
    // settings window to appear.
    inicio.mostrarParametros = [this] {
        mostrarConfiguracion(m_entorno->menu(), PestanaConfiguracion::Parametros);
    };
    inicio.Form_Load();

    // The window may appear only after Form_Load() has returned, so this keeps processing events
    // until it exists or the wait times out.
    QTRY_VERIFY(configuracion(*m_entorno));
    QWidget* ventana = configuracion(*m_entorno);
    QCOMPARE(pestana(ventana), 1);
    // Nothing was seeded, so 16 and 15 are the default rates the start-up has just stored.
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("16"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Irpf")), QStringLiteral("15"));
}

// Defines main() with a QApplication, which the widgets need. It may appear in only one source of
// this test program, or main() would be defined twice.
QTEST_MAIN(TestConfiguracion)
