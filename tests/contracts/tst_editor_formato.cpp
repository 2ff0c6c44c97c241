/*
 * Drives the open contract editor through its menu items, tool buttons, keys and combo boxes, and
 * checks the text document that results. The tests call abrirEditor for a window, work on the
 * QTextEdit inside it and read formats back from its cursor or blocks. Where a command brings up a
 * scripted dialog or question, the answer is queued in ScopedDialogs before the command is
 * triggered. The line indicator is compared with fixed texts in short documents and, in a long
 * one, with the separate count made by lineaMostrada.
 */
#include "contracts/archivosEditor.h"
#include "contracts/frmEditorRTF.h"
#include "contracts/integracion.h"
#include "platform/rtf/rtf.h"
#include "shell/frmMenu.h"
#include "tests/contracts/ayudasContratos.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractTextDocumentLayout>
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
#include <QTextLayout>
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

// Bullets switched on and off again must leave the paragraph as it was: one indented by one step
// beforehand has to come back to indent 1, neither 0 nor 2, once its list is gone.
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

// The font box may offer each family only once, and without the "[Foundry]" suffix Qt adds to a
// name when several foundries supply it.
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
        // QFontInfo tells the font really matched, not the one asked for, so Arial has to resolve
        // to a Liberation face on the machine running the test.
        QVERIFY2(QFontInfo(QFont(familia)).family().startsWith(QStringLiteral("Liberation")), nombre);
    }
    // A document in Arial shows its font's name in the box.
    QCOMPARE(fuentes->currentText(), QStringLiteral("Arial"));
}
// The indicator counts lines as displayed, from 1, so wrapping matters: three short paragraphs
// give 3 / 3 at the end, one long paragraph gives several lines in a narrow window, and the same
// text gives 1 / 1 with wrapping off.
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
    // Forty times "palabra " makes 320 characters in one paragraph, too wide for a line at 300
    // pixels. The exact count depends on the font, so only a total of 1 is ruled out.
    editor->resize(300, 400);
    texto->moveCursor(QTextCursor::End);
    const QString envuelta = linea(editor);
    QVERIFY2(!envuelta.endsWith(QStringLiteral("/ 1")), qPrintable(envuelta));
    item(editor, "subajuste")->trigger();
    QVERIFY(!item(editor, "subajuste")->isChecked());
    // The cursor already stands at the end, so it goes to the start first to make the second call
    // a real move.
    texto->moveCursor(QTextCursor::Start);
    texto->moveCursor(QTextCursor::End);
    QCOMPARE(linea(editor), QStringLiteral(" Línea: 1 / 1"));
}

namespace {

// " Línea: x / y" as the window's document shows it once laid out whole, counted on a copy laid
// out at the same width so that the window's own layout goes on as it would.
QString lineaMostrada(const QTextEdit* texto)
{
    const std::unique_ptr<QTextDocument> copia(texto->document()->clone());
    copia->setPageSize(texto->document()->pageSize());
    // Asking for the size makes Qt finish laying out the copy; without it, blocks not yet reached
    // would report no lines.
    copia->documentLayout()->documentSize();
    const int posicion = texto->textCursor().selectionStart();
    int total = 0;
    int actual = 0;
    for (QTextBlock bloque = copia->begin(); bloque.isValid(); bloque = bloque.next()) {
        const int lineas = std::max(bloque.layout()->lineCount(), 1);
        if (bloque.contains(posicion)) {
            // Both the position asked for and the line number returned are relative to the block,
            // so the lines of the earlier blocks are added. With blocks of 1, 3 and 1 lines and
            // the cursor on the second line of the middle one, actual is 1 + 1 = 2 and the result
            // reads 3 / 5.
            const QTextLine linea = bloque.layout()->lineForTextPosition(posicion - bloque.position());
            actual = total + (linea.isValid() ? linea.lineNumber() : 0);
        }
        total += lineas;
    }
    return QStringLiteral(" Línea: %1 / %2").arg(actual + 1).arg(total);
}

} // namespace

// Follows the indicator through opening, moving, typing and deleting. It is compared with
// lineaMostrada and not with fixed numbers, since where the text wraps depends on the fonts at
// hand.
void TestEditor::indicadorLineaDocumentoLargo()
{
    // Far longer than the window lays out at once: the count follows the layout to the end.
    QByteArray cuerpo;
    // Every third paragraph is long enough to wrap, and a table of one row and two cells follows
    // the 300th, so the count has to cope with wrapped lines and with the blocks inside cells.
    for (int i = 1; i <= 600; ++i) {
        cuerpo += "Cl\\'e1usula " + QByteArray::number(i) + ".";
        if (i % 3 == 0)
            cuerpo += " El promotor encarga al arquitecto la redacci\\'f3n del proyecto b\\'e1sico y de ejecuci\\'f3n "
                      "de la obra descrita, con los honorarios y plazos que se indican en este contrato.";
        cuerpo += "\\par ";
        if (i == 300)
            cuerpo += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Concepto\\cell Importe\\cell\\row\\pard ";
    }
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("largo.rtf");
    QVERIFY(escribirFichero(ruta, rtfCon(cuerpo)));
    frmEditorRTF* editor = abrirEditor();
    editor->resize(500, 400);
    QTextEdit* texto = documento(editor);
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QCOMPARE(texto->textCursor().position(), 0);
    // The layout of a long document goes on in the background, so the indicator gets time to reach
    // the final total. The later checks compare at once: each move or edit must already show.
    QTRY_COMPARE(linea(editor), lineaMostrada(texto));
    QVERIFY2(linea(editor).startsWith(QStringLiteral(" Línea: 1 / ")), qPrintable(linea(editor)));

    // Moving: into the second line of a wrapped paragraph halfway down, and to the end.
    const QTextBlock envuelto = texto->document()->findBlockByNumber(299);
    // Block numbers count from 0, so 299 is paragraph 300, a multiple of 3 and therefore a long
    // one; the table comes after it and does not shift the number. Without a second line,
    // lineAt(1) below would have nothing to return.
    QVERIFY(envuelto.layout()->lineCount() > 1);
    // textStart() counts from the start of the block, so the block's position is added. The extra
    // 2 keeps the cursor off the wrapping point, which borders on both lines.
    seleccionar(texto, envuelto.position() + envuelto.layout()->lineAt(1).textStart() + 2, 0);
    QCOMPARE(linea(editor), lineaMostrada(texto));
    texto->moveCursor(QTextCursor::End);
    QCOMPARE(linea(editor), lineaMostrada(texto));

    // Typing: a new paragraph at the end, a paragraph split halfway down, and words that wrap.
    QTest::keyClick(texto, Qt::Key_Return);
    QTest::keyClicks(texto, QStringLiteral("Firmado"));
    QCOMPARE(linea(editor), lineaMostrada(texto));
    seleccionar(texto, envuelto.position() + 5, 0);
    QTest::keyClick(texto, Qt::Key_Return);
    QCOMPARE(linea(editor), lineaMostrada(texto));
    QTest::keyClicks(texto, QStringLiteral(" palabras que alargan el parrafo hasta otra linea mas"));
    QCOMPARE(linea(editor), lineaMostrada(texto));

    // Deleting: a selection across paragraphs and the table, and a paragraph joined to the one before.
    seleccionar(texto, envuelto.position() - 40, 400);
    QTest::keyClick(texto, Qt::Key_Delete);
    QCOMPARE(linea(editor), lineaMostrada(texto));
    texto->moveCursor(QTextCursor::End);
    texto->moveCursor(QTextCursor::StartOfBlock);
    QTest::keyClick(texto, Qt::Key_Backspace);
    QCOMPARE(linea(editor), lineaMostrada(texto));
}

// A command given from its menu item or its tool button must show the same state in both. The
// numbers are places in the main tool bar, counted from 1 with separators: 14 is bold, 15
// underlined, 16 italic, 18 bullets, 21 centred and 22 right.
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
    // The alignments exclude one another: choosing centred has to release the button for right.
    QVERIFY(!boton(editor, 22)->isChecked());
    QVERIFY(boton(editor, 21)->isChecked());
}

// Keys go to the document widget, but Qt resolves shortcuts only in the active window, hence the
// wait for activation and the focus set before any key is sent.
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
    // F5 writes at the cursor, here after "abcdef". The hour may have one or two digits, so
    // 9:05:00 and 14:05:00 both match, and the anchors at both ends rule out anything else being
    // added.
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
    // Emitting the signal by hand stands for opening the menu, which is when the commands are
    // enabled or disabled to suit the selection. With nothing selected, neither copying nor
    // cutting is offered.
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
    // The clipboard takes ownership of the object, so it is not deleted here. Its HTML form is
    // bold and its plain form is not, so bold text after pasting would show that the HTML was
    // taken.
    QGuiApplication::clipboard()->setMimeData(datos);
    texto->moveCursor(QTextCursor::End);
    // Opening the menu enables "&Pegar" now that the clipboard holds text.
    control<QMenu>(editor, "mnuEdicion")->aboutToShow();
    QVERIFY(boton(editor, 11)->isEnabled());
    item(editor, "mnuEdicionPegar")->trigger();
    QCOMPARE(texto->toPlainText(), QStringLiteral("\ndosrico"));
    // A cursor at the end reports the format of the character before it, the last one pasted.
    QTextCursor cursor(texto->document());
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));

    item(editor, "subDeshacer")->trigger();
    QCOMPARE(texto->toPlainText(), QStringLiteral("\ndos"));
}

// RTF gives sizes in half points, so \fs26 is 13 points and \fs28 is 14. "trece" takes positions 0
// to 4 and "catorce" 5 to 11; the size box lists 14 but not 13, so selecting inside "trece" leaves
// it without an entry.
void TestEditor::combosSiguenSeleccion()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tamanos.rtf");
    QVERIFY(escribirFichero(ruta, rtfCon("{\\fs26 trece}{\\fs28 catorce}")));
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
    // Positions 2 to 9 cross from one word into the other. The selection just before set the box
    // to 14, so a box left alone can be told from one cleared to -1.
    seleccionar(texto, 2, 8);
    QCOMPARE(tamano->currentText(), QStringLiteral("14"));

    // Choosing an entry sets the selection's size.
    tamano->setCurrentIndex(tamano->findText(QStringLiteral("20")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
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

// The two ways into the font dialog apply different amounts of the answer. From the menu item,
// family, size and weight change but the italic set beforehand stays, though the chosen font is
// upright; from the first button of tlb_1, the italic goes as well.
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

// The colour dialog is not scripted: the trigger returns with it open, and the test finds it by
// name among the editor's children and works it directly.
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
    // The first dialog has to be gone before this trigger, since findChild could otherwise return
    // the old one under the same name.
    color->trigger();
    dialogo = editor->findChild<QColorDialog*>(QStringLiteral("cd1"));
    QCOMPARE(dialogo->currentColor(), QColor(Qt::red));
    // Blue is picked before rejecting, so a colour applied while choosing, and not on acceptance,
    // would show in the check below.
    dialogo->setCurrentColor(Qt::blue);
    dialogo->reject();
    QCOMPARE(texto->textCursor().charFormat().foreground().color(), QColor(Qt::red));
}
