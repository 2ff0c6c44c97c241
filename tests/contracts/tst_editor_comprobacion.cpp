#include "contracts/comprobacionGuardado.h"
#include "contracts/frmEditorRTF.h"
#include "platform/rtf/rtf.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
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

// Watches for the check's progress dialog while it lives; with cancelar, clicks its "Cancelar".
class VigiaProgreso
{
public:
    VigiaProgreso(QWidget* ventana, bool cancelar)
    {
        QObject::connect(&m_reloj, &QTimer::timeout, ventana, [this, ventana, cancelar] {
            for (QProgressDialog* progreso : ventana->findChildren<QProgressDialog*>()) {
                if (!progreso->isVisible() || progreso->labelText() != TextoComprobando)
                    continue;
                m_visto = true;
                if (!cancelar)
                    continue;
                for (QPushButton* boton : progreso->findChildren<QPushButton*>()) {
                    if (boton->text() == QLatin1String("Cancelar"))
                        boton->click();
                }
            }
        });
        m_reloj.start(10);
    }
    bool visto() const { return m_visto; }

private:
    QTimer m_reloj;
    bool m_visto = false;
};

} // namespace

void TestEditor::comprobacionEnSegundoPlano_data()
{
    QTest::addColumn<bool>("hechaAntes");

    QTest::newRow("asked while it runs: waited for") << false;
    QTest::newRow("asked once made: no wait") << true;
}

// The check of a large document begins as it is read. Asked for while it runs, the save waits for
// it with its progress shown; asked for once it is made, it answers at once. Either way it tells
// what a check on the window's thread tells, whatever was typed since.
void TestEditor::comprobacionEnSegundoPlano()
{
    QFETCH(bool, hechaAntes);
    const QByteArray contenido = contratoLargo();
    const QList<platform::rtf::SaveChange> esperado = comprobadoSinHilo(contenido);
    QVERIFY(!esperado.isEmpty());

    QWidget ventana;
    QTextDocument documento;
    platform::rtf::read(contenido, &documento);
    ComprobacionGuardado comprobacion(documento);
    QVERIFY(comprobacion.enCurso() || hechaAntes);
    if (hechaAntes)
        QTRY_VERIFY_WITH_TIMEOUT(!comprobacion.enCurso(), 120000);
    QTextCursor(&documento).insertText(QStringLiteral("Añadido por el usuario. "));

    const VigiaProgreso vigia(&ventana, false);
    const auto cambios = comprobacion.cambios(&ventana);
    QVERIFY(cambios);
    QCOMPARE(*cambios, esperado);
    QCOMPARE(platform::rtf::saveChanges(documento), esperado);
    if (hechaAntes)
        QVERIFY(!vigia.visto());
}

// Cancelling the wait saves nothing and leaves the check going on: asked again, it tells what it
// found.
void TestEditor::comprobacionCanceladaSigue()
{
    const QByteArray contenido = contratoLargo();
    QWidget ventana;
    QTextDocument documento;
    platform::rtf::read(contenido, &documento);
    ComprobacionGuardado comprobacion(documento);
    {
        const VigiaProgreso vigia(&ventana, true);
        QVERIFY(!comprobacion.cambios(&ventana));
        QVERIFY(vigia.visto());
    }
    const auto cambios = comprobacion.cambios(&ventana);
    QVERIFY(cambios);
    QCOMPARE(*cambios, comprobadoSinHilo(contenido));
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
