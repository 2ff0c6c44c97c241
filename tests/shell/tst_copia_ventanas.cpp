/*
 * Drives the backup and restore windows through the main menu, as a user would, and checks what
 * ends up on disk, in the log and in the message boxes. A case prepares the files and the ini,
 * opens the window, and queues its answers in ScopedDialogs before the click that asks for them;
 * verifyAllConsumed then shows that the questions really came. The state to compare with is read
 * before the click: rows or bytes for the databases, bytes for the ini. The restore cases mostly
 * start from copiarYCambiar, which gives a backup and a later state that can be told apart from
 * it. Cases with a second user or process must see it ready before they click.
 */
#include "base/ficheroIni.h"
#include "base/sesion.h"
#include "tests/shell/tst_copia.h"

using namespace pruebasCopia;

// The backup window.

void TestCopia::ventanaCopiaAlCargar_data()
{
    QTest::addColumn<QByteArray>("copia"); // the line in [Opciones], empty for none
    // The tick expected once the window has loaded.
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("error");

    QTest::newRow("copia 1 ticks the box") << QByteArray("copia=1\r\n") << true << false;
    QTest::newRow("copia 0 leaves it unticked") << QByteArray("copia=0\r\n") << false << false;
    // Only the value 1 ticks the box; another non-zero number such as 2 does not count as yes, and
    // it is not an error either.
    QTest::newRow("copia 2 leaves it unticked") << QByteArray("copia=2\r\n") << false << false;
    // A key that is absent and a key with nothing after the equals sign end alike: an error while
    // loading, with the box left unticked.
    QTest::newRow("copia missing is reported") << QByteArray() << false << true;
    QTest::newRow("copia empty is reported") << QByteArray("copia=\r\n") << false << true;
}

// An error while loading does not keep the window from opening: the title, the folder, the
// proposed name and the label are checked in the error rows too.
void TestCopia::ventanaCopiaAlCargar()
{
    QFETCH(QByteArray, copia);
    QFETCH(bool, marcada);
    QFETCH(bool, error);

    // The row's bytes are spliced in ahead of [BD], so a row has to bring its own line ending; the
    // row without bytes leaves the key out altogether. With "copia=1\r\n" the section reads
    // inicio=1, copia=1.
    QVERIFY(m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\n" + copia + "[BD]\r\nruta=" + m_datos->path().toUtf8()
                                + "/\r\n"));
    abrirMenu();
    ScopedDialogs dialogos;
    // This message comes on opening even when the load goes well. An error row queues the
    // Form_Load report as well, and fails at verifyAllConsumed if that report is not shown.
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("realizar la copia de seguridad"));
    if (error)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Load"));
    // The action is triggered here directly, so the messages raised while the window loads fall
    // under this case's own expectations.
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_RealizarCopia")));
    QVERIFY(dialogos->verifyAllConsumed());

    QWidget* ventana = m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad"));
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Realizar copia de seguridad"));
    QCOMPARE(control<QCheckBox>(ventana, "chk_RecordarCopia")->isChecked(), marcada);
    const QString documentosUsuario = modShellBrowse::obtenerCarpetaEspecial(modShellBrowse::CarpetaDocumentos);
    // When the platform gives no documents folder the home folder is used instead. The label ends
    // in a slash: /home/u/Documents is shown as /home/u/Documents/, ready for a file name to be
    // appended.
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(),
             (documentosUsuario.isEmpty() ? QDir::homePath() : documentosUsuario) + QLatin1Char('/'));
    // The day and the time: each backup of a day under a name of its own.
    const QString nombre = control<QLineEdit>(ventana, "txt_NombreCopia")->text();
    // The date is escaped so that its text is matched literally. The time is matched by its shape
    // alone, as in 09.05, because the minute may turn between the loading of the window and this
    // check.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^PlanoraBrenix - ")
                 + QRegularExpression::escape(
                     QLocale(QLocale::Spanish, QLocale::Spain).toString(QDate::currentDate(), QLocale::LongFormat))
                 + QStringLiteral(" - \\d\\d\\.\\d\\d$"))
                 .match(nombre)
                 .hasMatch(),
             qPrintable(nombre));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_3")->text(), QStringLiteral("Nombre de la copia de seguridad:"));
    // Opened from the menu, the window must not end the program on closing;
    // salidaConRecordatorioAbreLaCopia covers the opening that sets this to true.
    QCOMPARE(qobject_cast<frmCopiaSeguridad*>(ventana)->SalirAlTerminar, false);
    if (error)
        QVERIFY(log().contains(QStringLiteral("Formulario: frmCopiaSeguridad\r\nProcedimiento: Form_Load\r\n")));
}

// A whole backup made by hand: choose the folder, type the name, start. Two files must result, the
// database under the typed name and the configuration as inicio.ini.bak.
void TestCopia::ventanaCopiaEscribeAmbosFicheros()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    // Opened on purpose beforehand: the isOpen check after the backup proves something only if the
    // connection was open when the backup began.
    m_sesion->conexion().open(m_sesion->cadenaConexion());

    ScopedDialogs dialogos;
    // The label has to show the chosen folder in the form carpetaCopias() gives, whose closing
    // slash lets a file name be appended straight to it.
    dialogos->expectFolder(m_copias->path(), QStringLiteral("se creará la copia de seguridad"));
    clic(ventana, "cmd_Cambiar");
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(), carpetaCopias());

    auto* nombre = control<QLineEdit>(ventana, "txt_NombreCopia");
    nombre->clear();
    // Two blanks on each side of the name: the file looked for below is lunes.mee, so they have to
    // be trimmed before the name is used.
    QTest::keyClicks(nombre, QStringLiteral("  lunes  "));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Copia de seguridad realizada correctamente en: ") + carpetaCopias());
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Information);
    // The database copy is judged by its rows, the ini copy by its bytes. The ini is read after
    // the backup, so anything the backup itself wrote there has to be in inicio.ini.bak too.
    QCOMPARE(filas(carpetaCopias() + QStringLiteral("lunes.mee")), filas(baseDatos()));
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), contenido(m_carpeta->iniPath()));
    // The shared connection was closed for the copy; the window stays open.
    QVERIFY(!m_sesion->conexion().isOpen());
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));

    // Cancelling the folder picker keeps the folder.
    dialogos->expectFolder(QString());
    clic(ventana, "cmd_Cambiar");
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(), carpetaCopias());
    QVERIFY(dialogos->verifyAllConsumed());
}

// One window goes through three refusals in turn. Each step leaves a single thing wrong, so its
// outcome can only come from the check it is meant for; that is why the name is filled in again
// before the folder is cleared of blame.
void TestCopia::ventanaCopiaComprobaciones()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    // A widget has focus only inside the active window, so the main window is activated and waited
    // for before the hasFocus checks further down.
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    auto* ruta = control<QLabel>(ventana, "lbl_RutaCopia");
    auto* nombre = control<QLineEdit>(ventana, "txt_NombreCopia");
    ScopedDialogs dialogos;

    // A blank name.
    ruta->setText(carpetaCopias());
    // Blanks alone count as no name, in keeping with the trimming of a typed name.
    nombre->setText(QStringLiteral("   "));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Debe proporcionar un nombre para la copia de seguridad"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    // QTRY_VERIFY keeps processing events while it polls, so focus that arrives after the click
    // has returned still counts.
    QTRY_VERIFY(nombre->hasFocus());

    // No folder.
    ruta->clear();
    nombre->setText(QStringLiteral("copia"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Debe seleccionar el directorio donde realizar la copia de seguridad"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_Cambiar")->hasFocus());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);

    // No database folder in the configuration: nothing visible happens.
    ruta->setText(carpetaCopias());
    // The ini is rewritten under the open window, so the click has to read the path afresh. A path
    // remembered from loading would let the backup go ahead and leave files in the folder listed
    // below.
    QVERIFY(m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=\r\n"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files), QStringList());
}

// While OtroUsuario holds the database in its "read" mode the backup has to be refused, with the
// database and the backup folder left as they were and the window still open for another try.
void TestCopia::ventanaCopiaBaseOcupada()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    // Read before the other user starts, so that the comparison at the end spans the whole refused
    // attempt.
    const QByteArray base = contenido(baseDatos());

    OtroUsuario otro(QStringLiteral("read"), baseDatos());
    // The click must wait for this: before the other user is ready the database could still be
    // free and the backup would succeed.
    QVERIFY(otro.ready());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, MensajeOcupadaCopia);
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    // Told once, then logged without showing the log's text.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    QVERIFY(
        log().contains(QStringLiteral("Formulario: frmCopiaSeguridad\r\nProcedimiento: cmd_IniciarCopia_Click\r\n")));
    // ventanaRestaurarBaseOcupada expects this same number, so a busy database is logged alike by
    // both windows.
    QVERIFY(log().contains(QStringLiteral("Número: -2147467259\r\n")));
    // Hidden files are listed too, so that a partly written copy under a dotted name would also be
    // noticed.
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(contenido(baseDatos()), base);
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
}

// The window accepts any text in the name box; a name that cannot be a file name is only turned
// down when the backup is started, by an error report.
void TestCopia::ventanaCopiaNombreNoValido()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("Copia 03/03/2008"));
    const QByteArray base = contenido(baseDatos());
    // A backup that succeeds notes its folder in the ini, so a failed one has to be shown to leave
    // the ini alone as well as the database.
    const QByteArray ini = contenido(m_carpeta->iniPath());

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Nombre de archivo incorrecto"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    // Unlike a busy database, this failure shows the name of the procedure in the message itself.
    QVERIFY(dialogos->shown().first().text.contains(QStringLiteral("Procedimiento: cmd_IniciarCopia_Click")));
    // The slashes would turn the name into a path, "2008" inside "03" inside "Copia 03". Folders
    // are therefore listed along with files: none of them may have been created on the way to the
    // error.
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
}

// The box is saved when the window closes, whether by its button or by its frame. The key goes
// from 1 to 0 on the first closing and back to 1 on the second.
void TestCopia::ventanaCopiaGuardaElRecordatorio()
{
    QVERIFY(
        m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n"));
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    // The click that follows aims 8 pixels from the left edge at half height, on the box itself;
    // Qt ignores clicks on the blank part of a check box wider than its text.
    auto* casilla = control<QCheckBox>(ventana, "chk_RecordarCopia");
    QVERIFY(casilla->isChecked());

    // Unticked and cancelled: "0" is written although no backup was made.
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(8, casilla->height() / 2));
    QVERIFY(!casilla->isChecked());
    clic(ventana, "cmd_Salir");
    // The window may leave the list only once pending events have run, so its absence is polled
    // for and not checked just once.
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(m_sesion->ini().leer(modFunciones::claveIni::copia), QStringLiteral("0"));

    // Ticked and closed by the frame: "1". Opened from the menu, closing does not end the program.
    ventana = abrirCopia();
    QVERIFY(ventana);
    casilla = control<QCheckBox>(ventana, "chk_RecordarCopia");
    // The new window must have read back the 0 that the first one wrote.
    QVERIFY(!casilla->isChecked());
    casilla->setChecked(true);
    // The form sits inside a QMdiSubWindow. Closing that wrapper is what the frame's own button
    // does, so this route does not pass through cmd_Salir.
    qobject_cast<QMdiSubWindow*>(ventana->parentWidget())->close();
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(m_sesion->ini().leer(modFunciones::claveIni::copia), QStringLiteral("1"));
    QCOMPARE(m_terminaciones, 0);
}

// With the reminder on, agreeing to leave opens the backup window in place of ending the program.
// m_terminaciones stays at 0 after the Yes and after the backup itself, and reaches 1 only when
// cmd_Salir closes the window.
void TestCopia::salidaConRecordatorioAbreLaCopia()
{
    QVERIFY(
        m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n"));
    abrirMenu();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea salir del programa?"));
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_Salir")));
    QVERIFY(dialogos->verifyAllConsumed());
    // The main window stays open with the backup window, which ends the program when it closes.
    QVERIFY(m_menu->isVisible());
    auto* ventana
        = qobject_cast<frmCopiaSeguridad*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QVERIFY(ventana);
    QVERIFY(ventana->SalirAlTerminar);
    QCOMPARE(m_terminaciones, 0);

    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("al salir"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad realizada correctamente"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(QFile::exists(carpetaCopias() + QStringLiteral("al salir.mee")));
    QCOMPARE(m_terminaciones, 0);
    clic(ventana, "cmd_Salir");
    // Compared at once, without polling: the program's end has to be requested by the time clic
    // returns.
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(dialogos->verifyAllConsumed());
}

// The restore window.

void TestCopia::ventanaRestaurarAlCargarYBuscar()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Restaurar copia de seguridad"));
    // Option 1, the database alone, is the one chosen on loading; 0 takes both files and 2 only
    // the configuration, as ventanaRestaurarElementos pairs them.
    QVERIFY(control<QRadioButton>(ventana, "opt_Restaurar_1")->isChecked());
    QCOMPARE(control<QRadioButton>(ventana, "opt_Restaurar_0")->text(), QStringLiteral("BD y fichero de inicio"));
    QCOMPARE(control<QRadioButton>(ventana, "opt_Restaurar_2")->text(), QStringLiteral("Sólo fichero de inicio"));
    auto* ruta = control<QLineEdit>(ventana, "txt_NombreCopia");
    QCOMPARE(ruta->text(), QString());

    ScopedDialogs dialogos;
    // This case itself creates no such file: choosing a backup only fills the box, and the file
    // does not come into it until a restore is started.
    const QString copia = carpetaCopias() + QStringLiteral("lunes.mee");
    dialogos->expectOpenFile(copia, QStringLiteral("Seleccione la copia de seguridad que desee restaurar"));
    clic(ventana, "cmd_Buscar");
    QCOMPARE(ruta->text(), copia);
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_RestaurarCopia")->hasFocus());

    // Cancelled: the earlier choice stays and nothing is shown.
    dialogos->expectOpenFile(QString());
    clic(ventana, "cmd_Buscar");
    QCOMPARE(ruta->text(), copia);
    QVERIFY(dialogos->verifyAllConsumed());
    // Two pickers have run by now and the list is still empty, because shown() holds message boxes
    // and not pickers.
    QCOMPARE(dialogos->shown().size(), 0);

    // Closed, it starts again with "Sólo BD" and no path.
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    clic(ventana, "cmd_Salir");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
    ventana = abrirRestaurar();
    QVERIFY(ventana);
    QVERIFY(control<QRadioButton>(ventana, "opt_Restaurar_1")->isChecked());
    // Looked up again in the new window, since ruta belongs to the one that was closed.
    QCOMPARE(control<QLineEdit>(ventana, "txt_NombreCopia")->text(), QString());
}

// Starting a restore with the path still empty is answered by a message, after which focus goes to
// cmd_Buscar, the button that can supply what is missing.
void TestCopia::ventanaRestaurarSinCopia()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Debe seleccionar la copia de seguridad a restaurar"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_Buscar")->hasFocus());
}

void TestCopia::ventanaRestaurarElementos_data()
{
    // The number at the end of the opt_Restaurar_ button to choose; the two columns after it say
    // which files must come back from the backup.
    QTest::addColumn<int>("opcion");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("ini");

    QTest::newRow("database and configuration") << 0 << true << true;
    QTest::newRow("database only") << 1 << true << false;
    QTest::newRow("configuration only") << 2 << false << true;
}

// Since copiarYCambiar leaves both files different from their backup, each run can show two
// things: that what was chosen came back, and that what was not chosen kept its newer state.
void TestCopia::ventanaRestaurarElementos()
{
    QFETCH(int, opcion);
    QFETCH(bool, base);
    QFETCH(bool, ini);

    const Estados estados = copiarYCambiar();

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    // The check that this connection was closed stands outside the branch on base, so it holds for
    // a restore of the configuration alone too.
    m_sesion->conexion().open(m_sesion->cadenaConexion());
    control<QRadioButton>(ventana, qPrintable(QStringLiteral("opt_Restaurar_%1").arg(opcion)))->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad restaurada correctamente"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    const QString mensaje = dialogos->shown().first().text;
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Información"));
    // The database replaced, which may hold work newer than the backup, is kept beside the log,
    // named for what it is and when, and the message says where.
    const QStringList guardadas = QDir(m_carpeta->filePath(QStringLiteral("Logs")))
                                      .entryList({QStringLiteral("Usuarios.qst.sustituida-*")}, QDir::Files);
    if (base) {
        // Exactly one file: a single restore must not keep the replaced database twice.
        QCOMPARE(guardadas.size(), 1);
        const QString guardada = m_carpeta->filePath(QStringLiteral("Logs/")) + guardadas.first();
        QCOMPARE(mensaje,
                 QStringLiteral("Copia de seguridad restaurada correctamente\n\nLa base de datos que se ha "
                                "sustituido se ha guardado en '%1'.")
                     .arg(guardada));
        QVERIFY(guardadas.first().contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QCOMPARE(contenido(guardada), estados.baseActual);
    } else {
        // The text is compared whole, so a restore that leaves the database alone cannot mention a
        // kept one.
        QCOMPARE(mensaje, QStringLiteral("Copia de seguridad restaurada correctamente"));
        QVERIFY(guardadas.isEmpty());
    }
    QVERIFY(!m_sesion->conexion().isOpen());
    // With option 1 the rows are those of the backup while the ini stays at iniActual; with option
    // 2 it is the other way round.
    QCOMPARE(filas(baseDatos()), base ? estados.filasCopia : estados.filasActuales);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini ? estados.iniCopia : estados.iniActual);
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
}

// Two refusals from one window. In the second the database copy is good, which shows that a
// missing configuration stops the restore as a whole and not just its own half.
void TestCopia::ventanaRestaurarCopiaNoValida()
{
    // A text file renamed, and a good backup without its configuration beside it.
    const QString texto = carpetaCopias() + QStringLiteral("texto.mee");
    QVERIFY(escribir(texto, "no soy una base de datos"));
    const QString sinIni = m_datos->filePath(QStringLiteral("sinIni.mee"));
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_datos->path(), QStringLiteral("sinIni"));
    QVERIFY(QFile::remove(m_datos->filePath(QStringLiteral("inicio.ini.bak"))));
    // Changed after the backup, so that the database no longer matches sinIni.mee. Had the restore
    // replaced it before finding the configuration missing, the comparison of bytes at the end
    // would fail.
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    ScopedDialogs dialogos;
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(texto);
    dialogos->expectMessage(Button::Ok, QStringLiteral("no es una copia de seguridad de la base de datos"));
    clic(ventana, "cmd_RestaurarCopia");

    // Option 0 asks for the configuration as well, which is what makes the missing inicio.ini.bak
    // matter.
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(sinIni);
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha encontrado el fichero"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    // Both refusals have to appear as plain notices with the exclamation icon.
    for (const platform::ui::Message& mostrado : dialogos->shown()) {
        QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
        QCOMPARE(mostrado.icon, platform::ui::Icon::Exclamation);
    }
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
}

// Option 0 puts both files at stake: a database in use must stop the configuration from being
// replaced too, or the two would no longer belong together.
void TestCopia::ventanaRestaurarBaseOcupada()
{
    const Estados estados = copiarYCambiar();

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));

    OtroUsuario otro(QStringLiteral("read"), baseDatos());
    QVERIFY(otro.ready());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, MensajeOcupadaRestaurar);
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    // expectMessage can be satisfied by part of a text, as with "Nombre de archivo incorrecto"
    // above. The full comparison makes sure that nothing was added to this one.
    QCOMPARE(dialogos->shown().first().text, MensajeOcupadaRestaurar);
    QVERIFY(log().contains(
        QStringLiteral("Formulario: frmRestaurarCopiaSeguridad\r\nProcedimiento: cmd_RestaurarCopia_Click\r\n")));
    QVERIFY(log().contains(QStringLiteral("Número: -2147467259\r\n")));
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
}

// cmd_HacerCopia closes the restore window and opens the backup window in its place. That counts
// as an ordinary opening, so SalirAlTerminar is false and closing the window leaves the program
// running.
void TestCopia::ventanaRestaurarHacerCopia()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    clic(ventana, "cmd_HacerCopia");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
    auto* copia
        = qobject_cast<frmCopiaSeguridad*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QVERIFY(copia);
    QVERIFY(!copia->SalirAlTerminar);
    clic(copia, "cmd_Salir");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(m_terminaciones, 0);
}

// The done-when case of a practice's own database: a backup of a database with ANALYZE run and an
// index of its own restores through the window, both kept, this workstation's own mark no hindrance.
void TestCopia::ventanaRestaurarConObjetosPropios()
{
    // Run before copiarYCambiar so that the backup carries both objects. ANALYZE stores its
    // statistics in the table sqlite_stat1, which is looked for at the end.
    QVERIFY(alterar(baseDatos(), "CREATE INDEX ix_proyectos_municipio ON Proyectos_A (Municipio); ANALYZE;"));
    const Estados estados = copiarYCambiar();
    m_sesion->marcarPresencia();

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad restaurada correctamente"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(filas(baseDatos()), estados.filasCopia);
    const QByteArray restaurada = contenido(baseDatos());
    // SQLite keeps the names of tables and indexes as text in its schema, so searching the raw
    // bytes of the file is enough to find them.
    QVERIFY(restaurada.contains("ix_proyectos_municipio"));
    QVERIFY(restaurada.contains("sqlite_stat1"));
}

// A restore while the program is open on another workstation (another process keeping its mark
// beside the database) is refused naming that workstation, and nothing is replaced.
void TestCopia::ventanaRestaurarConOtroEquipoAbierto()
{
    const Estados estados = copiarYCambiar();
    // This process leaves its own mark too, so the refusal has to pick out the other one.
    m_sesion->marcarPresencia();
    QProcess otroEquipo;
    otroEquipo.start(QStringLiteral(PLANORA_ABIERTO), {m_carpeta->path()});
    QVERIFY(otroEquipo.waitForStarted() && otroEquipo.waitForReadyRead(10000));
    // A started process is not enough: the click has to wait for this line, by which the helper
    // says that it is ready.
    QCOMPARE(otroEquipo.readLine().trimmed(), QByteArray("abierto"));
    // Both processes run on the same machine, so only the process number tells them apart, as in
    // "HOST (proceso 4321)".
    const QString equipo
        = QStringLiteral("%1 (proceso %2)").arg(QSysInfo::machineHostName()).arg(otroEquipo.processId());

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, equipo);
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QVERIFY2(dialogos->shown().first().text.contains(QStringLiteral("No se ha restaurado nada")),
             qPrintable(dialogos->shown().first().text));
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
    // The refusal has to come before the current database is set aside, so no kept copy may appear
    // among the logs.
    QVERIFY(QDir(m_carpeta->filePath(QStringLiteral("Logs")))
                .entryList({QStringLiteral("Usuarios.qst.sustituida-*")}, QDir::Files)
                .isEmpty());

    // Closing its input lets the helper end by itself. It is waited for because destroying a
    // QProcess that is still running kills the process.
    otroEquipo.closeWriteChannel();
    QVERIFY(otroEquipo.waitForFinished(10000));
}
