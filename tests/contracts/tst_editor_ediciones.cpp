/*
 * Drives the editor as a user would and judges the result by the file it leaves behind. Each test
 * writes a small RTF into the documents folder, opens it through the menu action, types or deletes
 * in the text widget and saves over the same path. The saved file is then read back as a document,
 * for its text and character formats, and in some tests as raw bytes too, where the count of a
 * control word matters. The dialogs are scripted, so an expected answer has to be queued before
 * the action that asks for it.
 */
#include "contracts/frmEditorRTF.h"
#include "platform/rtf/bookmarks.h"
#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using testsupport::ScopedDialogs;
using namespace ayudasEditor;

namespace {

// Looks only at the first match, and only at its last character: a cursor without a selection
// reports the format of the character before it. A word that is absent leaves the cursor null and
// gives false.
bool enCampo(const QTextDocument& doc, const QString& palabra)
{
    QTextCursor cursor = doc.find(palabra);
    cursor.setPosition(cursor.selectionEnd());
    return !cursor.isNull() && cursor.charFormat().hasProperty(platform::rtf::detail::FieldChainProperty);
}

bool insertado(const QTextCharFormat& formato)
{
    return platform::rtf::detail::marksInsertion(
        formato.stringProperty(platform::rtf::detail::KeptCharacterWordsProperty));
}

// Gives the format of the last character of the word's first occurrence. For a word not found the
// cursor is null and a default format comes back, not an error.
QTextCharFormat formatoDe(const QTextDocument& doc, const QString& palabra)
{
    QTextCursor cursor = doc.find(palabra);
    cursor.setPosition(cursor.selectionEnd());
    return cursor.charFormat();
}

// The text a bookmark spans in a document read.
QString textoDelMarcador(const QTextDocument& doc, const QString& nombre)
{
    // Pieces are joined in document order with nothing between paragraphs, so a bookmark over
    // "Seis meses." and "Desde la firma." would give "Seis meses.Desde la firma.".
    QString texto;
    for (QTextBlock bloque = doc.begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QString marcadores
                = it.fragment().charFormat().stringProperty(platform::rtf::detail::BookmarkSpanProperty);
            // The property holds names separated by blanks, so overlapping bookmarks can share a
            // fragment. Splitting compares whole names: "plazo" does not match a fragment marked
            // only "plazo2".
            if (marcadores.split(u' ').contains(nombre))
                texto += it.fragment().text();
        }
    }
    return texto;
}

} // namespace

// Returns null if the file can't be written, the editor can't be opened or the scripted answers
// are not all used up, so callers check the pointer before going on. The file stays at the
// documents folder plus the given name, where the tests look for it again after saving.
frmEditorRTF* TestEditor::abrirDocumento(testsupport::ScriptedDialogService& dialogos, const QString& archivo,
                                         const QByteArray& contenido)
{
    const QString ruta = m_entorno->carpetaDocumentos() + archivo;
    if (!escribirFichero(ruta, contenido))
        return nullptr;
    frmEditorRTF* editor = abrirEditor();
    if (!editor)
        return nullptr;
    // Queued before the trigger, because the open action asks for its file while it runs.
    dialogos.expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    return dialogos.verifyAllConsumed() ? editor : nullptr;
}

void TestEditor::rellenarCampoDeFormulario_data()
{
    QTest::addColumn<bool>("haciaAtras"); // the result selected from its end to its start

    QTest::newRow("seleccionado hacia delante") << false;
    QTest::newRow("seleccionado hacia atrás") << true;
}

// Filling a form's text field, its result selected and typed over, fills the field: under the form's
// protection, what is typed is the field's, not locked text after it.
void TestEditor::rellenarCampoDeFormulario()
{
    QFETCH(bool, haciaAtras);
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDocumento(
        dialogos.service(), QStringLiteral("formulario.rtf"),
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\formprot\\pard\\f0\\fs24 Cliente: "
        "{\\field\\flddirty{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0\\ffprot0{\\*\\ffname Nombre}}}}}"
        "{\\fldrslt Nombre y apellidos}}, con DNI\\par}");
    QVERIFY(editor);
    QTextEdit* texto = documento(editor);
    // The match gives both ends of the selection. "Cliente: " takes 9 characters and the result
    // 18, so it runs from 9 to 27: forward is start 9 with length 18, backward is start 27 with
    // length -18, which leaves the caret at the field's start.
    const QTextCursor resultado = texto->document()->find(QStringLiteral("Nombre y apellidos"));
    QVERIFY(!resultado.isNull());
    if (haciaAtras)
        seleccionar(texto, resultado.selectionEnd(), resultado.selectionStart() - resultado.selectionEnd());
    else
        seleccionar(texto, resultado.selectionStart(), resultado.selectionEnd() - resultado.selectionStart());
    QTest::keyClicks(texto, QStringLiteral("Elena Soler Mart"));
    // The accented letter goes as an event of its own, with its key and its text both stated, and
    // completes "Martí".
    QTest::sendKeyEvent(QTest::Click, texto, Qt::Key_Iacute, QStringLiteral("í"), Qt::NoModifier);
    item(editor, "mnuArchivoGuardar")->trigger();

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("formulario.rtf");
    const QByteArray guardado = leerFichero(ruta);
    // One occurrence means that typing over the whole result neither dropped the field nor split
    // it into two.
    QCOMPARE(guardado.count("FORMTEXT"), 1);
    const auto leido = leerRtf(ruta);
    QCOMPARE(leido->toPlainText(), QStringLiteral("Cliente: Elena Soler Martí, con DNI"));
    // Each word is checked by itself, since the helper sees just one character's format: a field
    // that ended after the first word would otherwise pass.
    for (const QString& palabra : {QStringLiteral("Elena"), QStringLiteral("Soler"), QStringLiteral("Martí")})
        QVERIFY2(enCampo(*leido, palabra), qPrintable(palabra));
    QVERIFY(!enCampo(*leido, QStringLiteral("con DNI")));
    QVERIFY(editor->close());
}

// A word typed at the end of another author's tracked insertion is the user's own: saved outside
// her insertion, it stays if her insertion is rejected; her insertion, and her paragraph's mark, stay
// hers.
void TestEditor::tecleoEnInsercionAjena()
{
    ScopedDialogs dialogos;
    // Ana's first insertion ends before its paragraph's \par, while the second encloses its \par,
    // so there the paragraph mark is inserted text as well.
    const QByteArray original
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\revtbl{Unknown;}{Ana;}}\\revisions"
          "\\pard\\f0\\fs24 Honorarios {\\revised\\revauth1\\revdttm1 de Ana}\\par"
          "\\pard\\f0\\fs24{\\revised\\revauth1\\revdttm1 Cl\\'e1usula nueva\\par}\\pard\\f0\\fs24 Cierre\\par}";
    frmEditorRTF* editor = abrirDocumento(dialogos.service(), QStringLiteral("revisado.rtf"), original);
    QVERIFY(editor);
    QTextEdit* texto = documento(editor);
    const QTextBlock primero = texto->document()->begin();
    // A block's length counts its paragraph separator, so one less is the end of the text:
    // "Honorarios de Ana" has 17 characters and length 18, and the caret goes to 17, right against
    // Ana's insertion.
    seleccionar(texto, primero.position() + primero.length() - 1, 0);
    QTest::keyClicks(texto, QStringLiteral(" y firma"));
    // Tracked changes are not shown as they are: the editor asks first, and is told to save over it.
    dialogos->expectMessage(platform::ui::Button::No, QStringLiteral("no muestra tal como son"));
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("revisado.rtf");
    const auto leido = leerRtf(ruta);
    QCOMPARE(leido->begin().text(), QStringLiteral("Honorarios de Ana y firma"));
    QVERIFY(!insertado(formatoDe(*leido, QStringLiteral("firma"))));
    QVERIFY(insertado(formatoDe(*leido, QStringLiteral("de Ana"))));
    // A block's own character format stands for its paragraph mark, which no word search can
    // reach.
    QVERIFY(insertado(leido->findBlockByNumber(1).charFormat()));
    QVERIFY(editor->close());
}

// Deleting one paragraph of a bookmark that spans two shrinks the bookmark to the other: a reference
// to it prints what remains.
void TestEditor::borrarParteDeMarcador()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDocumento(
        dialogos.service(), QStringLiteral("marcador.rtf"),
        rtfCon("{\\*\\bkmkstart plazo}Seis meses.\\par\\pard Desde la firma.{\\*\\bkmkend plazo}\\par"
               "\\pard Plazo: {\\field{\\*\\fldinst REF plazo}{\\fldrslt Seis meses.Desde la firma.}}"));
    QVERIFY(editor);
    QTextEdit* texto = documento(editor);
    const QTextBlock primero = texto->document()->begin();
    // The full length takes in the separator, so the paragraph goes entirely and the next one
    // moves up, instead of an empty paragraph being left. The bookmark's start was in the deleted
    // text and its end was not.
    seleccionar(texto, primero.position(), primero.length());
    QTest::keyClick(texto, Qt::Key_Delete);
    item(editor, "mnuArchivoGuardar")->trigger();

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("marcador.rtf");
    const QByteArray guardado = leerFichero(ruta);
    // Start and end must each be written once: a lost start would leave the end unpaired, and a
    // repeated one would define the name twice.
    QCOMPARE(guardado.count("\\bkmkstart plazo"), 1);
    QCOMPARE(guardado.count("\\bkmkend plazo"), 1);
    QCOMPARE(textoDelMarcador(*leerRtf(ruta), QStringLiteral("plazo")), QStringLiteral("Desde la firma."));
    QVERIFY(editor->close());
}

// A paragraph of a style that states bold and italic itself, whose text after \plain states neither,
// shows plain as office suites print it; typed into and saved, it stays plain.
void TestEditor::estiloDeParrafoComoSeImprime()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDocumento(
        dialogos.service(), QStringLiteral("estilos.rtf"),
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
        "{\\s1\\b\\sbasedon0 Clausula;}{\\s2\\i\\sbasedon1 Clausula Sub;}{\\s3\\b\\i\\sbasedon2 Clausula Sub Sub;}}"
        "\\pard\\plain\\s3\\f0\\fs24 Primera cl\\'e1usula\\par}");
    QVERIFY(editor);
    QTextEdit* texto = documento(editor);
    // Checked before any typing, so that a wrong reading of the style shows up apart from a wrong
    // save.
    QCOMPARE(formatoDe(*texto->document(), QStringLiteral("Primera")).fontWeight(), QFont::Normal);
    const QTextBlock primero = texto->document()->begin();
    seleccionar(texto, primero.position() + primero.length() - 1, 0);
    QTest::keyClicks(texto, QStringLiteral(" firmada"));
    item(editor, "mnuArchivoGuardar")->trigger();

    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("estilos.rtf");
    const auto leido = leerRtf(ruta);
    // "Primera" was in the file and "firmada" was typed, so both the kept format and the one the
    // new text takes on are covered.
    for (const QString& palabra : {QStringLiteral("Primera"), QStringLiteral("firmada")}) {
        const QTextCharFormat formato = formatoDe(*leido, palabra);
        QVERIFY2(formato.fontWeight() == QFont::Normal && !formato.fontItalic(), qPrintable(palabra));
    }
    const QByteArray guardado = leerFichero(ruta);
    // Cut from the first \pard on, because the style sheet before it may rightly state bold and
    // italic. The search is by prefix, so any control word beginning with b or i in the body fails
    // the check, not just \b and \i.
    const QByteArray parrafo = guardado.mid(guardado.indexOf("\\pard"));
    QVERIFY2(!parrafo.contains("\\b") && !parrafo.contains("\\i"), guardado.constData());
    QVERIFY(editor->close());
}
