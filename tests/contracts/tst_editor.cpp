/*
 * Drives the contracts editor window the way a user does, through menu actions, tool bar buttons,
 * keys and drops, and checks its text, title, messages and the files it leaves on disk. Before
 * each test init builds a new program environment, and cleanup destroys the editor and then that
 * environment. The editor under test is the one frmEditorRTF::abierto() returns. Dialog answers
 * are queued in a ScopedDialogs before the action that raises them, in the order they appear, and
 * verifyAllConsumed then confirms that they were used. Functions ending in _data supply the rows
 * for the test of the same name.
 */
#include "tests/contracts/tst_editor.h"

#include "base/finPrograma.h"
#include "contracts/archivosEditor.h"
#include "contracts/frmEditorRTF.h"
#include "contracts/integracion.h"
#include "platform/files/names.h"
#include "platform/rtf/rtf.h"
#include "shell/frmMenu.h"
#include "tests/contracts/ayudasContratos.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;
using namespace ayudasEditor;

// Qt Test calls this before every test function and again before each data row, so rows share no
// files or windows. If a check fails here, the test itself is not run. The arguments are emptied
// because the editor reads a command-line document whenever it opens: a path left by an earlier
// test would turn up in the next one's new editor, as lineaComandos shows.
void TestEditor::init()
{
    m_entorno = std::make_unique<testsupport::EntornoPrograma>(opcionesContratos());
    QVERIFY(m_entorno->esValido());
    archivosEditor::establecerArgumentos({});
}

// Runs after failed tests too, so an editor left open with unsaved text does not reach the next
// one. The editor goes first, while the environment with the main window it was opened from still
// exists.
void TestEditor::cleanup()
{
    descartarEditor();
    m_entorno.reset();
}

// Goes through the main window's own menu action, so an editor that is already open comes back
// with its text instead of a second one. Returns null if the action could not be triggered or no
// editor is open afterwards, so callers check it before use.
frmEditorRTF* TestEditor::abrirEditor()
{
    if (!testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Editor")))
        return nullptr;
    return frmEditorRTF::abierto();
}

// Reads a sample document whole and hands its bytes to abrirDocumento under the same name. The
// name is appended to RTF_TEST_DATA with no separator added here, so one of the two has to bring
// it. Null means that the sample could not be read.
frmEditorRTF* TestEditor::abrirDelCorpus(testsupport::ScriptedDialogService& dialogos, const QString& archivo)
{
    QFile corpus(QStringLiteral(RTF_TEST_DATA) + archivo);
    if (!corpus.open(QIODevice::ReadOnly))
        return nullptr;
    return abrirDocumento(dialogos, archivo, corpus.readAll());
}

// Deletes the open editor outright instead of closing it, so its closing question is not asked and
// unsaved text is dropped. With no editor open the pointer is null and the reset does nothing.
// Pointers that a test still holds to the editor dangle after this call.
void TestEditor::descartarEditor()
{
    std::unique_ptr<frmEditorRTF> editor(frmEditorRTF::abierto());
    editor.reset();
    // Windows closed on the way go with their deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Inserts at the editor's cursor without key events. textCursor() returns a copy, but an insertion
// at the same position also moves the widget's own cursor, so successive calls follow one another:
// on a freshly loaded "Texto", writing "Mi " and then "Otro " gives "Mi Otro Texto".
void TestEditor::escribir(frmEditorRTF* editor, const QString& texto)
{
    documento(editor)->textCursor().insertText(texto);
}

// Triggers the search or replace action and then looks for its window by object name among the
// top-level widgets. This relies on trigger() returning while the window is still open. Hidden
// windows are skipped, so one closed earlier but not yet deleted is not taken for it; null means
// none was shown.
QWidget* TestEditor::dialogoBusqueda(frmEditorRTF* editor, bool reemplazar)
{
    QAction* accion = item(editor, reemplazar ? "opReemplazar" : "opBuscar");
    accion->trigger();
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->isVisible()
            && ventana->objectName()
                == (reemplazar ? QStringLiteral("frmEditor_Reemplazar") : QStringLiteral("frmEditor_Buscar")))
            return ventana;
    }
    return nullptr;
}

void TestEditor::abrirDesdeMenu()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QVERIFY(editor);
    QVERIFY(editor->isWindow());
    QVERIFY(!frmMenu::de(editor));
    // A window of its own, placed by the main window's manager over its client area.
    QVERIFY(m_entorno->menu().gestorVentanas().areaEnPantalla().contains(editor->geometry()));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QString());
    // The shipped empty document and the font lists give new text Arial 12.
    QCOMPARE(documento(editor)->textCursor().charFormat().fontPointSize(), 12.0);
    QCOMPARE(control<QComboBox>(editor, "cbo_TamanoLetra")->currentText(), QStringLiteral("12"));
    QCOMPARE(control<QComboBox>(editor, "cbo_TamanoLetra")->count(), 16);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 1 / 1"));
    QCOMPARE(control<QLabel>(editor, "sb1_Panel1")->text(), QStringLiteral("MAYÚS"));
    QVERIFY(item(editor, "subajuste")->isChecked());

    // This text tells the two outcomes apart: the second menu call must return the same window
    // with "abc" still in it, not a fresh editor.
    escribir(editor, QStringLiteral("abc"));
    QVERIFY(testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Editor")));
    QCOMPARE(frmEditorRTF::abierto(), editor);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("abc"));

    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    item(editor, "mnuArchivoSalir")->trigger();
    // The window may go only once pending events are handled, so the check repeats while the event
    // loop runs.
    QTRY_VERIFY(!frmEditorRTF::abierto());

    // A new editor starts afresh; an unchanged document closes without a question.
    editor = abrirEditor();
    QCOMPARE(documento(editor)->toPlainText(), QString());
    // No message is queued for this close, since the new document has no changes to ask about.
    boton(editor, 24)->trigger();
    QTRY_VERIFY(!frmEditorRTF::abierto());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::tamanoAlAbrir_data()
{
    QTest::addColumn<QSize>("principal"); // the main window, maximised on its screen

    QTest::newRow("1366 x 768") << QSize(1366, 768);
    // The size a 1920 x 1080 screen has in device-independent pixels at 150 %: 1920 / 1.5 = 1280
    // and 1080 / 1.5 = 720.
    QTest::newRow("1280 x 720 (1920 x 1080 at 150 %)") << QSize(1280, 720);
    QTest::newRow("1024 x 600") << QSize(1024, 600);
}

// The editor opens with both tool bars whole where there is room for them, and always inside the
// main window's client area, at its centre.
void TestEditor::tamanoAlAbrir()
{
    QFETCH(QSize, principal);
    ScopedDialogs dialogos;
    frmMenu& menu = m_entorno->menu();
    // The main window is resized and its pending events handled before the client area is
    // measured; otherwise the rectangle below could still be that of the earlier size.
    menu.setGeometry(QRect(QPoint(0, 0), principal));
    QCoreApplication::processEvents();
    const QMdiArea& area = menu.gestorVentanas().area();
    // The editor is a window of its own, so its geometry is in screen coordinates. The client area
    // is mapped to the same system before the two are compared.
    const QRect cliente(area.mapToGlobal(QPoint(0, 0)), area.size());

    frmEditorRTF* editor = abrirEditor();
    QVERIFY(editor);
    QCoreApplication::processEvents();
    // frameGeometry() includes the title bar and borders, so the whole window has to fit, not just
    // its contents. On failure the message gives its position and size as "x,y widthxheight".
    QVERIFY2(cliente.contains(editor->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(editor->x())
                            .arg(editor->y())
                            .arg(editor->width())
                            .arg(editor->height())));
    // Centring is checked only horizontally, and up to 16 pixels off is accepted.
    QVERIFY(std::abs(editor->frameGeometry().center().x() - cliente.center().x()) <= 16);
    // The height it was designed with, where there is room for it.
    QVERIFY(editor->height() >= 398 || editor->height() >= cliente.height() - 40);

    // Nothing hides behind the tool bars' extension where the client area has room for them.
    if (principal.width() < 1280)
        return;
    // QToolBar hides the buttons that do not fit, so a visible widget for every action means that
    // the bar is shown whole. The 1024 pixel row has already returned above and the two wider ones
    // get here.
    for (const char* nombre : {"Toolbar1", "tlb_1"}) {
        const auto* barra = control<QToolBar>(editor, nombre);
        for (QAction* accion : barra->actions())
            QVERIFY2(barra->widgetForAction(accion)->isVisible(), qPrintable(accion->toolTip()));
    }
}

void TestEditor::rutaLineaComandos_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("ruta");

    QTest::newRow("a path with blanks") << QStringList {"/home/mis documentos/carta.rtf"}
                                        << "/home/mis documentos/carta.rtf";
    // Separate arguments are joined again with one blank: "/home/mis" and "documentos/carta.rtf"
    // give "/home/mis documentos/carta.rtf".
    QTest::newRow("split at its blank by the desktop")
        << QStringList {"/home/mis", "documentos/carta.rtf"} << "/home/mis documentos/carta.rtf";
    QTest::newRow("quotes are part of the name") << QStringList {"/tmp/a\"b\".rtf"} << "/tmp/a\"b\".rtf";
    // This row and the next rule out trimming, since blanks and line breaks are legal in a file
    // name and a trimmed path would point at another file.
    QTest::newRow("blanks around are part of the name") << QStringList {"  /tmp/a.rtf  "} << "  /tmp/a.rtf  ";
    QTest::newRow("a final line break is part of the name") << QStringList {"/tmp/a.rtf\n"} << "/tmp/a.rtf\n";
    QTest::newRow("nothing") << QStringList {} << "";
}

void TestEditor::rutaLineaComandos()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, ruta);
    QCOMPARE(archivosEditor::rutaDeArgumentos(argumentos), ruta);
}

// Opens ruta by one of four ways in, so that one test can check the same document through each:
// "lineaComandos", "otraCopia", "abrir" or "soltar". An empty mensaje means that no message is
// expected; otherwise one is answered with Ok. A failed check in here only leaves this helper and
// the calling test goes on, so callers still look at the resulting editor themselves.
void TestEditor::abrirPor(testsupport::ScriptedDialogService& dialogos, const QString& entrada, const QString& ruta,
                          const QString& mensaje)
{
    // Each way in calls this at its own point, because the message has to be queued after any
    // dialog that comes before it: in "abrir" the file dialog is answered first.
    const auto esperarMensaje = [&] {
        if (!mensaje.isEmpty())
            dialogos.expectMessage(Button::Ok, mensaje);
    };
    if (entrada == QLatin1String("lineaComandos")) {
        esperarMensaje();
        abrirEditorDesdeLineaComandos(m_entorno->menu(), {ruta});
        return;
    }
    if (entrada == QLatin1String("otraCopia")) {
        esperarMensaje();
        // Listening has to start before the other copy hands its document over. That copy is
        // played by a thread, which takes its own copy of the path.
        recibirDocumentosDeOtrasCopias(m_entorno->menu());
        std::unique_ptr<QThread> segundaCopia(QThread::create([ruta] { entregarDocumentoAOtraCopia({ruta}); }));
        segundaCopia->start();
        // Waits by handling events rather than blocking on the thread, so this side can go on
        // receiving while the other delivers.
        QTRY_VERIFY(segundaCopia->isFinished());
        // The thread may finish before the document has been dealt with here, so this also waits
        // for the editor to be open and for the queued message to be used up.
        QTRY_VERIFY(frmEditorRTF::abierto() && dialogos.pending() == 0);
        return;
    }
    // The two remaining ways act on an editor that is already open.
    frmEditorRTF* editor = abrirEditor();
    QVERIFY(editor);
    if (entrada == QLatin1String("abrir")) {
        dialogos.expectOpenFile(ruta);
        esperarMensaje();
        item(editor, "mnuArchivoAbrir")->trigger();
        return;
    }
    // Catches a misspelt entrada, which would otherwise be run as a drop.
    QCOMPARE(entrada, QStringLiteral("soltar"));
    esperarMensaje();
    // The URL carries the name's bytes, as a file manager sends them.
    QMimeData datos;
    datos.setUrls({QUrl::fromEncoded("file://" + platform::files::fileNameToBytes(ruta).toPercentEncoding("/"))});
    QDragEnterEvent entrar(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, which is where a QTextEdit receives drags and drops. The drag
    // has to be accepted before the drop is sent, as in a real one. sendEvent returns only after
    // the event is handled, so datos can live on the stack.
    QApplication::sendEvent(documento(editor)->viewport(), &entrar);
    QVERIFY(entrar.isAccepted());
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(documento(editor)->viewport(), &soltar);
}

void TestEditor::lineaComandos()
{
    ScopedDialogs dialogos;
    // The blank in the folder's name is what this test needs: the path is later cut there into two
    // arguments, the first ending in "mis" and the second being "documentos/carta.rtf", provided
    // nothing earlier in the path has a blank.
    const QString carpeta = m_entorno->carpetaDocumentos() + QStringLiteral("mis documentos/");
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Estimado {\\b cliente}")));
    m_entorno->menu();
    // The desktop splits the line at its blank; the editor takes it whole.
    abrirEditorDesdeLineaComandos(m_entorno->menu(),
                                  {carpeta.section(u' ', 0, 0), carpeta.section(u' ', 1) + "carta.rtf"});
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("carta.rtf") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Estimado cliente"));

    // The file stays untitled: saving asks for a name.
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    dialogos->expectSaveFile(copia);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(editor->windowTitle(), QStringLiteral("copia.rtf") + Sufijo);
    QCOMPARE(leerRtf(copia)->toPlainText(), QStringLiteral("Estimado cliente"));

    // Opened again from the menu, the editor reads the command-line file again.
    QVERIFY(editor->close());
    QTRY_VERIFY(!frmEditorRTF::abierto());
    // The arguments outlive the window that first used them, and saving under another name did not
    // replace them, so the title is "carta.rtf" again and not "copia.rtf".
    editor = abrirEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("carta.rtf") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Estimado cliente"));

    // Without arguments nothing opens.
    descartarEditor();
    abrirEditorDesdeLineaComandos(m_entorno->menu(), {});
    QVERIFY(!frmEditorRTF::abierto());
}

void TestEditor::guardarYLeer()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    // Real key events, unlike escribir, so typing takes the same path as a user's.
    QTest::keyClicks(texto, QStringLiteral("Hola mundo"));
    // Selects "mundo", which starts at position 5 of "Hola mundo" and is 5 characters long, for
    // the button below to make bold.
    seleccionar(texto, 5, 5);
    boton(editor, 14)->trigger();

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("saludo.rtf");
    dialogos->expectSaveFile(ruta);
    boton(editor, 3)->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(editor->windowTitle(), QStringLiteral("saludo.rtf") + Sufijo);
    const auto leido = leerRtf(ruta);
    QCOMPARE(leido->toPlainText(), QStringLiteral("Hola mundo"));
    QTextCursor negrita(leido.get());
    // A cursor's charFormat() is that of the character before it: position 7 reads the "u" of
    // "mundo", which must be bold, and position 3 reads the "l" of "Hola", which must not.
    negrita.setPosition(7);
    QCOMPARE(negrita.charFormat().fontWeight(), int(QFont::Bold));
    negrita.setPosition(3);
    QCOMPARE(negrita.charFormat().fontWeight(), int(QFont::Normal));

    // A named document is saved again without a dialog; saved, it closes without a question.
    texto->moveCursor(QTextCursor::End);
    // Moving to the end first also drops any selection left from making the word bold, which
    // insertText would replace with the "!".
    escribir(editor, QStringLiteral("!"));
    item(editor, "mnuArchivoGuardar")->trigger();
    QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Hola mundo!"));
    QVERIFY(editor->close());
}

void TestEditor::preguntaAlCerrar_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QString>("fichero"); // what the save dialog gives: "", "ok" or "bad"
    QTest::addColumn<bool>("cierra");

    QTest::newRow("No closes without saving") << Button::No << QString() << true;
    QTest::newRow("Cancel keeps the window") << Button::Cancel << QString() << false;
    QTest::newRow("Yes saves and closes") << Button::Yes << QStringLiteral("ok") << true;
    QTest::newRow("Yes and a cancelled save dialog keeps the window") << Button::Yes << QString() << false;
    QTest::newRow("Yes and a failed write keeps the window") << Button::Yes << QStringLiteral("bad") << false;
}

void TestEditor::preguntaAlCerrar()
{
    QFETCH(Button, respuesta);
    QFETCH(QString, fichero);
    QFETCH(bool, cierra);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    escribir(editor, QStringLiteral("texto sin guardar"));
    // The "bad" path lies in folders that do not exist, so the write fails whatever rights the
    // user running the test has.
    const QString ruta = fichero == QStringLiteral("bad")
        ? m_entorno->carpetaDocumentos() + QStringLiteral("no/existe/carta.rtf")
        : m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");

    // Queued in the order the user meets them: the question, the save dialog only after Yes, and
    // the failure message only for the bad path. An empty name given to expectSaveFile stands for
    // a cancelled dialog.
    dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    if (respuesta == Button::Yes)
        dialogos->expectSaveFile(fichero.isEmpty() ? QString() : ruta);
    if (fichero == QStringLiteral("bad"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido guardar el documento en ") + ruta);
    // QWidget::close() returns false when the window refuses to close, which is how a Cancel or a
    // failed save shows up here.
    QCOMPARE(editor->close(), cierra);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(QFile::exists(ruta), fichero == QStringLiteral("ok"));
    if (fichero == QStringLiteral("ok"))
        QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("texto sin guardar"));
    if (cierra) {
        QTRY_VERIFY(!frmEditorRTF::abierto());
        return;
    }
    // Still changed and untitled: the next closing asks again.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("texto sin guardar"));
    // Answered No so that the window can close. That the question comes again proves that the
    // refused close did not mark the text as saved.
    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    QVERIFY(editor->close());
    QVERIFY(dialogos->verifyAllConsumed());
}

// A save that meets a full disk names it, keeps the file that was there to the byte, leaves no
// part-written file beside it, and keeps the document open with its changes.
void TestEditor::guardarEnDiscoLleno()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    // This sentence alone has 73 characters, more than the 64 given to FileSizeLimit below.
    // Shortening it could let the save succeed and defeat the test.
    escribir(editor, QStringLiteral("Cláusula primera: el encargo comprende el proyecto básico y de ejecución."));
    const QString carpeta = m_entorno->carpetaDocumentos();
    const QString ruta = carpeta + QStringLiteral("encargo.rtf");
    const QByteArray original = "{\\rtf1\\ansi Encargo anterior.\\par}";
    {
        // The block closes the file, so its bytes are written out before the editor tries to
        // replace it.
        QFile fichero(ruta);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        QCOMPARE(fichero.write(original), original.size());
    }
    // Hidden files are listed too, so a temporary file left under a name starting with a dot would
    // also make the comparison below fail.
    const QStringList antes = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);

    dialogos->expectSaveFile(ruta);
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido guardar el documento en ") + ruta);
    {
        // The limit lasts only for this block. It has to be gone before the second save further
        // down, which must succeed.
        const testsupport::FileSizeLimit discoLleno(64);
        boton(editor, 3)->trigger();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    // The expectation above gives only the start of the message, up to the path. The reason that
    // follows it is checked here.
    const QString texto = dialogos->shown().constLast().text;
    QVERIFY2(texto.contains(QStringLiteral("El disco está lleno")), qPrintable(texto));
    QVERIFY2(!texto.contains(QStringLiteral("desconocido")) && !texto.contains(QStringLiteral("Unknown")),
             qPrintable(texto));
    QCOMPARE(leerFichero(ruta), original);
    QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), antes);
    // The failed save must not take the chosen name, so the next one asks for it again.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);

    // With room again, the same document is saved.
    dialogos->expectSaveFile(ruta);
    boton(editor, 3)->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(leerRtf(ruta)->toPlainText().startsWith(QStringLiteral("Cláusula primera")));
}

void TestEditor::salirDelPrograma_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QString>("fichero"); // what the save dialog gives: "" or "ok"
    QTest::addColumn<bool>("termina");

    QTest::newRow("No ends the program") << Button::No << QString() << true;
    QTest::newRow("Yes saves, then ends the program") << Button::Yes << QStringLiteral("ok") << true;
    QTest::newRow("Yes and a cancelled save keeps the program") << Button::Yes << QString() << false;
    QTest::newRow("Cancel keeps the program") << Button::Cancel << QString() << false;
}

void TestEditor::salirDelPrograma()
{
    QFETCH(Button, respuesta);
    QFETCH(QString, fichero);
    QFETCH(bool, termina);

    // Leaving without the backup offer ends the program at once.
    const QString ini = m_entorno->programa.filePath(QStringLiteral("inicio.ini"));
    QByteArray contenido = leerFichero(ini);
    // The search text includes the CRLF line end: "inicio=1" gains a "copia=0" line right after
    // it. If the setting were not found in exactly this form, replace() would change nothing and
    // report nothing.
    contenido.replace("inicio=1\r\n", "inicio=1\r\ncopia=0\r\n");
    QVERIFY(escribirFichero(ini, contenido));
    int terminaciones = 0;
    // The program's ending is replaced by a counter, so the test can see that it was asked for and
    // go on running.
    const auto anterior = modFunciones::establecerManejadorTerminar([&terminaciones] { ++terminaciones; });
    // Restores the handler on every way out, including a failed check, which returns early. The
    // counting handler refers to a local variable and must not outlive this function.
    const auto restaurar = qScopeGuard([&anterior] { modFunciones::establecerManejadorTerminar(anterior); });

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    escribir(editor, QStringLiteral("texto sin guardar"));
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");
    // Leaving is confirmed first, and only then does the editor ask about its text. A Cancel
    // there, or a cancelled save dialog, stops the exit that was already confirmed.
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea salir del programa?"));
    dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    if (respuesta == Button::Yes)
        dialogos->expectSaveFile(fichero.isEmpty() ? QString() : ruta);
    m_entorno->menu().close();
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(terminaciones, termina ? 1 : 0);
    QCOMPARE(m_entorno->menu().isVisible(), !termina);
    QCOMPARE(QFile::exists(ruta), fichero == QStringLiteral("ok"));
    if (termina) {
        QTRY_VERIFY(!frmEditorRTF::abierto());
        return;
    }
    QCOMPARE(frmEditorRTF::abierto(), editor);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("texto sin guardar"));
}

void TestEditor::nuevoConCambios_data()
{
    QTest::addColumn<Button>("respuesta");
    // Whether the save dialog returns a name or is cancelled; it matters only in the rows answered
    // Yes.
    QTest::addColumn<bool>("guardaDialogo");
    QTest::addColumn<bool>("nuevo");

    QTest::newRow("No starts a new document") << Button::No << false << true;
    QTest::newRow("Cancel keeps the document") << Button::Cancel << false << false;
    QTest::newRow("Yes and a cancelled save dialog keeps the document") << Button::Yes << false << false;
    QTest::newRow("Yes and a name saves, then starts anew") << Button::Yes << true << true;
}

void TestEditor::nuevoConCambios()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, guardaDialogo);
    QFETCH(bool, nuevo);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    escribir(editor, QStringLiteral("borrador"));
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("borrador.rtf");
    dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    if (respuesta == Button::Yes)
        dialogos->expectSaveFile(guardaDialogo ? ruta : QString());
    boton(editor, 1)->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(documento(editor)->toPlainText(), nuevo ? QString() : QStringLiteral("borrador"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(QFile::exists(ruta), guardaDialogo);
    // No question is queued, so this also checks that the new document counts as unchanged. In the
    // other rows the text is still unsaved and cleanup drops the window.
    if (nuevo)
        QVERIFY(editor->close());
}

void TestEditor::abrir()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("a.rtf");
    QVERIFY(escribirFichero(ruta, rtfCon("Original")));
    frmEditorRTF* editor = abrirEditor();

    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QCOMPARE(editor->windowTitle(), QStringLiteral("a.rtf") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Original"));

    // On a named document "&Abrir..." reads its file again, dropping the edits not kept.
    escribir(editor, QStringLiteral("cambio "));
    // For a named document the question gives the full path, while the window title shows only the
    // file name.
    dialogos->expectMessage(Button::No, preguntaGuardar(ruta));
    item(editor, "mnuArchivoAbrir")->trigger();
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Original"));

    // After "&Nuevo" the dialog is shown again; a cancelled dialog changes nothing.
    item(editor, "mnuArchivoNuevo")->trigger();
    escribir(editor, QStringLiteral("nuevo"));
    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    dialogos->expectOpenFile(QString());
    item(editor, "mnuArchivoAbrir")->trigger();
    // Answering No does not discard the text by itself: it is replaced only once another file has
    // been loaded, so cancelling the file dialog leaves "nuevo" in place.
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("nuevo"));

    // A file that cannot be read changes nothing either, its name is not taken, and the user is told why.
    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    dialogos->expectOpenFile(m_entorno->carpetaDocumentos() + QStringLiteral("no_existe.rtf"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha podido abrir el documento ") + m_entorno->carpetaDocumentos()
                                + QStringLiteral("no_existe.rtf.\nEl archivo no existe."));
    boton(editor, 2)->trigger();
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("nuevo"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    // The question coming once more shows that the earlier No answers did not mark the text as
    // saved. Cancel leaves the window open, and cleanup destroys it without asking.
    dialogos->expectMessage(Button::Cancel, preguntaGuardar(QStringLiteral("Sin título")));
    QVERIFY(!editor->close());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::plantillasIncluidas_data()
{
    // The template's file name and the exact first line it must show. The title is compared whole,
    // so rewording a shipped template means changing its row here.
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("titulo");

    QTest::newRow("NO") << "Nota_encargo.doc"
                        << "NOTA DE ENCARGO PROFESIONAL";
    QTest::newRow("TR") << "Tiempo_retribuido.doc"
                        << "CONTRATO DE SERVICIOS PROFESIONALES POR TIEMPO RETRIBUIDO";
    QTest::newRow("TE") << "Trabajos_de_edificacion.doc"
                        << "CONTRATO DE TRABAJOS PROFESIONALES DE EDIFICACIÓN";
    QTest::newRow("TU") << "Trabajos_de_urbanismo.doc"
                        << "CONTRATO DE TRABAJOS PROFESIONALES DE URBANISMO";
    QTest::newRow("TS") << "Trabajos_especiales.doc"
                        << "CONTRATO DE TRABAJOS PROFESIONALES ESPECIALES";
}

// A contract made from each template shipped in "Contratos" (a copy of the file under the
// document's name) opens in the editor with its wording and its blanks to fill in.
void TestEditor::plantillasIncluidas()
{
    QFETCH(QString, plantilla);
    QFETCH(QString, titulo);
    ScopedDialogs dialogos;
    const QString contrato = m_entorno->carpetaDocumentos() + QStringLiteral("ObradelacalleMayor.doc");
    // QFile::copy does not overwrite an existing file. The same target name works for every row
    // because init gives each one a new environment.
    QVERIFY(QFile::copy(QStringLiteral(PLANORA_CONTRATOS "/") + plantilla, contrato));
    frmEditorRTF* editor = abrirEditor();

    dialogos->expectOpenFile(contrato);
    item(editor, "mnuArchivoAbrir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(editor->windowTitle(), QStringLiteral("ObradelacalleMayor.doc") + Sufijo);
    const QString texto = documento(editor)->toPlainText();
    // toPlainText() separates paragraphs with line feeds, so this section is the first paragraph.
    QCOMPARE(texto.section(u'\n', 0, 0), titulo);
    for (const QString& parte :
         {QStringLiteral("REUNIDOS"), QStringLiteral("[nombre del cliente]"), QStringLiteral("[nombre del arquitecto]"),
          QStringLiteral("Honorarios"), QStringLiteral("Fdo.: [nombre del cliente]")})
        QVERIFY2(texto.contains(parte, Qt::CaseInsensitive), qPrintable(parte));
    // The title's weight may be held by the block's character format or by its first run of text,
    // so bold in either one is accepted.
    QVERIFY(documento(editor)->document()->begin().charFormat().fontWeight() >= QFont::Bold
            || documento(editor)->document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
}

void TestEditor::guardarComo()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("a.rtf");
    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("b.rtf");
    QVERIFY(escribirFichero(ruta, rtfCon("Texto")));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    // A cancelled "G&uardar como..." keeps the name.
    escribir(editor, QStringLiteral("Mi "));
    // After the cancelled dialog the plain save has no dialog queued, so it must write straight to
    // a.rtf, the name the document still has.
    dialogos->expectSaveFile(QString());
    boton(editor, 4)->trigger();
    item(editor, "mnuArchivoGuardar")->trigger();
    QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Mi Texto"));

    dialogos->expectSaveFile(otra);
    item(editor, "mnuArchivoGuardarComo")->trigger();
    QCOMPARE(editor->windowTitle(), QStringLiteral("b.rtf") + Sufijo);
    // The cursor is still after "Mi ", so this goes in the middle and gives "Mi Otro Texto". Only
    // b.rtf may receive it; a.rtf keeps the "Mi Texto" of the earlier save.
    escribir(editor, QStringLiteral("Otro "));
    item(editor, "mnuArchivoGuardar")->trigger();
    QCOMPARE(leerRtf(otra)->toPlainText(), QStringLiteral("Mi Otro Texto"));
    QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Mi Texto"));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::soltarFichero_data()
{
    QTest::addColumn<bool>("cambiado");
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cargado");

    // Button::None is not an answer here: it tells the test to queue no question.
    QTest::newRow("unchanged document: no question") << false << Button::None << true;
    QTest::newRow("changed document, No") << true << Button::No << true;
    QTest::newRow("changed document, Cancel") << true << Button::Cancel << false;
}

void TestEditor::soltarFichero()
{
    QFETCH(bool, cambiado);
    QFETCH(Button, respuesta);
    QFETCH(bool, cargado);

    ScopedDialogs dialogos;
    const QString nombrado = m_entorno->carpetaDocumentos() + QStringLiteral("a.rtf");
    const QString soltado = m_entorno->carpetaDocumentos() + QStringLiteral("soltado.rtf");
    QVERIFY(escribirFichero(nombrado, rtfCon("Primero")));
    QVERIFY(escribirFichero(soltado, rtfCon("Soltado")));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(nombrado);
    item(editor, "mnuArchivoAbrir")->trigger();
    if (cambiado)
        escribir(editor, QStringLiteral("cambio "));
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, preguntaGuardar(nombrado));

    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(soltado)});
    QTextEdit* texto = documento(editor);
    QDragEnterEvent entrar(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(texto->viewport(), &entrar);
    // The drag is accepted even over a changed document, because the question comes only with the
    // drop.
    QVERIFY(entrar.isAccepted());
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(texto->viewport(), &soltar);
    QVERIFY(dialogos->verifyAllConsumed());

    if (!cargado) {
        // Cancel keeps the edit as well as the file: "cambio " had been inserted at the start of
        // "Primero".
        QCOMPARE(texto->toPlainText(), QStringLiteral("cambio Primero"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("a.rtf") + Sufijo);
        return;
    }
    QCOMPARE(texto->toPlainText(), QStringLiteral("Soltado"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("soltado.rtf") + Sufijo);
    // The dropped document is untitled: "&Guardar" never writes it over the file held before.
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    dialogos->expectSaveFile(copia);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // The file held before still reads "Primero": the edit answered with No was not written to it,
    // and neither was the dropped text.
    QCOMPARE(leerRtf(nombrado)->toPlainText(), QStringLiteral("Primero"));
    QCOMPARE(leerRtf(copia)->toPlainText(), QStringLiteral("Soltado"));
}

// Expands to a main() that creates the application object the widgets need and runs the private
// slots of TestEditor as tests.
QTEST_MAIN(TestEditor)
