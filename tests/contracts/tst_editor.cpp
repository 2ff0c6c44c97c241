#include "base/modFunciones.h"
#include "contracts/archivosEditor.h"
#include "contracts/frmEditorRTF.h"
#include "contracts/integracion.h"
#include "platform/rtf/rtf.h"
#include "shell/frmMenu.h"
#include "tests/contracts/entorno.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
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

namespace {

const QString Sufijo = QStringLiteral(" - PLANORA BRENIX");
const QString NoEncontrado = QStringLiteral("Texto no encontrado o no hay más ocurrencias en el documento");
const QString PreguntaCambio = QStringLiteral("¿Desea realizar el cambio?");

QString preguntaGuardar(const QString& nombre)
{
    return QStringLiteral("El texto del archivo ") + nombre
        + QStringLiteral(" ha cambiado.\n\n¿Desea guardar los cambios?");
}

QTextEdit* documento(const QWidget* editor)
{
    return editor->findChild<QTextEdit*>(QStringLiteral("txtEditor"));
}

QAction* item(const QWidget* editor, const char* nombre)
{
    return editor->findChild<QAction*>(QString::fromLatin1(nombre));
}

// Tool button numero (1-based, separators counted) of the main tool bar.
QAction* boton(const QWidget* editor, int numero)
{
    return editor->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(numero - 1);
}

QString linea(const QWidget* editor)
{
    return control<QLabel>(editor, "sb1_Panel2")->text();
}

void seleccionar(QTextEdit* texto, int inicio, int longitud)
{
    QTextCursor cursor(texto->document());
    cursor.setPosition(inicio);
    cursor.setPosition(inicio + longitud, QTextCursor::KeepAnchor);
    texto->setTextCursor(cursor);
}

// The text of an RTF file as our reader reads it.
std::unique_ptr<QTextDocument> leerRtf(const QString& ruta)
{
    auto doc = std::make_unique<QTextDocument>();
    platform::rtf::read(EntornoContratos::leerFichero(ruta), doc.get());
    return doc;
}

// A fee table between two paragraphs.
const QByteArray TablaHonorarios = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Honorarios del encargo\\par"
                                   "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Concepto\\cell Importe\\cell\\row"
                                   "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row"
                                   "\\pard Importe total\\par}";

QByteArray rtfCon(const QByteArray& cuerpo)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 " + cuerpo + "\\par}";
}

// The channel between copies of the program lives in the user's runtime folder: while it lives,
// a folder of the test's own, so that no running program and no other test is reached.
class CarpetaDeEjecucionPropia
{
public:
    CarpetaDeEjecucionPropia()
        : m_anterior(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", m_carpeta.path().toLocal8Bit());
    }
    ~CarpetaDeEjecucionPropia() { qputenv("XDG_RUNTIME_DIR", m_anterior); }

private:
    QTemporaryDir m_carpeta;
    QByteArray m_anterior;
};

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeMenu();
    void rutaLineaComandos_data();
    void rutaLineaComandos();
    void lineaComandos();
    void guardarYLeer();
    void preguntaAlCerrar_data();
    void preguntaAlCerrar();
    void nuevoConCambios_data();
    void nuevoConCambios();
    void salirDelPrograma_data();
    void salirDelPrograma();
    void abrir();
    void plantillasIncluidas_data();
    void plantillasIncluidas();
    void guardarComo();
    void soltarFichero_data();
    void soltarFichero();
    void buscar_data();
    void buscar();
    void buscarTextoEditado();
    void palabraNuevaDesdeElCursor();
    void quitarVinetasDevuelveSangria();
    void familiasDeLetraUnaVez();
    void ficheroDeLineaComandosQueFalta();
    void documentoDeOtraCopia_data();
    void documentoDeOtraCopia();
    void otraCopiaSinProgramaQueLaReciba();
    void documentoQueNoSeAbre_data();
    void documentoQueNoSeAbre();
    void reemplazar_data();
    void reemplazar();
    void reemplazoTomaFormatoDelPrincipio();
    void teclaIntro();
    void cerrarEditorCierraDialogos();
    void indicadorLinea();
    void marcasDeFormato();
    void atajosEnDocumento();
    void cortarCopiarPegar();
    void combosSiguenSeleccion();
    void dialogoFuente();
    void colorDeFuente();
    void imprimir();
    void imprimirConLaPaginaDelDocumento();
    void documentoDeOficina_data();
    void documentoDeOficina();
    void avisoAntesDeCambiarElArchivo_data();
    void avisoAntesDeCambiarElArchivo();
    void tablaEditableSeGuardaSinAviso();
    void buscarYReemplazarEnCeldas();

private:
    frmEditorRTF* abrirEditor();
    // Closes the open editor without its closing check.
    void descartarEditor();
    // Writes texto into the document as typed, leaving it changed.
    void escribir(frmEditorRTF* editor, const QString& texto);
    // Opens the find (or replace) dialog of the editor.
    QWidget* dialogoBusqueda(frmEditorRTF* editor, bool reemplazar);

    std::unique_ptr<EntornoContratos> m_entorno;
};

void TestEditor::init()
{
    m_entorno = std::make_unique<EntornoContratos>();
    QVERIFY(m_entorno->esValido());
    archivosEditor::establecerLineaComandos(QString());
}

void TestEditor::cleanup()
{
    descartarEditor();
    m_entorno.reset();
}

frmEditorRTF* TestEditor::abrirEditor()
{
    if (!testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Editor")))
        return nullptr;
    return frmEditorRTF::abierto();
}

void TestEditor::descartarEditor()
{
    std::unique_ptr<frmEditorRTF> editor(frmEditorRTF::abierto());
    editor.reset();
    // Windows closed on the way go with their deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestEditor::escribir(frmEditorRTF* editor, const QString& texto)
{
    documento(editor)->textCursor().insertText(texto);
}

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
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QString());
    // The shipped empty document and the font lists give new text Arial 12.
    QCOMPARE(documento(editor)->textCursor().charFormat().fontPointSize(), 12.0);
    QCOMPARE(control<QComboBox>(editor, "cbo_TamanoLetra")->currentText(), QStringLiteral("12"));
    QCOMPARE(control<QComboBox>(editor, "cbo_TamanoLetra")->count(), 16);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 1 / 1"));
    QCOMPARE(control<QLabel>(editor, "sb1_Panel1")->text(), QStringLiteral("MAYÚS"));
    QVERIFY(item(editor, "subajuste")->isChecked());

    escribir(editor, QStringLiteral("abc"));
    QVERIFY(testsupport::triggerAction(&m_entorno->menu(), QStringLiteral("mnu_Editor")));
    QCOMPARE(frmEditorRTF::abierto(), editor);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("abc"));

    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    item(editor, "mnuArchivoSalir")->trigger();
    QTRY_VERIFY(!frmEditorRTF::abierto());

    // A new editor starts afresh; an unchanged document closes without a question.
    editor = abrirEditor();
    QCOMPARE(documento(editor)->toPlainText(), QString());
    boton(editor, 24)->trigger();
    QTRY_VERIFY(!frmEditorRTF::abierto());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::rutaLineaComandos_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("ruta");

    QTest::newRow("quoted path with blanks") << "\"/home/mis documentos/carta.rtf\""
                                             << "/home/mis documentos/carta.rtf";
    QTest::newRow("unquoted path with blanks is one path") << "/home/mis documentos/carta.rtf"
                                                           << "/home/mis documentos/carta.rtf";
    QTest::newRow("blanks around are trimmed") << "  /tmp/a.rtf  "
                                               << "/tmp/a.rtf";
    QTest::newRow("a single quote") << "\"/tmp/a.rtf"
                                    << "/tmp/a.rtf";
    QTest::newRow("only two quotes are removed") << "\"a\"b\""
                                                 << "ab\"";
    QTest::newRow("nothing") << ""
                             << "";
}

void TestEditor::rutaLineaComandos()
{
    QFETCH(QString, linea);
    QFETCH(QString, ruta);
    QCOMPARE(archivosEditor::rutaDeLineaComandos(linea), ruta);
}

void TestEditor::lineaComandos()
{
    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->carpetaDocumentos() + QStringLiteral("mis documentos/");
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(EntornoContratos::escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Estimado {\\b cliente}")));
    m_entorno->menu();
    // The desktop splits the line at its blank; the editor takes it whole.
    abrirEditorDesdeLineaComandos({carpeta.section(u' ', 0, 0), carpeta.section(u' ', 1) + "carta.rtf"});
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
    editor = abrirEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("carta.rtf") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Estimado cliente"));

    // Without arguments nothing opens.
    descartarEditor();
    abrirEditorDesdeLineaComandos({});
    QVERIFY(!frmEditorRTF::abierto());
}

void TestEditor::guardarYLeer()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    QTest::keyClicks(texto, QStringLiteral("Hola mundo"));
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
    negrita.setPosition(7);
    QCOMPARE(negrita.charFormat().fontWeight(), int(QFont::Bold));
    negrita.setPosition(3);
    QCOMPARE(negrita.charFormat().fontWeight(), int(QFont::Normal));

    // A named document is saved again without a dialog; saved, it closes without a question.
    texto->moveCursor(QTextCursor::End);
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
    const QString ruta = fichero == QStringLiteral("bad")
        ? m_entorno->carpetaDocumentos() + QStringLiteral("no/existe/carta.rtf")
        : m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");

    dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    if (respuesta == Button::Yes)
        dialogos->expectSaveFile(fichero.isEmpty() ? QString() : ruta);
    if (fichero == QStringLiteral("bad"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido guardar el documento en ") + ruta);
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
    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    QVERIFY(editor->close());
    QVERIFY(dialogos->verifyAllConsumed());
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
    const QString ini = m_entorno->programa().filePath(QStringLiteral("inicio.ini"));
    QByteArray contenido = EntornoContratos::leerFichero(ini);
    contenido.replace("inicio=1\r\n", "inicio=1\r\ncopia=0\r\n");
    QVERIFY(EntornoContratos::escribirFichero(ini, contenido));
    int terminaciones = 0;
    const auto anterior = modFunciones::establecerManejadorTerminar([&terminaciones] { ++terminaciones; });
    const auto restaurar = qScopeGuard([&anterior] { modFunciones::establecerManejadorTerminar(anterior); });

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    escribir(editor, QStringLiteral("texto sin guardar"));
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");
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
    if (nuevo)
        QVERIFY(editor->close());
}

void TestEditor::abrir()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("a.rtf");
    QVERIFY(EntornoContratos::escribirFichero(ruta, rtfCon("Original")));
    frmEditorRTF* editor = abrirEditor();

    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QCOMPARE(editor->windowTitle(), QStringLiteral("a.rtf") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Original"));

    // On a named document "&Abrir..." reads its file again, dropping the edits not kept.
    escribir(editor, QStringLiteral("cambio "));
    dialogos->expectMessage(Button::No, preguntaGuardar(ruta));
    item(editor, "mnuArchivoAbrir")->trigger();
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("Original"));

    // After "&Nuevo" the dialog is shown again; a cancelled dialog changes nothing.
    item(editor, "mnuArchivoNuevo")->trigger();
    escribir(editor, QStringLiteral("nuevo"));
    dialogos->expectMessage(Button::No, preguntaGuardar(QStringLiteral("Sin título")));
    dialogos->expectOpenFile(QString());
    item(editor, "mnuArchivoAbrir")->trigger();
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
    dialogos->expectMessage(Button::Cancel, preguntaGuardar(QStringLiteral("Sin título")));
    QVERIFY(!editor->close());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::plantillasIncluidas_data()
{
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
    QVERIFY(QFile::copy(QStringLiteral(PLANORA_CONTRATOS "/") + plantilla, contrato));
    frmEditorRTF* editor = abrirEditor();

    dialogos->expectOpenFile(contrato);
    item(editor, "mnuArchivoAbrir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(editor->windowTitle(), QStringLiteral("ObradelacalleMayor.doc") + Sufijo);
    const QString texto = documento(editor)->toPlainText();
    QCOMPARE(texto.section(u'\n', 0, 0), titulo);
    for (const QString& parte :
         {QStringLiteral("REUNIDOS"), QStringLiteral("[nombre del cliente]"), QStringLiteral("[nombre del arquitecto]"),
          QStringLiteral("Honorarios"), QStringLiteral("Fdo.: [nombre del cliente]")})
        QVERIFY2(texto.contains(parte, Qt::CaseInsensitive), qPrintable(parte));
    QVERIFY(documento(editor)->document()->begin().charFormat().fontWeight() >= QFont::Bold
            || documento(editor)->document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
}

void TestEditor::guardarComo()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("a.rtf");
    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("b.rtf");
    QVERIFY(EntornoContratos::escribirFichero(ruta, rtfCon("Texto")));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    // A cancelled "G&uardar como..." keeps the name.
    escribir(editor, QStringLiteral("Mi "));
    dialogos->expectSaveFile(QString());
    boton(editor, 4)->trigger();
    item(editor, "mnuArchivoGuardar")->trigger();
    QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Mi Texto"));

    dialogos->expectSaveFile(otra);
    item(editor, "mnuArchivoGuardarComo")->trigger();
    QCOMPARE(editor->windowTitle(), QStringLiteral("b.rtf") + Sufijo);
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
    QVERIFY(EntornoContratos::escribirFichero(nombrado, rtfCon("Primero")));
    QVERIFY(EntornoContratos::escribirFichero(soltado, rtfCon("Soltado")));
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
    QVERIFY(entrar.isAccepted());
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(texto->viewport(), &soltar);
    QVERIFY(dialogos->verifyAllConsumed());

    if (!cargado) {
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
    QCOMPARE(leerRtf(nombrado)->toPlainText(), QStringLiteral("Primero"));
    QCOMPARE(leerRtf(copia)->toPlainText(), QStringLiteral("Soltado"));
}

void TestEditor::buscar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<bool>("coincidir");
    // Each search (the first with "&Buscar", the others with "&Siguiente"): where the match starts,
    // or -1 for the not-found message.
    QTest::addColumn<QList<int>>("inicios");

    QTest::newRow("overlapping matches") << "ababa"
                                         << "aba" << false << QList<int>({0, 2, -1});
    QTest::newRow("a single letter moves on") << "banana"
                                              << "a" << false << QList<int>({1, 3, 5, -1});
    QTest::newRow("case ignored") << "Obra OBRA obra"
                                  << "obra" << false << QList<int>({0, 5, 10, -1});
    QTest::newRow("case matched") << "Obra OBRA obra"
                                  << "obra" << true << QList<int>({10, -1});
    QTest::newRow("accented letters ignoring case") << "Él y él"
                                                    << "ÉL" << false << QList<int>({0, 5});
    QTest::newRow("not found") << "abc"
                               << "x" << false << QList<int>({-1});
    QTest::newRow("never wraps to the start") << "xax"
                                              << "x" << false << QList<int>({0, 2, -1, -1});
    QTest::newRow("across paragraphs") << "uno\ndos\nuno"
                                       << "uno" << false << QList<int>({0, 8, -1});
}

void TestEditor::buscar()
{
    QFETCH(QString, texto);
    QFETCH(QString, buscado);
    QFETCH(bool, coincidir);
    QFETCH(QList<int>, inicios);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(texto);
    QWidget* dialogo = dialogoBusqueda(editor, false);
    QVERIFY(dialogo);
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Buscar"));
    auto* busca = control<QPushButton>(dialogo, "Busca");
    auto* siguiente = control<QPushButton>(dialogo, "Siguiente");
    QVERIFY(!busca->isEnabled());
    QVERIFY(!siguiente->isEnabled());
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), buscado);
    control<QCheckBox>(dialogo, "chk_Coincidir")->setChecked(coincidir);
    QVERIFY(busca->isEnabled());

    for (qsizetype vez = 0; vez < inicios.size(); ++vez) {
        const int inicio = inicios.at(vez);
        if (inicio < 0)
            dialogos->expectMessage(Button::Ok, NoEncontrado);
        QTest::mouseClick(vez == 0 ? busca : siguiente, Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
        if (inicio < 0)
            continue;
        const QTextCursor cursor = documento(editor)->textCursor();
        QCOMPARE(cursor.selectionStart(), inicio);
        QCOMPARE(cursor.selectionEnd() - cursor.selectionStart(), buscado.size());
        QVERIFY(siguiente->isEnabled());
        QVERIFY(!busca->isEnabled());
    }
    // The editor's hidden box holds the text searched.
    QCOMPARE(editor->findChild<QWidget*>(QStringLiteral("Text1"))->property("plainText").toString(), texto);
}

void TestEditor::palabraNuevaDesdeElCursor()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("uno dos uno tres"));
    QWidget* dialogo = dialogoBusqueda(editor, false);
    QVERIFY(dialogo);
    auto* palabra = control<QLineEdit>(dialogo, "Text1");
    auto* busca = control<QPushButton>(dialogo, "Busca");
    const auto buscarPalabra = [&](const QString& texto) {
        palabra->clear();
        QTest::keyClicks(palabra, texto);
        QTest::mouseClick(busca, Qt::LeftButton);
        return documento(editor)->textCursor().selectionStart();
    };

    QCOMPARE(buscarPalabra(QStringLiteral("tres")), 12);
    // After the last match, a new word that stands earlier is still found.
    QCOMPARE(buscarPalabra(QStringLiteral("dos")), 4);
    // A new word is looked for from the caret on.
    QTextCursor cursor = documento(editor)->textCursor();
    cursor.setPosition(5);
    documento(editor)->setTextCursor(cursor);
    QCOMPARE(buscarPalabra(QStringLiteral("uno")), 8);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::quitarVinetasDevuelveSangria()
{
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("Primer punto"));
    QTextCursor cursor = documento(editor)->textCursor();
    QTextBlockFormat sangrado;
    sangrado.setIndent(1);
    cursor.setBlockFormat(sangrado);
    documento(editor)->setTextCursor(cursor);
    item(editor, "subVinetas")->trigger();
    QVERIFY(documento(editor)->textCursor().block().textList());
    item(editor, "subVinetas")->trigger();
    const QTextBlock bloque = documento(editor)->textCursor().block();
    QVERIFY(!bloque.textList());
    QCOMPARE(bloque.blockFormat().indent(), 1);
}

void TestEditor::familiasDeLetraUnaVez()
{
    frmEditorRTF* editor = abrirEditor();
    auto* fuentes = control<QComboBox>(editor, "cbo_TipoLetra");
    QStringList familias;
    for (int i = 0; i < fuentes->count(); ++i)
        familias.append(fuentes->itemText(i));
    QStringList unicas = familias;
    unicas.removeDuplicates();
    QCOMPARE(familias, unicas);
    for (const QString& familia : familias)
        QVERIFY2(!familia.contains(u'['), qPrintable(familia));
    // The common document fonts are offered by name and drawn with their metric-compatible faces.
    for (const char* nombre : {"Arial", "Times New Roman", "Courier New"}) {
        const QString familia = QString::fromLatin1(nombre);
        QVERIFY2(familias.contains(familia), nombre);
        QVERIFY2(QFontInfo(QFont(familia)).family().startsWith(QStringLiteral("Liberation")), nombre);
    }
    // A document in Arial shows its font's name in the box.
    QCOMPARE(fuentes->currentText(), QStringLiteral("Arial"));
}

void TestEditor::ficheroDeLineaComandosQueFalta()
{
    ScopedDialogs dialogos;
    m_entorno->menu();
    const QString falta = m_entorno->carpetaDocumentos() + QStringLiteral("no está.rtf");
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido abrir el documento ") + falta);
    abrirEditorDesdeLineaComandos({falta});
    QVERIFY(dialogos->verifyAllConsumed());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
}

// A second start of the program with a file: the running program opens it in its editor.
void TestEditor::documentoDeOtraCopia_data()
{
    QTest::addColumn<bool>("editorAbierto");
    QTest::addColumn<Button>("respuesta"); // to the editor's question; None: no question
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("texto"); // what the editor shows afterwards

    QTest::newRow("editor closed") << false << Button::None << true << "Estimado cliente";
    QTest::newRow("changed document kept on Cancelar") << true << Button::Cancel << true << "mis cambios";
    QTest::newRow("changed document dropped on No") << true << Button::No << true << "Estimado cliente";
    QTest::newRow("file that is not there") << false << Button::None << false << "";
}

void TestEditor::documentoDeOtraCopia()
{
    QFETCH(bool, editorAbierto);
    QFETCH(Button, respuesta);
    QFETCH(bool, existe);
    QFETCH(QString, texto);

    const CarpetaDeEjecucionPropia ejecucion;
    const QString carpetaAnterior = QDir::currentPath();
    const auto restaurar = qScopeGuard([&carpetaAnterior] { QDir::setCurrent(carpetaAnterior); });

    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->carpetaDocumentos();
    if (existe)
        QVERIFY(EntornoContratos::escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Estimado cliente")));
    recibirDocumentosDeOtrasCopias(m_entorno->menu());
    if (editorAbierto) {
        frmEditorRTF* editor = abrirEditor();
        QVERIFY(editor);
        documento(editor)->setPlainText(QStringLiteral("mis cambios"));
        dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    }
    if (!existe)
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("No se ha podido abrir el documento ") + carpeta + "carta.rtf.");

    // The second copy runs elsewhere, named the file relative to its own working folder, and
    // waits for the running program's answer.
    QVERIFY(QDir::setCurrent(carpeta));
    std::unique_ptr<QThread> segundaCopia(QThread::create([] { entregarDocumentoAOtraCopia({"carta.rtf"}); }));
    segundaCopia->start();
    QTRY_VERIFY(segundaCopia->isFinished());
    QTRY_COMPARE(dialogos->shown().size(), int(editorAbierto) + int(!existe));
    QTRY_VERIFY(frmEditorRTF::abierto());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QTRY_COMPARE(documento(editor)->toPlainText(), texto);
    QVERIFY(dialogos->verifyAllConsumed());
    const bool cargado = existe && respuesta != Button::Cancel;
    QCOMPARE(editor->windowTitle(), (cargado ? QStringLiteral("carta.rtf") : QStringLiteral("Sin título")) + Sufijo);
    QVERIFY(editor->isVisible());
}

// With no running program to take the file, the second start says that the program already runs;
// a plain second start ends without a word.
void TestEditor::otraCopiaSinProgramaQueLaReciba()
{
    const CarpetaDeEjecucionPropia ejecucion;

    ScopedDialogs dialogos;
    entregarDocumentoAOtraCopia({});
    QVERIFY(dialogos->verifyAllConsumed());

    const QString carta = m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");
    const QString yaEnEjecucion = QStringLiteral("El programa ya se está ejecutando y no ha podido abrir el documento ")
        + carta + QStringLiteral(".\n\nÁbralo desde el editor del programa (Archivo, Abrir...).");
    dialogos->expectMessage(Button::Ok, yaEnEjecucion);
    entregarDocumentoAOtraCopia({carta});
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!frmEditorRTF::abierto());
}

// What no editor should read: each way into the editor says why, naming the file, and the program
// goes on without waiting for anything.
void TestEditor::documentoQueNoSeAbre_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("motivo");

    const QString dispositivo = QStringLiteral("No es un documento sino un dispositivo, una tubería o un socket");
    const struct
    {
        const char* caso;
        QString motivo;
    } casos[] = {
        {"tuberia", dispositivo},
        {"dispositivo", dispositivo},
        {"carpeta", QStringLiteral("Es una carpeta, no un documento.")},
        {"enlaceDispositivo", dispositivo},
        {"grande", QStringLiteral("Es demasiado grande: el editor abre documentos de hasta 256 MB.")},
        {"ilegible", QStringLiteral("No se ha podido leer (")},
    };
    for (const auto& caso : casos) {
        for (const char* entrada : {"lineaComandos", "otraCopia", "abrir", "soltar"})
            QTest::addRow("%s, %s", caso.caso, entrada) << caso.caso << entrada << caso.motivo;
    }
}

void TestEditor::documentoQueNoSeAbre()
{
    QFETCH(QString, caso);
    QFETCH(QString, entrada);
    QFETCH(QString, motivo);

    const CarpetaDeEjecucionPropia ejecucion;
    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->carpetaDocumentos();
    QString ruta = carpeta + QStringLiteral("documento.rtf");
    if (caso == QLatin1String("tuberia")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    } else if (caso == QLatin1String("dispositivo")) {
        ruta = QStringLiteral("/dev/zero");
    } else if (caso == QLatin1String("carpeta")) {
        QVERIFY(QDir().mkpath(ruta));
    } else if (caso == QLatin1String("enlaceDispositivo")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
    } else if (caso == QLatin1String("grande")) {
        // Sparse: the size is there without the bytes.
        QFile grande(ruta);
        QVERIFY(grande.open(QIODevice::WriteOnly));
        QVERIFY(grande.resize(archivosEditor::TamanoMaximo + 1));
    } else if (caso == QLatin1String("ilegible")) {
        QVERIFY(EntornoContratos::escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Carta")));
        ruta = carpeta + QStringLiteral("carta.rtf/documento.rtf");
    }
    const QString mensaje
        = QStringLiteral("No se ha podido abrir el documento ") + ruta + QStringLiteral(".\n") + motivo;

    frmMenu& menu = m_entorno->menu();
    if (entrada == QLatin1String("lineaComandos")) {
        dialogos->expectMessage(Button::Ok, mensaje);
        abrirEditorDesdeLineaComandos({ruta});
    } else if (entrada == QLatin1String("otraCopia")) {
        dialogos->expectMessage(Button::Ok, mensaje);
        recibirDocumentosDeOtrasCopias(menu);
        std::unique_ptr<QThread> segundaCopia(QThread::create([ruta] { entregarDocumentoAOtraCopia({ruta}); }));
        segundaCopia->start();
        QTRY_VERIFY(segundaCopia->isFinished());
        QTRY_COMPARE(dialogos->shown().size(), 1);
    } else {
        frmEditorRTF* editor = abrirEditor();
        QVERIFY(editor);
        if (entrada == QLatin1String("abrir")) {
            dialogos->expectOpenFile(ruta);
            dialogos->expectMessage(Button::Ok, mensaje);
            item(editor, "mnuArchivoAbrir")->trigger();
        } else {
            dialogos->expectMessage(Button::Ok, mensaje);
            QMimeData datos;
            datos.setUrls({QUrl::fromLocalFile(ruta)});
            QDragEnterEvent entrar(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(documento(editor)->viewport(), &entrar);
            QVERIFY(entrar.isAccepted());
            QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(documento(editor)->viewport(), &soltar);
        }
    }
    QVERIFY(dialogos->verifyAllConsumed());
    if (entrada == QLatin1String("lineaComandos"))
        QVERIFY(dialogos->shown().first().text.endsWith(QStringLiteral("\nSe muestra un documento nuevo.")));
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QString());
    // Nothing of what was named is the document's file now: saving asks where.
    dialogos->expectSaveFile(QString());
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::buscarTextoEditado()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("primero"));
    QWidget* dialogo = dialogoBusqueda(editor, false);
    documento(editor)->moveCursor(QTextCursor::End);
    escribir(editor, QStringLiteral(" segundo"));
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), QStringLiteral("segundo"));
    QTest::mouseClick(control<QPushButton>(dialogo, "Busca"), Qt::LeftButton);
    QCOMPARE(documento(editor)->textCursor().selectedText(), QStringLiteral("segundo"));
    QCOMPARE(documento(editor)->textCursor().selectionStart(), 8);

    // Editing the search text enables "&Buscar" again; the new word is looked for from the caret,
    // which stands on the match.
    QTest::keyClick(control<QLineEdit>(dialogo, "Text1"), Qt::Key_Backspace);
    QVERIFY(control<QPushButton>(dialogo, "Busca")->isEnabled());
    QVERIFY(!control<QPushButton>(dialogo, "Siguiente")->isEnabled());
    QTest::mouseClick(control<QPushButton>(dialogo, "Busca"), Qt::LeftButton);
    QCOMPARE(documento(editor)->textCursor().selectedText(), QStringLiteral("segund"));
    QCOMPARE(documento(editor)->textCursor().selectionStart(), 8);
    QVERIFY(dialogos->verifyAllConsumed());

    // Showing the open dialog again keeps its state.
    QCOMPARE(dialogoBusqueda(editor, false), dialogo);
    QCOMPARE(control<QLineEdit>(dialogo, "Text1")->text(), QStringLiteral("segund"));
}

void TestEditor::reemplazar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<QString>("reemplazo");
    // The answers to "¿Desea realizar el cambio?", one per match; the search after the last
    // answer finds nothing.
    QTest::addColumn<QList<bool>>("respuestas");
    QTest::addColumn<QString>("resultado");

    QTest::newRow("every match replaced") << "uno dos uno"
                                          << "uno"
                                          << "1" << QList<bool>({true, true}) << "1 dos 1";
    QTest::newRow("No leaves a match") << "uno dos uno"
                                       << "uno"
                                       << "1" << QList<bool>({false, true}) << "uno dos 1";
    QTest::newRow("the next search starts after a shorter replacement") << "abcdeabcde"
                                                                        << "abcde"
                                                                        << "xy" << QList<bool>({true, true}) << "xyxy";
    QTest::newRow("a replacement holding the search text is not searched again")
        << "a b a"
        << "a"
        << "aa" << QList<bool>({true, true}) << "aa b aa";
    QTest::newRow("case ignored") << "Casa casa"
                                  << "CASA"
                                  << "hogar" << QList<bool>({true, false}) << "hogar casa";
}

void TestEditor::reemplazar()
{
    QFETCH(QString, texto);
    QFETCH(QString, buscado);
    QFETCH(QString, reemplazo);
    QFETCH(QList<bool>, respuestas);
    QFETCH(QString, resultado);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(texto);
    QWidget* dialogo = dialogoBusqueda(editor, true);
    QVERIFY(dialogo);
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Reemplazar"));
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), buscado);
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text2"), reemplazo);

    for (qsizetype vez = 0; vez <= respuestas.size(); ++vez) {
        if (vez < respuestas.size())
            dialogos->expectMessage(respuestas.at(vez) ? Button::Yes : Button::No, PreguntaCambio);
        else
            dialogos->expectMessage(Button::Ok, NoEncontrado);
        QTest::mouseClick(control<QPushButton>(dialogo, vez == 0 ? "Cambia" : "Siguiente"), Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(documento(editor)->toPlainText(), resultado);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));
}

void TestEditor::reemplazoTomaFormatoDelPrincipio()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("ab"));
    seleccionar(texto, 0, 1);
    texto->setFontWeight(QFont::Bold);
    QWidget* dialogo = dialogoBusqueda(editor, true);
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), QStringLiteral("ab"));
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text2"), QStringLiteral("xyz"));
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    QTest::mouseClick(control<QPushButton>(dialogo, "Cambia"), Qt::LeftButton);
    QCOMPARE(texto->toPlainText(), QStringLiteral("xyz"));
    QTextCursor cursor(texto->document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
}

void TestEditor::teclaIntro()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("uno dos"));

    QWidget* buscar = dialogoBusqueda(editor, false);
    auto* text1 = control<QLineEdit>(buscar, "Text1");
    QTest::keyClicks(text1, QStringLiteral("dos"));
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(documento(editor)->textCursor().selectionStart(), 4);
    QCOMPARE(text1->text(), QStringLiteral("dos"));

    QWidget* reemplazar = dialogoBusqueda(editor, true);
    auto* buscado = control<QLineEdit>(reemplazar, "Text1");
    auto* reemplazo = control<QLineEdit>(reemplazar, "Text2");
    QTest::keyClicks(buscado, QStringLiteral("uno"));
    QTest::keyClick(buscado, Qt::Key_Return);
    QCOMPARE(reemplazar->focusWidget(), reemplazo);
    QTest::keyClicks(reemplazo, QStringLiteral("1"));
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    QTest::keyClick(reemplazo, Qt::Key_Enter);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("1 dos"));
}

void TestEditor::cerrarEditorCierraDialogos()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QPointer<QWidget> buscar = dialogoBusqueda(editor, false);
    QPointer<QWidget> reemplazar = dialogoBusqueda(editor, true);
    QVERIFY(buscar && reemplazar);
    QVERIFY(editor->close());
    QTRY_VERIFY(!buscar && !reemplazar);

    // A later editor's dialog starts afresh.
    editor = abrirEditor();
    QPointer<QWidget> nuevo = dialogoBusqueda(editor, false);
    QCOMPARE(control<QLineEdit>(nuevo, "Text1")->text(), QString());
    control<QPushButton>(nuevo, "Cancelar")->click();
    QTRY_VERIFY(!nuevo);
}

void TestEditor::indicadorLinea()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("uno\ndos\ntres"));
    texto->moveCursor(QTextCursor::End);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 3 / 3"));
    texto->moveCursor(QTextCursor::Start);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 1 / 3"));

    // A long paragraph counts as the lines the window shows.
    texto->setPlainText(QString(40, u' ').replace(u' ', QStringLiteral("palabra ")));
    editor->resize(300, 400);
    texto->moveCursor(QTextCursor::End);
    const QString envuelta = linea(editor);
    QVERIFY2(!envuelta.endsWith(QStringLiteral("/ 1")), qPrintable(envuelta));
    item(editor, "subajuste")->trigger();
    QVERIFY(!item(editor, "subajuste")->isChecked());
    texto->moveCursor(QTextCursor::Start);
    texto->moveCursor(QTextCursor::End);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 1 / 1"));
}

void TestEditor::marcasDeFormato()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("uno\ndos"));
    texto->selectAll();

    boton(editor, 14)->trigger();
    QVERIFY(item(editor, "mnu_Negrita")->isChecked());
    QVERIFY(boton(editor, 14)->isChecked());
    QCOMPARE(texto->textCursor().charFormat().fontWeight(), int(QFont::Bold));
    item(editor, "mnu_Negrita")->trigger();
    QVERIFY(!boton(editor, 14)->isChecked());
    QCOMPARE(texto->textCursor().charFormat().fontWeight(), int(QFont::Normal));

    item(editor, "mnu_Tachada")->trigger();
    QVERIFY(texto->textCursor().charFormat().fontStrikeOut());
    boton(editor, 15)->trigger();
    QVERIFY(item(editor, "mnu_Subrayada")->isChecked());
    QVERIFY(texto->textCursor().charFormat().fontUnderline());
    boton(editor, 16)->trigger();
    QVERIFY(texto->textCursor().charFormat().fontItalic());

    item(editor, "subVinetas")->trigger();
    QVERIFY(boton(editor, 18)->isChecked());
    QVERIFY(texto->document()->firstBlock().textList());
    QVERIFY(texto->document()->lastBlock().textList());
    boton(editor, 18)->trigger();
    QVERIFY(!item(editor, "subVinetas")->isChecked());
    QVERIFY(!texto->document()->firstBlock().textList());

    item(editor, "subCentrado")->trigger();
    QCOMPARE(texto->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    boton(editor, 22)->trigger();
    QCOMPARE(texto->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    boton(editor, 21)->trigger();
    QVERIFY(!boton(editor, 22)->isChecked());
    QVERIFY(boton(editor, 21)->isChecked());
}

void TestEditor::atajosEnDocumento()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QTextEdit* texto = documento(editor);
    texto->setFocus();
    texto->setPlainText(QStringLiteral("abcdef"));
    texto->moveCursor(QTextCursor::Start);

    // The Delete key is "&Eliminar": at a bare insertion point it deletes nothing.
    QTest::keyClick(texto, Qt::Key_Delete);
    QCOMPARE(texto->toPlainText(), QStringLiteral("abcdef"));
    seleccionar(texto, 1, 2);
    QTest::keyClick(texto, Qt::Key_Delete);
    QCOMPARE(texto->toPlainText(), QStringLiteral("adef"));

    QTest::keyClick(texto, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texto->toPlainText(), QStringLiteral("abcdef"));
    QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(texto->textCursor().selectedText(), QStringLiteral("abcdef"));

    texto->moveCursor(QTextCursor::End);
    QTest::keyClick(texto, Qt::Key_F5);
    static const QRegularExpression fecha(QStringLiteral("^abcdef\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d$"));
    QVERIFY2(fecha.match(texto->toPlainText()).hasMatch(), qPrintable(texto->toPlainText()));
}

void TestEditor::cortarCopiarPegar()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QTextEdit* texto = documento(editor);
    texto->setFocus();
    texto->setPlainText(QStringLiteral("uno\ndos"));
    seleccionar(texto, 0, 0);
    control<QMenu>(editor, "mnuEdicion")->aboutToShow();
    QVERIFY(!item(editor, "mnuEdicionCopiar")->isEnabled());
    QVERIFY(!boton(editor, 9)->isEnabled());

    texto->selectAll();
    control<QMenu>(editor, "mnuEdicion")->aboutToShow();
    QVERIFY(item(editor, "mnuEdicionCortar")->isEnabled());
    QVERIFY(boton(editor, 10)->isEnabled());
    QTest::keyClick(texto, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("uno\ndos"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());

    seleccionar(texto, 0, 3);
    boton(editor, 9)->trigger();
    QCOMPARE(texto->toPlainText(), QStringLiteral("\ndos"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("uno"));

    // Pasting carries plain text only, in the format of the insertion point.
    auto* datos = new QMimeData;
    datos->setHtml(QStringLiteral("<b>rico</b>"));
    datos->setText(QStringLiteral("rico"));
    QGuiApplication::clipboard()->setMimeData(datos);
    texto->moveCursor(QTextCursor::End);
    // Opening the menu enables "&Pegar" now that the clipboard holds text.
    control<QMenu>(editor, "mnuEdicion")->aboutToShow();
    QVERIFY(boton(editor, 11)->isEnabled());
    item(editor, "mnuEdicionPegar")->trigger();
    QCOMPARE(texto->toPlainText(), QStringLiteral("\ndosrico"));
    QTextCursor cursor(texto->document());
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));

    item(editor, "subDeshacer")->trigger();
    QCOMPARE(texto->toPlainText(), QStringLiteral("\ndos"));
}

void TestEditor::combosSiguenSeleccion()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tamanos.rtf");
    QVERIFY(EntornoContratos::escribirFichero(ruta, rtfCon("{\\fs26 trece}{\\fs28 catorce}")));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QTextEdit* texto = documento(editor);
    auto* tamano = control<QComboBox>(editor, "cbo_TamanoLetra");

    seleccionar(texto, 6, 3);
    QCOMPARE(tamano->currentText(), QStringLiteral("14"));
    seleccionar(texto, 1, 3);
    QCOMPARE(tamano->currentIndex(), -1);
    // A selection mixing sizes leaves the list as it was.
    seleccionar(texto, 6, 2);
    seleccionar(texto, 2, 8);
    QCOMPARE(tamano->currentText(), QStringLiteral("14"));

    // Choosing an entry sets the selection's size.
    tamano->setCurrentIndex(tamano->findText(QStringLiteral("20")));
    emit tamano->activated(tamano->currentIndex());
    QTextCursor cursor(texto->document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().fontPointSize(), 20.0);

    // Following the selection changes nothing in the document: an untouched one closes at once.
    dialogos->expectMessage(Button::No, preguntaGuardar(ruta));
    item(editor, "mnuArchivoAbrir")->trigger();
    seleccionar(texto, 0, 4);
    seleccionar(texto, 7, 0);
    QVERIFY(editor->close());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::dialogoFuente()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("texto"));
    texto->selectAll();
    texto->setFontItalic(true);

    QFont negrita(QStringLiteral("Liberation Serif"));
    negrita.setPointSize(18);
    negrita.setBold(true);
    dialogos->expectFont(negrita);
    item(editor, "subFuente")->trigger();
    QTextCharFormat formato = texto->textCursor().charFormat();
    QCOMPARE(formato.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    QCOMPARE(formato.fontPointSize(), 18.0);
    QCOMPARE(formato.fontWeight(), int(QFont::Bold));
    QVERIFY(formato.fontItalic());

    dialogos->expectFont(QFont(QStringLiteral("Liberation Serif"), 10));
    editor->findChild<QToolBar*>(QStringLiteral("tlb_1"))->actions().at(0)->trigger();
    formato = texto->textCursor().charFormat();
    QCOMPARE(formato.fontWeight(), int(QFont::Normal));
    QVERIFY(!formato.fontItalic());
    QVERIFY(!formato.fontUnderline());

    // A cancelled dialog changes nothing.
    dialogos->expectFont(std::nullopt);
    item(editor, "subFuente")->trigger();
    QCOMPARE(texto->textCursor().charFormat().fontPointSize(), 10.0);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestEditor::colorDeFuente()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("rojo"));
    texto->selectAll();
    QAction* color = editor->findChild<QToolBar*>(QStringLiteral("tlb_1"))->actions().at(1);

    color->trigger();
    auto* dialogo = editor->findChild<QColorDialog*>(QStringLiteral("cd1"));
    QVERIFY(dialogo);
    dialogo->setCurrentColor(Qt::red);
    dialogo->accept();
    QCOMPARE(texto->textCursor().charFormat().foreground().color(), QColor(Qt::red));

    // A cancelled dialog changes nothing; the next one starts with the last colour.
    QTRY_VERIFY(!editor->findChild<QColorDialog*>(QStringLiteral("cd1")));
    color->trigger();
    dialogo = editor->findChild<QColorDialog*>(QStringLiteral("cd1"));
    QCOMPARE(dialogo->currentColor(), QColor(Qt::red));
    dialogo->setCurrentColor(Qt::blue);
    dialogo->reject();
    QCOMPARE(texto->textCursor().charFormat().foreground().color(), QColor(Qt::red));
}

void TestEditor::imprimir()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("Contrato de prueba"));
    const QString pdf = m_entorno->carpetaDocumentos() + QStringLiteral("impreso.pdf");
    dialogos->expectPrint(true, pdf);
    boton(editor, 6)->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);

    // A refused print dialog prints nothing.
    const QString otro = m_entorno->carpetaDocumentos() + QStringLiteral("otro.pdf");
    dialogos->expectPrint(false, otro);
    item(editor, "subImprimir")->trigger();
    QVERIFY(!QFile::exists(otro));

    dialogos->expectPageSetup(true);
    item(editor, "subImpresora")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}

// A document that states its paper and margins prints on them: an A4 landscape page.
void TestEditor::imprimirConLaPaginaDelDocumento()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("apaisado.rtf");
    QVERIFY(EntornoContratos::escribirFichero(
        ruta, "{\\rtf1\\ansi\\paperw16838\\paperh11906\\margl567\\margr567\\landscape \\pard Tabla ancha\\par}"));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    const QString pdf = m_entorno->carpetaDocumentos() + QStringLiteral("apaisado.pdf");
    dialogos->expectPrint(true, pdf);
    item(editor, "subImprimir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(pdfinfo.waitForFinished(60000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // 297 × 210 mm in points.
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 59[45](\\.\\d+)? pts"))
                 .match(info)
                 .hasMatch(),
             qPrintable(info));
}

void TestEditor::documentoDeOficina_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("parrafo"); // how the paragraph that starts the same shows
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("imagenes");

    QTest::newRow("lista a) bajo 1.") << "listas.rtf"
                                      << "a) Memoria descriptiva"
                                      << "Memoria descriptiva" << 0;
    QTest::newRow("lista 1.1.") << "listas.rtf"
                                << "1.2. Entrega del proyecto de ejecución"
                                << "Entrega del proyecto de ejecución" << 0;
    QTest::newRow("título sin viñeta") << "listas.rtf"
                                       << "Condiciones"
                                       << "Condiciones" << 0;
    QTest::newRow("interlineado de línea y media") << "espaciado.rtf"
                                                   << "150% Interlineado de una línea"
                                                   << "Interlineado de una línea" << 0;
    QTest::newRow("imágenes flotantes y en línea") << "imagenes.rtf"
                                                   << "Situación: la parcela"
                                                   << "Situación" << 4;
}

// A document made with the office suite opens with its lists' labels, its line spacing and its
// pictures, floating ones included.
void TestEditor::documentoDeOficina()
{
    QFETCH(QString, archivo);
    QFETCH(QString, parrafo);
    QFETCH(QString, inicio);
    QFETCH(int, imagenes);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + archivo;
    QFile::remove(ruta);
    QVERIFY(QFile::copy(QStringLiteral(RTF_TEST_DATA) + archivo, ruta));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    const QTextDocument* documento = editor->documento()->document();
    QString visto;
    int vistas = 0;
    for (QTextBlock bloque = documento->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it)
            vistas += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
        const QString texto = bloque.text().remove(QChar::ObjectReplacementCharacter);
        if (!texto.startsWith(inicio))
            continue;
        QString etiqueta;
        if (const QTextList* lista = bloque.textList())
            etiqueta = lista->itemText(bloque) + u' ';
        else if (bloque.blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight)
            etiqueta = QString::number(bloque.blockFormat().lineHeight()) + QStringLiteral("% ");
        visto = etiqueta + texto;
    }
    QVERIFY2(visto.startsWith(parrafo), qPrintable(visto));
    QCOMPARE(vistas, imagenes);
}

void TestEditor::avisoAntesDeCambiarElArchivo_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("otroNombre");
    QTest::addColumn<bool>("originalIntacto");

    QTest::newRow("Sí: guardar como") << int(Button::Yes) << true << true;
    QTest::newRow("No: sobre el mismo archivo") << int(Button::No) << false << false;
    QTest::newRow("Cancelar") << int(Button::Cancel) << false << true;
}

// A file with hidden text is changed by a save over itself: the editor says so once, before the
// first such save, and offers another name.
void TestEditor::avisoAntesDeCambiarElArchivo()
{
    QFETCH(int, respuesta);
    QFETCH(bool, otroNombre);
    QFETCH(bool, originalIntacto);
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tabla.rtf");
    const QByteArray original = "{\\rtf1\\ansi \\pard Uno{\\v oculto} Fin\\par}";
    QVERIFY(EntornoContratos::escribirFichero(ruta, original));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    dialogos->expectMessage(Button(respuesta), QStringLiteral("no puede conservar"));
    if (otroNombre)
        dialogos->expectSaveFile(otra);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(EntornoContratos::leerFichero(ruta) == original, originalIntacto);
    QCOMPARE(QFile::exists(otra), otroNombre);

    // Asked once: a later save writes without asking, unless the first was cancelled.
    if (respuesta == int(Button::Cancel))
        dialogos->expectMessage(Button::No, QStringLiteral("no puede conservar"));
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}

// A table is kept: typed into, it is saved over its file without a warning and comes back a table.
void TestEditor::tablaEditableSeGuardaSinAviso()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tabla.rtf");
    QVERIFY(EntornoContratos::escribirFichero(ruta, TablaHonorarios));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QTextEdit* texto = documento(editor);
    auto* tabla = qobject_cast<QTextTable*>(texto->document()->rootFrame()->childFrames().value(0));
    QVERIFY(tabla);
    texto->setTextCursor(tabla->cellAt(1, 1).lastCursorPosition());
    QTest::keyClicks(texto, QStringLiteral(",00"));

    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().isEmpty());
    const auto leido = leerRtf(ruta);
    const QList<QTextFrame*> marcos = leido->rootFrame()->childFrames();
    QCOMPARE(marcos.size(), 1);
    const auto* guardada = qobject_cast<QTextTable*>(marcos.first());
    QVERIFY(guardada);
    QCOMPARE(guardada->rows(), 2);
    QCOMPARE(guardada->columns(), 2);
    QTextCursor celda = guardada->cellAt(1, 1).firstCursorPosition();
    celda.setPosition(guardada->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    QCOMPARE(celda.selectedText(), QStringLiteral("1.200,00"));
}

// Find and replace walk through the cells of a table as through any text.
void TestEditor::buscarYReemplazarEnCeldas()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    QVERIFY(platform::rtf::read(TablaHonorarios, texto->document()));

    QWidget* buscar = dialogoBusqueda(editor, false);
    QTest::keyClicks(control<QLineEdit>(buscar, "Text1"), QStringLiteral("importe"));
    QTest::mouseClick(control<QPushButton>(buscar, "Busca"), Qt::LeftButton);
    QCOMPARE(texto->textCursor().selectedText(), QStringLiteral("Importe"));
    QVERIFY(texto->textCursor().currentTable());
    QTest::mouseClick(control<QPushButton>(buscar, "Siguiente"), Qt::LeftButton);
    QCOMPARE(texto->textCursor().selectedText(), QStringLiteral("Importe"));
    QVERIFY(!texto->textCursor().currentTable()); // the paragraph after the table
    dialogos->expectMessage(Button::Ok, NoEncontrado);
    QTest::mouseClick(control<QPushButton>(buscar, "Siguiente"), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    buscar->close();

    texto->moveCursor(QTextCursor::Start);
    QWidget* reemplazar = dialogoBusqueda(editor, true);
    QTest::keyClicks(control<QLineEdit>(reemplazar, "Text1"), QStringLiteral("Proyecto"));
    QTest::keyClicks(control<QLineEdit>(reemplazar, "Text2"), QStringLiteral("Visado"));
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    dialogos->expectMessage(Button::Ok, NoEncontrado);
    QTest::mouseClick(control<QPushButton>(reemplazar, "Cambia"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(reemplazar, "Siguiente"), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    const auto* tabla = qobject_cast<QTextTable*>(texto->document()->rootFrame()->childFrames().value(0));
    QVERIFY(tabla);
    QCOMPARE(tabla->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("Visado"));
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
