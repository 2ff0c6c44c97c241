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
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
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
    QTest::newRow("closing the editor waits, then closes it") << "cerrar" << true << true;
    QTest::newRow("leaving the program keeps it; the editor closes once saved") << "salir" << true << true;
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

    // Leaving without the backup offer ends the program at once.
    const QString ini = m_entorno->programa.filePath(QStringLiteral("inicio.ini"));
    QByteArray opciones = leerFichero(ini);
    opciones.replace("inicio=1\r\n", "inicio=1\r\ncopia=0\r\n");
    QVERIFY(escribirFichero(ini, opciones));
    int terminaciones = 0;
    const auto anterior = modFunciones::establecerManejadorTerminar([&terminaciones] { ++terminaciones; });
    const auto restaurar = qScopeGuard([&anterior] { modFunciones::establecerManejadorTerminar(anterior); });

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
    QCOMPARE(terminaciones, 0);
    QVERIFY(m_entorno->menu().isVisible());
    if (cerrado) {
        QTRY_VERIFY(!frmEditorRTF::abierto());
        return;
    }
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
