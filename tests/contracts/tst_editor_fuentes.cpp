#include "contracts/frmEditorRTF.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using testsupport::control;
using testsupport::ScopedDialogs;
using namespace ayudasEditor;

void TestEditor::cuadroDeFuenteNombraLaDelDocumento_data()
{
    QTest::addColumn<QString>("texto"); // where the cursor stands
    QTest::addColumn<QString>("fuente");

    // The fonts of the document's theme, for headings and body text, which this computer lacks.
    QTest::newRow("the theme's heading font") << "Anexo de planos"
                                              << "Aptos Display";
    QTest::newRow("the theme's body font") << "Fin del anexo"
                                           << "Aptos Serif";
    QTest::newRow("an installed font") << "El alzado"
                                       << "Arial";
}

// The font box names the font of the text at the cursor even when this computer does not have it,
// once however often the cursor comes back to it.
void TestEditor::cuadroDeFuenteNombraLaDelDocumento()
{
    QFETCH(QString, texto);
    QFETCH(QString, fuente);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), QStringLiteral("anexo.rtf"));
    QVERIFY(editor);
    auto* fuentes = control<QComboBox>(editor, "cbo_TipoLetra");
    QTextEdit* documentoAbierto = documento(editor);
    const QTextCursor encontrado = documentoAbierto->document()->find(texto);
    QVERIFY(!encontrado.isNull());
    for (int vez = 0; vez < 2; ++vez) {
        QTextCursor cursor = encontrado;
        cursor.clearSelection();
        documentoAbierto->setTextCursor(cursor);
        QCOMPARE(fuentes->currentText(), fuente);
        documentoAbierto->moveCursor(QTextCursor::Start);
        documentoAbierto->moveCursor(QTextCursor::End);
    }
    int veces = 0;
    for (int i = 0; i < fuentes->count(); ++i)
        veces += fuentes->itemText(i) == fuente ? 1 : 0;
    QCOMPARE(veces, 1);
    if (fuente.startsWith(u"Aptos"))
        QVERIFY(!QFontDatabase::hasFamily(fuente));
}
