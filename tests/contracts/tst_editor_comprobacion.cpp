#include "base/finPrograma.h"
#include "contracts/comprobacionGuardado.h"
#include "contracts/frmEditorRTF.h"
#include "platform/rtf/rtf.h"
#include "shell/frmMenu.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

using platform::ui::Button;
using testsupport::ScopedDialogs;
using namespace ayudasEditor;

namespace {

const QString TextoComprobando = QStringLiteral("Comprobando qué conservará el documento al guardarlo...");

// A contract long enough to be checked on a thread of its own, holding a part the writer does not
// write back (\zzmarca): the check finds it by counting.
QByteArray contratoLargo()
{
    QByteArray cuerpo = "{\\listtext{\\*\\zzmarca dato}1.\\tab}Uno\\par ";
    for (int i = 0; i < 20000; ++i)
        cuerpo += "\\pard\\qj Cl\\'e1usula " + QByteArray::number(i)
            + ". El promotor encarga al arquitecto la redacci\\'f3n del proyecto.\\par ";
    return rtfCon(cuerpo);
}

// What a save would lose, checked on the window's thread as for a small document.
QList<platform::rtf::SaveChange> comprobadoSinHilo(const QByteArray& contenido)
{
    QTextDocument leido;
    platform::rtf::read(contenido, &leido);
    return platform::rtf::saveChanges(leido);
}

// The dialog showing a save's wait for the check, while it shows.
QProgressDialog* dialogoEspera(const QWidget* editor)
{
    for (QProgressDialog* progreso : editor->findChildren<QProgressDialog*>()) {
        if (progreso->isVisible() && progreso->labelText() == TextoComprobando)
            return progreso;
    }
    return nullptr;
}

void pulsarCancelar(QProgressDialog* progreso)
{
    for (QPushButton* boton : progreso->findChildren<QPushButton*>()) {
        if (boton->text() == QLatin1String("Cancelar"))
            boton->click();
    }
}

const QString Tecleado = QStringLiteral("Añadido por el usuario. ");
// The last clause of contratoLargo(): a file that holds it holds the whole document.
const QString UltimaClausula = QStringLiteral("Cláusula 19999.");
const QString AvisoPartes = QStringLiteral("contiene partes que el editor no muestra");

// A contract of some megabytes: written in many slices, never at once.
QByteArray contratoMuyLargo()
{
    QByteArray cuerpo;
    for (int i = 0; i < 60000; ++i)
        cuerpo += "\\pard\\qj Cl\\'e1usula " + QByteArray::number(i)
            + ". El promotor encarga al arquitecto la redacci\\'f3n del proyecto.\\par ";
    return rtfCon(cuerpo);
}
const QString UltimaDeMuyLargo = QStringLiteral("Cláusula 59999.");

// What closing the editor (or, as the program ends, the program) is told while a save over ruta is
// under way.
QString avisoCierre(const QString& ruta, bool programa)
{
    return QStringLiteral("Se está guardando el documento en ") + ruta + QStringLiteral(".\n")
        + (programa ? QStringLiteral("El programa") : QStringLiteral("El editor"))
        + QStringLiteral(" se cerrará cuando termine.");
}

// The dialog showing how far a save's writing is, while it shows.
QProgressDialog* dialogoEscritura(const QWidget* editor)
{
    for (QProgressDialog* progreso : editor->findChildren<QProgressDialog*>()) {
        if (progreso->isVisible() && progreso->labelText().startsWith(QStringLiteral("Guardando ")))
            return progreso;
    }
    return nullptr;
}

// Counts the ticks of a timer that runs on the window's thread for as long as it lives.
class Pulsos
{
public:
    Pulsos()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { ++m_pulsos; });
        m_reloj.start(0);
    }
    int pulsos() const { return m_pulsos; }

private:
    QTimer m_reloj;
    int m_pulsos = 0;
};

// The end of the program counted, not done, for as long as it lives.
class Terminaciones
{
public:
    Terminaciones()
        : m_anterior(modFunciones::establecerManejadorTerminar([this] { ++m_veces; }))
    { }
    ~Terminaciones() { modFunciones::establecerManejadorTerminar(m_anterior); }
    Terminaciones(const Terminaciones&) = delete;
    Terminaciones& operator=(const Terminaciones&) = delete;
    int veces() const { return m_veces; }

private:
    int m_veces = 0;
    modFunciones::ManejadorTerminar m_anterior;
};

// Leaving the program then ends it at once, without the backup offer.
bool salirSinCopia(const testsupport::EntornoPrograma& entorno)
{
    const QString ini = entorno.programa.filePath(QStringLiteral("inicio.ini"));
    QByteArray opciones = leerFichero(ini);
    opciones.replace("inicio=1\r\n", "inicio=1\r\ncopia=0\r\n");
    return escribirFichero(ini, opciones);
}

} // namespace

// The check of a large document begins as it is read, and its end is told on the window's thread.
// Then it tells what a check on the window's thread tells, whatever was typed since.
void TestEditor::comprobacionEnSegundoPlano()
{
    const QByteArray contenido = contratoLargo();
    const QList<platform::rtf::SaveChange> esperado = comprobadoSinHilo(contenido);
    QVERIFY(!esperado.isEmpty());

    QTextDocument documento;
    platform::rtf::read(contenido, &documento);
    ComprobacionGuardado comprobacion(documento);
    QVERIFY(comprobacion.enCurso());
    const QSignalSpy terminada(&comprobacion, &ComprobacionGuardado::terminada);
    QTextCursor(&documento).insertText(Tecleado);
    QTRY_COMPARE_WITH_TIMEOUT(terminada.size(), 1, 120000);
    QVERIFY(!comprobacion.enCurso());

    QCOMPARE(comprobacion.cambios(), esperado);
    QCOMPARE(platform::rtf::saveChanges(documento), esperado);
}

void TestEditor::entradasDuranteLaEspera_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("guardado"); // the file then holds the new document whole, else the old one
    QTest::addColumn<bool>("cerrado"); // the editor closed once the save ended

    QTest::newRow("a document from another copy waits, then opens") << "otraCopia" << true << false;
    QTest::newRow("Abrir does nothing") << "abrir" << true << false;
    QTest::newRow("Nuevo does nothing") << "nuevo" << true << false;
    QTest::newRow("a second Guardar does nothing") << "guardar" << true << false;
    QTest::newRow("Guardar como does nothing") << "guardarComo" << true << false;
    QTest::newRow("closing the editor: told, it closes once saved") << "cerrar" << true << true;
    QTest::newRow("leaving the program: told, it ends once saved") << "salir" << true << true;
    QTest::newRow("Cancelar then Guardar at once: nothing saved, the user told") << "cancelar" << false << false;
}

// "Guardar" over the file a large document was read from waits for the check begun as it was read,
// without a wait of its own: the command returns at once and the window goes on answering. What
// reaches the editor meanwhile does nothing, or waits for the save to end; the file on disk is the
// old one or the whole new one, and a cancelled wait is told.
void TestEditor::entradasDuranteLaEspera()
{
    QFETCH(QString, entrada);
    QFETCH(bool, guardado);
    QFETCH(bool, cerrado);

    QVERIFY(salirSinCopia(*m_entorno));
    const Terminaciones terminaciones;

    ScopedDialogs dialogos;
    const QString grande = m_entorno->carpetaDocumentos() + QStringLiteral("grande.rtf");
    const QString pequeno = m_entorno->carpetaDocumentos() + QStringLiteral("pequeno.rtf");
    QVERIFY(escribirFichero(pequeno, rtfCon("Uno {\\b dos} Fin")));
    const QPointer<frmEditorRTF> editor
        = abrirDocumento(dialogos.service(), QStringLiteral("grande.rtf"), contratoLargo());
    QVERIFY(editor);
    escribir(editor, Tecleado);

    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(editor->ocupado());
    QVERIFY(dialogoEspera(editor));

    if (entrada == QLatin1String("salir"))
        dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea salir del programa?"));
    if (entrada == QLatin1String("cerrar") || entrada == QLatin1String("salir"))
        dialogos->expectMessage(Button::Ok, avisoCierre(grande, entrada == QLatin1String("salir")));
    if (entrada == QLatin1String("cancelar"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha guardado el documento en ") + grande);
    else
        dialogos->expectMessage(Button::No, AvisoPartes); // written over the file all the same

    if (entrada == QLatin1String("otraCopia")) {
        frmEditorRTF::abrirDocumento(pequeno);
    } else if (entrada == QLatin1String("abrir")) {
        item(editor, "mnuArchivoAbrir")->trigger();
    } else if (entrada == QLatin1String("nuevo")) {
        item(editor, "mnuArchivoNuevo")->trigger();
    } else if (entrada == QLatin1String("guardar")) {
        item(editor, "mnuArchivoGuardar")->trigger();
    } else if (entrada == QLatin1String("guardarComo")) {
        item(editor, "mnuArchivoGuardarComo")->trigger();
    } else if (entrada == QLatin1String("cerrar")) {
        QVERIFY(!editor->close());
    } else if (entrada == QLatin1String("salir")) {
        m_entorno->menu().close();
    } else {
        QCOMPARE(entrada, QStringLiteral("cancelar"));
        pulsarCancelar(dialogoEspera(editor));
        item(editor, "mnuArchivoGuardar")->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!editor || !editor->ocupado(), 120000);
    QVERIFY(dialogos->verifyAllConsumed());

    if (guardado) {
        const QString guardadoTexto = leerRtf(grande)->toPlainText();
        QVERIFY(guardadoTexto.startsWith(Tecleado));
        QVERIFY(guardadoTexto.contains(UltimaClausula));
    } else {
        QCOMPARE(leerFichero(grande), contratoLargo());
    }
    if (cerrado) {
        QTRY_VERIFY(!frmEditorRTF::abierto());
        // The program ends once the editor has closed, without asking again.
        QTRY_COMPARE(terminaciones.veces(), entrada == QLatin1String("salir") ? 1 : 0);
        QCOMPARE(m_entorno->menu().isVisible(), entrada != QLatin1String("salir"));
        return;
    }
    QCOMPARE(terminaciones.veces(), 0);
    QVERIFY(m_entorno->menu().isVisible());
    QCOMPARE(frmEditorRTF::abierto(), editor.data());
    QVERIFY(!dialogoEspera(editor));
    if (entrada == QLatin1String("otraCopia")) {
        // Read once the save has ended, through the event queue.
        QTRY_COMPARE(documento(editor)->toPlainText(), QStringLiteral("Uno dos Fin"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("pequeno.rtf") + Sufijo);
        return;
    }
    QVERIFY(documento(editor)->toPlainText().startsWith(Tecleado));
    if (entrada != QLatin1String("cancelar"))
        return;
    // The check went on: the next "Guardar" finds it further on, and writes the file.
    dialogos->expectMessage(Button::No, AvisoPartes);
    item(editor, "mnuArchivoGuardar")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->ocupado(), 120000);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(leerRtf(grande)->toPlainText().startsWith(Tecleado));
}

// A large document is written with the window answering: a document another copy sends meanwhile
// waits for the file to be written whole, and then opens.
void TestEditor::documentoDeOtraCopiaDuranteLaEscritura()
{
    ScopedDialogs dialogos;
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    const QString pequeno = m_entorno->carpetaDocumentos() + QStringLiteral("pequeno.rtf");
    QVERIFY(escribirFichero(pequeno, rtfCon("Uno {\\b dos} Fin")));
    const QPointer<frmEditorRTF> editor
        = abrirDocumento(dialogos.service(), QStringLiteral("grande.rtf"), contratoLargo());
    QVERIFY(editor);
    escribir(editor, Tecleado);

    // Under another name: no check to wait for, the document written at once.
    dialogos->expectSaveFile(copia);
    QTimer::singleShot(0, editor, [pequeno] { frmEditorRTF::abrirDocumento(pequeno); });
    item(editor, "mnuArchivoGuardarComo")->trigger();
    QTRY_COMPARE(documento(editor)->toPlainText(), QStringLiteral("Uno dos Fin"));
    QVERIFY(dialogos->verifyAllConsumed());
    const QString escrito = leerRtf(copia)->toPlainText();
    QVERIFY(escrito.startsWith(Tecleado));
    QVERIFY(escrito.contains(UltimaClausula));
}

// A check given up while it runs (the editor closed, another document read) stops: nothing of it
// reaches the document.
void TestEditor::comprobacionAbandonada()
{
    QTextDocument documento;
    platform::rtf::read(contratoLargo(), &documento);
    {
        const ComprobacionGuardado comprobacion(documento);
        QVERIFY(comprobacion.enCurso());
    }
    QCOMPARE(platform::rtf::saveChanges(documento), comprobadoSinHilo(contratoLargo()));
}

// A small document opened while a large one is still being checked is saved over its file on its
// own check: the large one's findings are not its.
void TestEditor::otroDocumentoTrasUnoGrande()
{
    ScopedDialogs dialogos;
    const QString grande = m_entorno->carpetaDocumentos() + QStringLiteral("grande.rtf");
    const QString pequeno = m_entorno->carpetaDocumentos() + QStringLiteral("pequeno.rtf");
    QVERIFY(escribirFichero(grande, contratoLargo()));
    QVERIFY(escribirFichero(pequeno, rtfCon("Uno {\\b dos} Fin")));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(grande);
    item(editor, "mnuArchivoAbrir")->trigger();
    // Read into the same window, untitled: "Guardar" asks where, and the user picks its file.
    frmEditorRTF::abrirDocumento(pequeno);
    escribir(editor, QStringLiteral("Nuevo "));

    dialogos->expectSaveFile(pequeno);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().isEmpty());
    QVERIFY(leerRtf(pequeno)->toPlainText().startsWith(QStringLiteral("Nuevo ")));
    QCOMPARE(leerFichero(grande), contratoLargo());
}

void TestEditor::escrituraSinCongelar_data()
{
    QTest::addColumn<QString>("destino"); // in the documents folder
    QTest::addColumn<QString>("durante"); // what happens while the document is written
    QTest::addColumn<QString>("mensaje"); // the message at the end; none when saved

    QTest::newRow("under another name, a key typed meanwhile refused") << "copia.rtf"
                                                                       << "tecla" << QString();
    QTest::newRow("a folder that does not exist: told, nothing lost") << "falta/copia.rtf"
                                                                      << "tecla"
                                                                      << "La carpeta no existe";
    QTest::newRow("the document changed all the same: told, nothing stored")
        << "copia.rtf"
        << "cambio"
        << "El documento cambió mientras se escribía";
}

// A document of megabytes is written in slices between the window's events: a timer goes on firing,
// the progress shows, and the document takes no typing until it is stored whole; a failure is told,
// and the document keeps what it held.
void TestEditor::escrituraSinCongelar()
{
    QFETCH(QString, destino);
    QFETCH(QString, durante);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + destino;
    const QPointer<frmEditorRTF> editor
        = abrirDocumento(dialogos.service(), QStringLiteral("muylargo.rtf"), contratoMuyLargo());
    QVERIFY(editor);
    escribir(editor, Tecleado);
    QTextEdit* texto = documento(editor);

    dialogos->expectSaveFile(ruta);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido guardar el documento en ") + ruta);
    const Pulsos pulsos;
    item(editor, "mnuArchivoGuardarComo")->trigger();
    QVERIFY(editor->ocupado());
    QVERIFY(dialogoEscritura(editor));
    // The window takes no input, yet no modal dialog keeps its closing from reaching it.
    QVERIFY(!texto->isEnabled());
    QVERIFY(!editor->menuBar()->isEnabled());
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(texto->isReadOnly());
    // The window answers: its timers fire while the writing goes on.
    QTRY_VERIFY_WITH_TIMEOUT(pulsos.pulsos() > 0 || !editor->ocupado(), 120000);
    QVERIFY(editor->ocupado());
    if (durante == QLatin1String("tecla")) {
        QTest::keyClicks(texto, QStringLiteral("X"));
        // The commands of the file wait for the end: a second save does nothing.
        item(editor, "mnuArchivoGuardar")->trigger();
    } else {
        QTextCursor(texto->document()).insertText(QStringLiteral("Cambio "));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!editor->ocupado(), 120000);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!dialogoEscritura(editor));
    QVERIFY(!texto->isReadOnly());
    QVERIFY(texto->isEnabled());
    QVERIFY(editor->menuBar()->isEnabled());

    const QString enDocumento = texto->toPlainText();
    QVERIFY(!enDocumento.contains(u'X'));
    if (!mensaje.isEmpty()) {
        QVERIFY(!QFileInfo::exists(ruta));
        QVERIFY(enDocumento.contains(Tecleado));
        QVERIFY(enDocumento.contains(UltimaDeMuyLargo));
        QCOMPARE(editor->windowTitle(), QStringLiteral("muylargo.rtf") + Sufijo);
        return;
    }
    const QString escrito = leerRtf(ruta)->toPlainText();
    QCOMPARE(escrito, enDocumento);
    QVERIFY(escrito.startsWith(Tecleado));
    QVERIFY(escrito.contains(UltimaDeMuyLargo));
    QCOMPARE(editor->windowTitle(), destino + Sufijo);
    // Saved: leaving asks nothing.
    QVERIFY(editor->close());
}

void TestEditor::primerGuardadoSinCambios_data()
{
    QTest::addColumn<Button>("respuesta"); // to the warning of the parts the save would lose
    QTest::addColumn<bool>("guardado"); // the file read holds the document as written

    QTest::newRow("written over the file") << Button::No << true;
    QTest::newRow("cancelled: the file as it was") << Button::Cancel << false;
    QTest::newRow("under another name") << Button::Yes << false;
}

// "Guardar" at once over the file a large document was read from, unchanged: the check of what the
// save would lose is made from what is written, before anything is stored, and warns as ever.
void TestEditor::primerGuardadoSinCambios()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, guardado);

    ScopedDialogs dialogos;
    const QString grande = m_entorno->carpetaDocumentos() + QStringLiteral("grande.rtf");
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    const QPointer<frmEditorRTF> editor
        = abrirDocumento(dialogos.service(), QStringLiteral("grande.rtf"), contratoLargo());
    QVERIFY(editor);

    dialogos->expectMessage(respuesta, AvisoPartes);
    if (respuesta == Button::Yes)
        dialogos->expectSaveFile(copia);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(editor->ocupado());
    // No wait for the check begun as the file was read: the document is written at once.
    QVERIFY(!dialogoEspera(editor));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->ocupado(), 120000);
    QVERIFY(dialogos->verifyAllConsumed());

    const QString enDocumento = documento(editor)->toPlainText();
    if (guardado) {
        QCOMPARE(leerRtf(grande)->toPlainText(), enDocumento);
        QVERIFY(!leerFichero(grande).contains("zzmarca"));
    } else {
        QCOMPARE(leerFichero(grande), contratoLargo());
    }
    QCOMPARE(QFileInfo::exists(copia), respuesta == Button::Yes);
    if (respuesta == Button::Yes) {
        QCOMPARE(leerRtf(copia)->toPlainText(), enDocumento);
        return;
    }
    // What the check found stays with the document: the next save over the file warns at once,
    // without checking again, unless the file now holds what the editor wrote.
    if (!guardado)
        dialogos->expectMessage(Button::Cancel, AvisoPartes);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->ocupado(), 120000);
}

frmEditorRTF* TestEditor::guardarContratoComo(testsupport::ScriptedDialogService& dialogos, const QString& copia)
{
    frmEditorRTF* editor = abrirDocumento(dialogos, QStringLiteral("muylargo.rtf"), contratoMuyLargo());
    if (!editor)
        return nullptr;
    escribir(editor, Tecleado);
    dialogos.expectSaveFile(copia);
    item(editor, "mnuArchivoGuardarComo")->trigger();
    return dialogos.verifyAllConsumed() && dialogoEscritura(editor) ? editor : nullptr;
}

void TestEditor::cierreDuranteElGuardado_data()
{
    QTest::addColumn<bool>("escribiendo"); // the save writes the document, else it waits for the check

    QTest::newRow("while the document is written") << true;
    QTest::newRow("while the save waits for the check") << false;
}

// The editor's closing during a save reaches it (no modal dialog blocks it) and is answered: the user
// is told that the editor closes once the document is saved, and it closes then, the file whole.
void TestEditor::cierreDuranteElGuardado()
{
    QFETCH(bool, escribiendo);

    ScopedDialogs dialogos;
    const QString archivo = escribiendo ? QStringLiteral("muylargo.rtf") : QStringLiteral("grande.rtf");
    const QString ruta = m_entorno->carpetaDocumentos() + (escribiendo ? QStringLiteral("copia.rtf") : archivo);
    const QPointer<frmEditorRTF> editor
        = abrirDocumento(dialogos.service(), archivo, escribiendo ? contratoMuyLargo() : contratoLargo());
    QVERIFY(editor);
    escribir(editor, Tecleado);
    if (escribiendo)
        dialogos->expectSaveFile(ruta);
    item(editor, escribiendo ? "mnuArchivoGuardarComo" : "mnuArchivoGuardar")->trigger();
    QVERIFY(editor->ocupado());
    QVERIFY(escribiendo ? dialogoEscritura(editor) : dialogoEspera(editor));
    QVERIFY(!QGuiApplication::modalWindow());

    dialogos->expectMessage(Button::Ok, avisoCierre(ruta, false));
    if (!escribiendo)
        dialogos->expectMessage(Button::No, AvisoPartes); // written over the file all the same
    QVERIFY(!editor->close());
    QVERIFY(editor->ocupado());
    QCOMPARE(dialogos->shown().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!editor, 120000);
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!frmEditorRTF::abierto());
    const QString guardado = leerRtf(ruta)->toPlainText();
    QVERIFY(guardado.startsWith(Tecleado));
    QVERIFY(guardado.contains(escribiendo ? UltimaDeMuyLargo : UltimaClausula));
}

void TestEditor::salidaDuranteElGuardado_data()
{
    QTest::addColumn<QString>("puerta");

    QTest::newRow("the main window's close") << "cerrar";
    QTest::newRow("Archivo, Salir") << "mnu_Salir";
}

// Leaving the program while the editor writes its document: after "¿Desea salir del programa?" and
// "Sí", the user is told that the program ends once the document is saved, and it ends then, without
// asking again; the file holds the document whole.
void TestEditor::salidaDuranteElGuardado()
{
    QFETCH(QString, puerta);

    QVERIFY(salirSinCopia(*m_entorno));
    const Terminaciones terminaciones;
    ScopedDialogs dialogos;
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    const QPointer<frmEditorRTF> editor = guardarContratoComo(dialogos.service(), copia);
    QVERIFY(editor);

    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea salir del programa?"));
    dialogos->expectMessage(Button::Ok, avisoCierre(copia, true));
    if (puerta == QLatin1String("cerrar"))
        QVERIFY(!m_entorno->menu().close());
    else
        QVERIFY(testsupport::triggerAction(&m_entorno->menu(), puerta));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(editor->ocupado());
    QCOMPARE(terminaciones.veces(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(terminaciones.veces(), 1, 120000);
    QVERIFY(!editor || !editor->isVisible());
    QVERIFY(!frmEditorRTF::abierto());
    QVERIFY(!m_entorno->menu().isVisible());
    const QString guardado = leerRtf(copia)->toPlainText();
    QVERIFY(guardado.startsWith(Tecleado));
    QVERIFY(guardado.contains(UltimaDeMuyLargo));
}

void TestEditor::entregaYCierreDuranteElGuardado_data()
{
    QTest::addColumn<bool>("entregaPrimero"); // the document handed over before the editor is closed

    QTest::newRow("handed over, then the editor closed") << true;
    QTest::newRow("the editor closed, then handed over") << false;
}

// A document another copy hands over while the editor writes its document, the editor closed
// meanwhile: the editor closes once the document is saved, and the document handed over opens then,
// in a new editor.
void TestEditor::entregaYCierreDuranteElGuardado()
{
    QFETCH(bool, entregaPrimero);

    ScopedDialogs dialogos;
    const QString copia = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    const QString pequeno = m_entorno->carpetaDocumentos() + QStringLiteral("pequeno.rtf");
    QVERIFY(escribirFichero(pequeno, rtfCon("Uno {\\b dos} Fin")));
    const QPointer<frmEditorRTF> editor = guardarContratoComo(dialogos.service(), copia);
    QVERIFY(editor);

    dialogos->expectMessage(Button::Ok, avisoCierre(copia, false));
    if (entregaPrimero)
        frmEditorRTF::abrirDocumento(pequeno);
    QVERIFY(!editor->close());
    if (!entregaPrimero)
        frmEditorRTF::abrirDocumento(pequeno);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(frmEditorRTF::abierto(), editor.data());
    QVERIFY(documento(editor)->toPlainText().startsWith(Tecleado));

    QTRY_VERIFY_WITH_TIMEOUT(!editor, 120000);
    QTRY_VERIFY(frmEditorRTF::abierto());
    frmEditorRTF* nuevo = frmEditorRTF::abierto();
    QTRY_COMPARE(documento(nuevo)->toPlainText(), QStringLiteral("Uno dos Fin"));
    QCOMPARE(nuevo->windowTitle(), QStringLiteral("pequeno.rtf") + Sufijo);
    QCOMPARE(dialogos->shown().size(), 1);
    const QString guardado = leerRtf(copia)->toPlainText();
    QVERIFY(guardado.startsWith(Tecleado));
    QVERIFY(guardado.contains(UltimaDeMuyLargo));
}
