/*
 * Checks that the settings window stores a newly picked export or database folder, and what
 * happens when the pick is cancelled, refused or cannot be written. The tests seed the settings,
 * open the window, queue the dialog answers, click a button and then compare the box with the key
 * in the ini file. The answers must be queued before the click, because the dialogs run inside it.
 * m_entorno holds the database, the ini file and the count of program terminations that the checks
 * read.
 */
#include "base/ficheroIni.h"
#include "tests/settings/tst_configuracion.h"

using namespace pruebasConfiguracion;

// ---- folders ----

void TestConfiguracion::carpetaExportacion_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("indicacion");

    QTest::newRow("hojas de cálculo")
        << "cmd_CambiarRutaExcel"
        << "txt_RutaExcel"
        << "rutaExcel"
        << "Por favor, seleccione el directorio en el que se exportarán los documentos Excel";
    QTest::newRow("PDF") << "cmd_CambiarRutaPDF"
                         << "txt_RutaPdf"
                         << "rutaPdf"
                         << "Por favor, seleccione el directorio en el que se exportarán los documentos PDF";
}

// Takes one window through a cancelled pick, a real pick and a close without saving. The row names
// the button, its box, its key under EXPORTACION and the prompt expected in the picker.
void TestConfiguracion::carpetaExportacion()
{
    QFETCH(QString, boton);
    QFETCH(QString, caja);
    QFETCH(QString, clave);
    QFETCH(QString, indicacion);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    const QString antes = texto(ventana, caja);

    // An empty path stands for a cancelled picker. Box and key must both equal the text read
    // before the click, which also proves that the box showed what the file holds.
    dialogos->expectFolder(QString(), indicacion);
    pulsar(ventana, boton);
    QCOMPARE(texto(ventana, caja), antes);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), antes);

    dialogos->expectFolder(QStringLiteral("/datos/listados"), indicacion);
    pulsar(ventana, boton);
    // The stored path ends in a slash that the picker did not give: "/datos/listados" becomes
    // "/datos/listados/" in box and file.
    QCOMPARE(texto(ventana, caja), QStringLiteral("/datos/listados/"));
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), QStringLiteral("/datos/listados/"));
    // Folder picks are not listed here, so zero means that neither click brought up a message.
    QCOMPARE(dialogos->shown().size(), 0);

    // A folder is no unsaved change, and closing without saving keeps it.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!configuracion(*m_entorno));
    QCOMPARE(m_entorno->leerIni(QStringLiteral("EXPORTACION"), clave), QStringLiteral("/datos/listados/"));
}

void TestConfiguracion::carpetaExportacionSinEscribir()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // The file gives way to a folder of the same name only once the window is open, so just the
    // later write fails.
    QVERIFY(QFile::remove(m_entorno->programa.iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa.iniPath()));

    dialogos->expectFolder(QStringLiteral("/datos/listados"));
    dialogos->expectMessage(Button::Ok, NoEscrito);
    pulsar(ventana, QStringLiteral("cmd_CambiarRutaExcel"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaExcel")), QStringLiteral("/exportar/excel/"));
}

void TestConfiguracion::cambioBaseDatos_data()
{
    QTest::addColumn<bool>("continuar");
    // "" cancels the picker; "vacia" is a folder without the database; "otra" one with it.
    QTest::addColumn<QString>("eleccion");
    QTest::addColumn<QString>("mensajeFinal");
    QTest::addColumn<bool>("cambiada");

    QTest::newRow("no continuar") << false << ""
                                  << "" << false;
    QTest::newRow("selector cancelado") << true << ""
                                        << "" << false;
    QTest::newRow("carpeta sin la base de datos")
        << true << "vacia"
        << "La carpeta seleccionada no contiene la base de datos del programa" << false;
    QTest::newRow("carpeta con la base de datos") << true << "otra" << BDCambiada << true;
}

void TestConfiguracion::cambioBaseDatos()
{
    QFETCH(bool, continuar);
    QFETCH(QString, eleccion);
    QFETCH(QString, mensajeFinal);
    QFETCH(bool, cambiada);

    sembrarConfig();
    // One temporary folder serves both "vacia" and "otra"; only the latter gets a copy of the
    // database.
    QTemporaryDir otra;
    QVERIFY(otra.isValid());
    if (eleccion == QLatin1String("otra"))
        QVERIFY(QFile::copy(m_entorno->baseDatos.file(), otra.filePath(QStringLiteral("Usuarios.qst"))));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // Only the main window and this one are open.
    dialogos->expectMessage(continuar ? Button::Yes : Button::No, PreguntaBD);
    // The picker comes up only after Yes, so the "no continuar" row queues no folder.
    if (continuar)
        dialogos->expectFolder(eleccion.isEmpty() ? QString() : otra.path(),
                               QStringLiteral("Por favor, seleccione el directorio en el que se encuentra la base "
                                              "de datos a emplear"));
    if (!mensajeFinal.isEmpty())
        dialogos->expectMessage(Button::Ok, mensajeFinal);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));

    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));
    // QTemporaryDir::path() has no final slash but the stored folder has: picking "/tmp/x" must
    // store "/tmp/x/". Rows that change nothing expect the current database folder.
    const QString nueva = otra.path() + QLatin1Char('/');
    const QString esperada = cambiada ? nueva : m_entorno->baseDatos.folder();
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), esperada);
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), esperada);
    QCOMPARE(m_entorno->terminaciones(), cambiada ? 1 : 0);
    if (cambiada)
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
}

void TestConfiguracion::cambioBaseDatosConVentanas_data()
{
    QTest::addColumn<QString>("otraVentana");

    QTest::newRow("ventana hija") << "hija";
    QTest::newRow("ventana hija minimizada") << "minimizada";
    QTest::newRow("ventana propia aparte") << "aparte";
    QTest::newRow("vista previa del listado") << "vista previa";
}

void TestConfiguracion::cambioBaseDatosConVentanas()
{
    QFETCH(QString, otraVentana);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // Declared outside the branch so that the separate window is still alive when the button is
    // clicked.
    std::unique_ptr<QWidget> aparte;
    if (otraVentana == QLatin1String("vista previa")) {
        QVERIFY(testsupport::triggerAction(ventana, QStringLiteral("tlb_BotoneraImprimir_1")));
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    } else if (otraVentana == QLatin1String("aparte")) {
        aparte = std::make_unique<QWidget>();
        aparte->show();
    } else {
        // The window manager takes the child over and returns its frame, which is what gets
        // minimised: a minimised child still blocks the change.
        auto hija = std::make_unique<QWidget>();
        hija->setObjectName(QStringLiteral("frmBuscar"));
        QMdiSubWindow* marco = m_entorno->menu().gestorVentanas().mostrar(std::move(hija));
        if (otraVentana == QLatin1String("minimizada"))
            marco->showMinimized();
    }

    // No folder is queued: the refusal must come after the Yes and without a picker.
    dialogos->expectMessage(Button::Yes, PreguntaBD);
    dialogos->expectMessage(Button::Ok, VentanasAbiertas);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->baseDatos.folder());
}

void TestConfiguracion::cambioBaseDatosSinEscribir()
{
    sembrarConfig();
    QTemporaryDir otra;
    QVERIFY(QFile::copy(m_entorno->baseDatos.file(), otra.filePath(QStringLiteral("Usuarios.qst"))));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QVERIFY(QFile::remove(m_entorno->programa.iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa.iniPath()));

    dialogos->expectMessage(Button::Yes, PreguntaBD);
    dialogos->expectFolder(otra.path());
    dialogos->expectMessage(Button::Ok, NoEscrito);
    pulsar(ventana, QStringLiteral("cmd_Cambiar"));
    // If the new folder could not be stored, the program must keep running and the box must show
    // the current one.
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(texto(ventana, QStringLiteral("txt_RutaBD")), m_entorno->baseDatos.folder());
}
