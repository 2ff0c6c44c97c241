#include "contracts/frmEditorRTF.h"
#include "platform/rtf/fields.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/sections.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

using testsupport::ScopedDialogs;
using namespace ayudasEditor;

namespace {

QList<const QTextTable*> tablasEn(const QTextFrame& marco)
{
    QList<const QTextTable*> tablas;
    for (const QTextFrame* hijo : marco.childFrames()) {
        if (const auto* tabla = qobject_cast<const QTextTable*>(hijo))
            tablas << tabla;
    }
    return tablas;
}

} // namespace

// A contract written by the other common word processor (encargo.rtf: a title page with its own
// header, a landscape section in two columns, a footnote, a picture the text wraps round, a table
// with a heading row and a table inside a cell) shows in the editor: the note's mark raised, the
// tables as tables, the picture floating beside its paragraph's text, and the sections' breaks kept
// in their paragraphs.
void TestEditor::documentoConSeccionesNotasYTablas()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), QStringLiteral("encargo.rtf"));
    QVERIFY(editor);
    editor->resize(900, 700);
    QTextEdit* texto = documento(editor);
    QCoreApplication::processEvents();
    const QTextDocument* doc = texto->document();

    // The footnote's mark: "1", raised, after the title.
    const QTextBlock titulo = doc->begin();
    QCOMPARE(titulo.text(), QStringLiteral("Contrato de encargo profesional1."));
    QTextCursor marca(titulo);
    marca.setPosition(titulo.position() + 32);
    QVERIFY(marca.charFormat().boolProperty(platform::rtf::detail::NoteMarkProperty));
    QCOMPARE(marca.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);

    // The picture the text wraps round floats at the left of its paragraph, whose text starts beside it.
    const QTextBlock conImagen = titulo.next();
    const QTextFrame* marco = QTextCursor(conImagen).currentFrame();
    QVERIFY(marco != doc->rootFrame());
    QCOMPARE(marco->frameFormat().position(), QTextFrameFormat::FloatLeft);
    const QTextCharFormat imagen = conImagen.begin().fragment().charFormat();
    QVERIFY(imagen.isImageFormat());
    QVERIFY(!imagen.hasProperty(platform::rtf::detail::FloatingBoxProperty));
    const QTextBlock parrafo = doc->findBlock(marco->lastPosition() + 1);
    QVERIFY(parrafo.text().startsWith(QStringLiteral("El arquitecto redactará")));
    QVERIFY2(texto->cursorRect(QTextCursor(parrafo)).left() >= qRound(imagen.toImageFormat().width()),
             "the text starts beside the picture");

    // The table: its heading row, and the breakdown inside its second row's second cell.
    const QList<const QTextTable*> tablas = tablasEn(*doc->rootFrame());
    QCOMPARE(tablas.size(), 1);
    QCOMPARE(tablas.front()->format().headerRowCount(), 1);
    QCOMPARE(tablas.front()->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("Partida"));
    const QList<const QTextTable*> dentro = tablasEn(*tablas.front());
    QCOMPARE(dentro.size(), 1);
    QCOMPARE(dentro.front()->rows(), 2);
    QCOMPARE(dentro.front()->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("Pilares"));

    // Two section breaks, the first starting a page and the second running on.
    QStringList saltos;
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (platform::rtf::detail::endsSection(bloque))
            saltos << (bloque.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter
                           ? QStringLiteral("página")
                           : QStringLiteral("seguida"));
    }
    QCOMPARE(saltos, (QStringList {"página", "seguida"}));
}

// A treaty written the other word processor's way (tratado.rtf) opens with the caret's font in the
// font lists (its 14-point title), its check boxes as the office suite draws them (☒ ticked, ☐ not),
// its text box's text in a frame, its right-to-left paragraph at the right and its wide letters
// stretched; saving it over its file loses nothing, and no warning asks first.
void TestEditor::documentoConFormulariosYCuadros()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), QStringLiteral("tratado.rtf"));
    QVERIFY(editor);
    QCOMPARE(control<QComboBox>(editor, "cbo_TamanoLetra")->currentText(), QStringLiteral("14"));

    const QTextDocument* doc = editor->documento()->document();
    const QString texto = doc->toPlainText();
    QVERIFY2(texto.contains(QStringLiteral("Acepta: \u2612 Sí   \u2610 No")), qPrintable(texto));
    const QTextBlock derecha = doc->find(QStringLiteral("Texto de derecha")).block();
    QCOMPARE(derecha.blockFormat().layoutDirection(), Qt::RightToLeft);
    QCOMPARE(doc->find(QStringLiteral("ancha")).charFormat().fontStretch(), 150);
    const QTextBlock cuadro = doc->find(QStringLiteral("Antes del cuadro")).block();
    QVERIFY(cuadro.text().contains(QChar::ObjectReplacementCharacter));

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tratado.rtf");
    // The save writes back all the file states: no warning, the file written over.
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(leerRtf(ruta)->toPlainText().contains(QStringLiteral("\u2612 Sí")));
}

// Words typed right after a note's mark and after a field's result are the text's: not raised with
// the mark nor taken for it, not part of the field (a date would take them away when updated); the
// save keeps them, and the note and the field once each.
void TestEditor::tecleoTrasMarcaDeNotaYCampo()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("notas.rtf");
    QVERIFY(escribirFichero(ruta,
                            rtfCon("Honorarios{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Sin IVA.\\par}}"
                                   "\\par\\pard Fecha: {\\field{\\*\\fldinst DATE}{\\fldrslt 16/12/2026}}")));
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    const QTextBlock primero = texto->document()->begin();
    seleccionar(texto, primero.position() + primero.length() - 1, 0);
    QTest::keyClicks(texto, QStringLiteral(" pagados"));
    const QTextBlock segundo = primero.next();
    seleccionar(texto, segundo.position() + segundo.length() - 1, 0);
    QTest::keyClicks(texto, QStringLiteral(" hoy"));
    item(editor, "mnuArchivoGuardar")->trigger();

    const QByteArray guardado = leerFichero(ruta);
    QCOMPARE(guardado.count("{\\footnote"), 1);
    QCOMPARE(guardado.count("\\fldinst"), 1);
    const auto leido = leerRtf(ruta);
    QCOMPARE(leido->toPlainText(), QStringLiteral("Honorarios1 pagados\nFecha: 16/12/2026 hoy"));
    QTextCursor pagados(leido->begin());
    pagados.movePosition(QTextCursor::EndOfBlock);
    QCOMPARE(pagados.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    QVERIFY(!pagados.charFormat().boolProperty(platform::rtf::detail::NoteMarkProperty));
    QTextCursor hoy(leido->begin().next());
    hoy.movePosition(QTextCursor::EndOfBlock);
    QVERIFY(!hoy.charFormat().hasProperty(platform::rtf::detail::FieldChainProperty));
    QVERIFY(editor->close());
}

void TestEditor::cortesDeLinea_data()
{
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("dondeSea"); // the lines break anywhere, else at word boundaries

    const QByteArray mil(1000, 'a');
    QTest::newRow("a contract's words") << QByteArray("Cl\\'e1usula primera. El promotor encarga el proyecto.")
                                        << false;
    QTest::newRow("a word of 1,000 letters") << mil << false;
    QTest::newRow("words of 1,000 letters, five of them")
        << (mil + ' ' + mil + ' ' + mil + ' ' + mil + ' ' + mil) << false;
    QTest::newRow("a word of 1,001 letters") << mil + 'a' << true;
    QTest::newRow("a word of bold and plain runs") << QByteArray("{\\b dato}texto").repeated(120) << true;
    QTest::newRow("a long word in a table's cell")
        << "Antes\\par\\trowd\\cellx3000\\cellx6000\\pard\\intbl Corto\\cell " + mil + "aa\\cell\\row\\pard Fin"
        << true;
}

// A document holding a word longer than any line (one paragraph of runs with no blank between them)
// breaks its lines anywhere, which lays each line out once: at word boundaries a line of such a word
// costs the rest of the word. Any other breaks them at word boundaries, as does a new document.
void TestEditor::cortesDeLinea()
{
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, dondeSea);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDocumento(dialogos.service(), QStringLiteral("cortes.rtf"), rtfCon(cuerpo));
    QVERIFY(editor);
    QTextEdit* texto = documento(editor);
    QCOMPARE(texto->wordWrapMode(), dondeSea ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);

    item(editor, "mnuArchivoNuevo")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(texto->toPlainText(), QString());
    QCOMPARE(texto->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}
