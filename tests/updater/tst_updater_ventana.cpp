/*
 * Drives the updater's window as a user would: it finds the widgets by object name, clicks them
 * and reads back labels, caption and files. The checks run from the opening state and the caption,
 * through choosing a folder, to a failed and then a successful update, and finally closing. Each
 * test builds its own temporary folders and window, so none depends on another having run. Answers
 * to pickers and message boxes are queued before the click that raises them, and
 * verifyAllConsumed() then proves that each one was asked for.
 */
#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;

void tst_Updater::frmPrincipal_alAbrir()
{
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    // The focus checks further down need a window that is really on screen, so the test waits for
    // exposure first.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    QCOMPARE(ventana.windowTitle(), QStringLiteral("Actualización 2008 - PLANORA BRENIX /"));
    QCOMPARE(ventana.size(), QSize(384, 168));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(ventana.minimumSize(), ventana.maximumSize());
    const auto* titulo = ventana.findChild<QLabel*>(QStringLiteral("lbl_Titulo"));
    QVERIFY(titulo);
    QCOMPARE(titulo->text(),
             QStringLiteral("Indique la ruta donde tiene instalado PlanoraBrenix 2005 (se muestra la "
                            "ruta de instalación por defecto del programa)"));
    const auto* ruta = ventana.findChild<QLabel*>(QStringLiteral("lbl_RutaInstalacion"));
    QVERIFY(ruta);
    QCOMPARE(ruta->text(), modActualizacion::carpetaInstalacionPorDefecto());
    QVERIFY(ruta->text().endsWith(u'/'));
    QVERIFY(ventana.findChild<QLabel*>(QStringLiteral("lbl_Mensaje"))->text().isEmpty());

    auto* actualizar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar"));
    auto* salir = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Salir"));
    auto* cambiar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar"));
    // The pointers are checked before use: a renamed button fails here, since QVERIFY returns from
    // the test, instead of crashing on a null pointer below.
    QVERIFY(actualizar && salir && cambiar);
    QCOMPARE(actualizar->text(), QStringLiteral("&Actualizar"));
    QCOMPARE(salir->text(), QStringLiteral("&Salir"));
    QCOMPARE(cambiar->text(), QStringLiteral("&Cambiar"));
    // Focus arrives through the event loop, hence the polling QTRY_VERIFY. Tab must then go from
    // Actualizar to Salir to Cambiar.
    QTRY_VERIFY(actualizar->hasFocus());
    QTest::keyClick(&ventana, Qt::Key_Tab);
    QTRY_VERIFY(salir->hasFocus());
    QTest::keyClick(&ventana, Qt::Key_Tab);
    QTRY_VERIFY(cambiar->hasFocus());
}

// The caption names the version the update set installs, as its manifest's first line names it;
// a set whose manifest names none keeps the plain caption.
void tst_Updater::frmPrincipal_nombraLaVersion_data()
{
    QTest::addColumn<QByteArray>("manifiesto");
    QTest::addColumn<QString>("titulo");

    const QString sinVersion = QStringLiteral("Actualización 2008 - PLANORA BRENIX /");
    QTest::newRow("named") << QByteArray("# Planora 1.4.0\n") << sinVersion + QStringLiteral(" versión 1.4.0");
    QTest::newRow("a comment naming nothing") << QByteArray("# hecho a mano\n") << sinVersion;
    // An empty value makes the test write no manifest at all, so this row covers an absent file,
    // not one that exists with nothing in it.
    QTest::newRow("no manifest") << QByteArray() << sinVersion;
}

void tst_Updater::frmPrincipal_nombraLaVersion()
{
    QFETCH(QByteArray, manifiesto);
    QFETCH(QString, titulo);

    QTemporaryDir actualizador;
    if (!manifiesto.isEmpty())
        QVERIFY(escribir(actualizador.filePath(modManifiesto::nombreFichero), manifiesto));
    // The manifest has to be in place before this line: the caption is compared straight after
    // construction, without showing the window.
    frmPrincipal ventana(actualizador.path());
    QCOMPARE(ventana.windowTitle(), titulo);
}

void tst_Updater::frmPrincipal_cambiarCarpeta()
{
    testsupport::ScopedDialogs dialogos;
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    auto* cambiar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar"));
    const auto* ruta = ventana.findChild<QLabel*>(QStringLiteral("lbl_RutaInstalacion"));
    const QString titulo = QStringLiteral("Seleccione la ruta en la que está instalado el programa");

    dialogos->expectFolder(QString(), titulo);
    QTest::mouseClick(cambiar, Qt::LeftButton);
    // The first answer must leave the default path on the label; only the second one replaces it.
    QCOMPARE(ruta->text(), modActualizacion::carpetaInstalacionPorDefecto());

    dialogos->expectFolder(QStringLiteral("/srv/estudio/Planora"), titulo);
    QTest::mouseClick(cambiar, Qt::LeftButton);
    // The chosen path is shown exactly as picked, with no closing separator added, although the
    // default path ends in one.
    QCOMPARE(ruta->text(), QStringLiteral("/srv/estudio/Planora"));
    QVERIFY(dialogos->verifyAllConsumed());
}

// Runs the update twice from one window: first with a file of the update set missing, then with it
// restored, so a failed run must leave the window usable for another try.
void tst_Updater::frmPrincipal_actualizar()
{
    testsupport::ScopedDialogs dialogos;
    Instalacion instalacion;
    frmPrincipal ventana(instalacion.actualizador.path());
    ventana.show();
    const auto* mensaje = ventana.findChild<QLabel*>(QStringLiteral("lbl_Mensaje"));
    auto* actualizar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar"));

    // The folder as the picker gives it, without its closing separator.
    dialogos->expectFolder(QDir::cleanPath(instalacion.carpeta()));
    // The window starts on the default installation folder, so the test installation has to be
    // picked before the first run; the second run reuses that choice.
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar")), Qt::LeftButton);
    QFile::remove(instalacion.nuevo(QStringLiteral("Vacio.rtf")));
    // Each run shows two boxes in this order: the reminder to close the program, then the result.
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido localizar el fichero Vacio.rtf"));
    QTest::mouseClick(actualizar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(mensaje->text(), QStringLiteral("Iniciando el proceso de actualización..."));
    // Version 0 shows that the missing file stopped the run before the database was migrated.
    QCOMPARE(version(instalacion.baseDatos()), 0);

    QVERIFY(escribir(instalacion.nuevo(QStringLiteral("Vacio.rtf")), "{\\rtf1 }"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("se ha actualizado correctamente"));
    QTest::mouseClick(actualizar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());

    const auto& mostrados = dialogos->shown();
    // Two boxes for each of the two runs make 4, the folder picker not being counted; indexes 2
    // and 3 therefore belong to the successful run.
    QCOMPARE(mostrados.size(), 4);
    QCOMPARE(mostrados.at(2).text,
             QStringLiteral("Por favor, compruebe que el programa PlanoraBrenix está cerrado antes "
                            "de actualizarlo.\nSi está abierto, ciérrelo pues en caso contrario "
                            "no se actualizará"));
    QCOMPARE(mostrados.at(2).title, QStringLiteral("Información"));
    QCOMPARE(mostrados.at(2).icon, Icon::Information);
    QCOMPARE(mostrados.at(3).title, QStringLiteral("Información"));
    // Success clears the status line, whereas the failed run left its starting text there.
    QCOMPARE(mensaje->text(), QString());
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    // The bytes match those written to the update set before the second run, so the installed copy
    // came from the restored file.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/LC_ProyectoDemolicion.pdf"))),
             QByteArray("nuevo LC_ProyectoDemolicion.pdf"));
}

void tst_Updater::frmPrincipal_salir()
{
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Salir")), Qt::LeftButton);
    // Polling accepts a window that closes during the click as well as one that closes on a later
    // turn of the event loop.
    QTRY_VERIFY(!ventana.isVisible());
}
