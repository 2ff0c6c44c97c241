/*
 * Drives the editor's find and replace dialogs as a user would, then compares the caret, the
 * selection and the text of the document with what the search should have left. Each test sets up
 * the scripted dialogs before opening the editor, and queues the answer to a message box before
 * the click or key that brings the box up. A new word starts with "Busca" or "Cambia", and
 * "Siguiente" carries on from the last match. The *_data() functions give the rows that the tests
 * of the same name fetch, while the other tests follow one sequence in which each search depends
 * on where the one before left the caret.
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
using namespace ayudasEditor;

void TestEditor::buscar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("buscado");
    QTest::addColumn<bool>("coincidir");
    // Each search (the first with "&Buscar", the others with "&Siguiente"): where the match starts,
    // or -1 for the not-found message.
    QTest::addColumn<QList<int>>("inicios");

    // The second match shares a letter with the first: after the match at 0, the search has to
    // resume before 3, the end of that match, or the "aba" at 2 would be missed.
    QTest::newRow("overlapping matches") << "ababa"
                                         << "aba" << false << QList<int>({0, 2, -1});
    // The match is one letter long, so a search that resumed at its start would find 1 again
    // instead of going on to 3.
    QTest::newRow("a single letter moves on") << "banana"
                                              << "a" << false << QList<int>({1, 3, 5, -1});
    QTest::newRow("case ignored") << "Obra OBRA obra"
                                  << "obra" << false << QList<int>({0, 5, 10, -1});
    QTest::newRow("case matched") << "Obra OBRA obra"
                                  << "obra" << true << QList<int>({10, -1});
    // "É" has to equal "é" as "L" equals "l". The list ends without -1, so this row stops at the
    // second match and expects no message.
    QTest::newRow("accented letters ignoring case") << "Él y él"
                                                    << "ÉL" << false << QList<int>({0, 5});
    QTest::newRow("not found") << "abc"
                               << "x" << false << QList<int>({-1});
    // The last -1 is a further "&Siguiente" after a failed one: it has to fail again, not start
    // over and find the "x" at 0.
    QTest::newRow("never wraps to the start") << "xax"
                                              << "x" << false << QList<int>({0, 2, -1, -1});
    // A paragraph break takes one position: "uno" fills 0 to 2, the break is 3, "dos" 4 to 6, the
    // next break 7, and so the second "uno" starts at 8.
    QTest::newRow("across paragraphs") << "uno\ndos\nuno"
                                       << "uno" << false << QList<int>({0, 8, -1});
}

// Runs one row of buscar_data(): a click for each entry of inicios, checking after each match the
// selection and which of the two buttons can be pressed next.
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
    // With nothing typed there is nothing to look for, so both buttons start disabled. Typing the
    // word enables "Busca".
    QVERIFY(!busca->isEnabled());
    QVERIFY(!siguiente->isEnabled());
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), buscado);
    control<QCheckBox>(dialogo, "chk_Coincidir")->setChecked(coincidir);
    QVERIFY(busca->isEnabled());

    for (qsizetype vez = 0; vez < inicios.size(); ++vez) {
        const int inicio = inicios.at(vez);
        // The answer is queued before the click, because the box comes up while the click is being
        // handled.
        if (inicio < 0)
            dialogos->expectMessage(Button::Ok, NoEncontrado);
        QTest::mouseClick(vez == 0 ? busca : siguiente, Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
        // A failed search is judged by its message alone; the selection and the buttons are
        // checked only after a match.
        if (inicio < 0)
            continue;
        const QTextCursor cursor = documento(editor)->textCursor();
        QCOMPARE(cursor.selectionStart(), inicio);
        QCOMPARE(cursor.selectionEnd() - cursor.selectionStart(), buscado.size());
        // A match swaps the buttons, which is why the loop clicks "Busca" the first time and
        // "Siguiente" from then on.
        QVERIFY(siguiente->isEnabled());
        QVERIFY(!busca->isEnabled());
    }
    // The editor's hidden box holds the text searched.
    QCOMPARE(editor->findChild<QWidget*>(QStringLiteral("Text1"))->property("plainText").toString(), texto);
}

// A new word is looked for from the caret, but unlike "&Siguiente" it may also be found before it.
// In "uno dos uno tres" the words start at 0, 4, 8 and 12.
void TestEditor::palabraNuevaDesdeElCursor()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("uno dos uno tres"));
    QWidget* dialogo = dialogoBusqueda(editor, false);
    QVERIFY(dialogo);
    auto* palabra = control<QLineEdit>(dialogo, "Text1");
    auto* busca = control<QPushButton>(dialogo, "Busca");
    // The field is cleared first because keyClicks() adds to the text already there. Changing the
    // word also enables "Busca" again after the match before.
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
    // Position 5 lies inside "dos", between the two "uno": the one at 8 is ahead of the caret and
    // has to win over the one at 0.
    cursor.setPosition(5);
    documento(editor)->setTextCursor(cursor);
    QCOMPARE(buscarPalabra(QStringLiteral("uno")), 8);
    QVERIFY(dialogos->verifyAllConsumed());
}
// The document is changed after the dialog has opened, so the search has to read the text as it
// stands at the click, not as it was when the dialog was shown.
void TestEditor::buscarTextoEditado()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("primero"));
    QWidget* dialogo = dialogoBusqueda(editor, false);
    // The caret goes to the end so that the typed text follows "primero". Its seven letters and
    // the space put "segundo" at 8.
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
    // The match is at 8 again: the shorter word is looked for from the start of the selection.
    // From its end, 15, nothing would be ahead.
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
    // A "No" still moves the search on: the "uno" at 0 stays, and the next question is about the
    // one at 8.
    QTest::newRow("No leaves a match") << "uno dos uno"
                                       << "uno"
                                       << "1" << QList<bool>({false, true}) << "uno dos 1";
    // The first change leaves "xyabcde", with the next match at 2. Resuming at 5, where the old
    // match ended, would miss it.
    QTest::newRow("the next search starts after a shorter replacement") << "abcdeabcde"
                                                                        << "abcde"
                                                                        << "xy" << QList<bool>({true, true}) << "xyxy";
    // After the first change the text is "aa b a". The search has to resume at 2, past the whole
    // replacement; from 1 it would take the second letter just inserted as a match.
    QTest::newRow("a replacement holding the search text is not searched again")
        << "a b a"
        << "a"
        << "aa" << QList<bool>({true, true}) << "aa b aa";
    // The replacement goes in as typed: "Casa" becomes "hogar", without taking over the capital of
    // the match.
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

    // The loop makes one click more than there are answers. With two answers, the first two clicks
    // bring the question and the third brings the not-found message.
    for (qsizetype vez = 0; vez <= respuestas.size(); ++vez) {
        if (vez < respuestas.size())
            dialogos->expectMessage(respuestas.at(vez) ? Button::Yes : Button::No, PreguntaCambio);
        else
            dialogos->expectMessage(Button::Ok, NoEncontrado);
        // "Cambia" starts the replacing; after that, "Siguiente" in this dialog looks for the next
        // match and asks about it too.
        QTest::mouseClick(control<QPushButton>(dialogo, vez == 0 ? "Cambia" : "Siguiente"), Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(documento(editor)->toPlainText(), resultado);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Pregunta"));
}

// A replacement for a match of mixed formatting takes the format of the match's first letter,
// throughout its length.
void TestEditor::reemplazoTomaFormatoDelPrincipio()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    texto->setPlainText(QStringLiteral("ab"));
    seleccionar(texto, 0, 1);
    // Only the "a" is made bold, so "ab" starts bold and ends plain.
    texto->setFontWeight(QFont::Bold);
    QWidget* dialogo = dialogoBusqueda(editor, true);
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text1"), QStringLiteral("ab"));
    QTest::keyClicks(control<QLineEdit>(dialogo, "Text2"), QStringLiteral("xyz"));
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    QTest::mouseClick(control<QPushButton>(dialogo, "Cambia"), Qt::LeftButton);
    QCOMPARE(texto->toPlainText(), QStringLiteral("xyz"));
    QTextCursor cursor(texto->document());
    // charFormat() tells the format of the character before the caret, so position 3 reads the
    // "z", the letter furthest from the bold one.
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
    // Return in the search field acts as "Busca", and leaves the typed word as it was.
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(documento(editor)->textCursor().selectionStart(), 4);
    QCOMPARE(text1->text(), QStringLiteral("dos"));

    QWidget* reemplazar = dialogoBusqueda(editor, true);
    auto* buscado = control<QLineEdit>(reemplazar, "Text1");
    auto* reemplazo = control<QLineEdit>(reemplazar, "Text2");
    QTest::keyClicks(buscado, QStringLiteral("uno"));
    // In the replace dialog, Return in the first field only moves on to the second: no question is
    // queued here, as nothing is to be replaced yet.
    QTest::keyClick(buscado, Qt::Key_Return);
    QCOMPARE(reemplazar->focusWidget(), reemplazo);
    QTest::keyClicks(reemplazo, QStringLiteral("1"));
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    // Key_Enter is the keypad's key, Key_Return the main one. The caret is still on "dos" at 4
    // from the earlier search, so "uno" at 0 is found behind it, being a new word.
    QTest::keyClick(reemplazo, Qt::Key_Enter);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("1 dos"));
}

void TestEditor::cerrarEditorCierraDialogos()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    // A QPointer turns null when its widget is destroyed, so the test can tell a dialog that is
    // gone from one merely hidden.
    QPointer<QWidget> buscar = dialogoBusqueda(editor, false);
    QPointer<QWidget> reemplazar = dialogoBusqueda(editor, true);
    QVERIFY(buscar && reemplazar);
    // Nothing was typed, so the editor closes without a question. The dialogs may be deleted
    // later, from the event loop, hence the wait that follows.
    QVERIFY(editor->close());
    QTRY_VERIFY(!buscar && !reemplazar);

    // A later editor's dialog starts afresh.
    editor = abrirEditor();
    QPointer<QWidget> nuevo = dialogoBusqueda(editor, false);
    QCOMPARE(control<QLineEdit>(nuevo, "Text1")->text(), QString());
    control<QPushButton>(nuevo, "Cancelar")->click();
    QTRY_VERIFY(!nuevo);
}
// Searching and replacing go through table cells as through plain paragraphs, in document order,
// and a replacement stays inside its cell.
void TestEditor::buscarYReemplazarEnCeldas()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    QTextEdit* texto = documento(editor);
    QVERIFY(platform::rtf::read(TablaHonorarios, texto->document()));

    QWidget* buscar = dialogoBusqueda(editor, false);
    QTest::keyClicks(control<QLineEdit>(buscar, "Text1"), QStringLiteral("importe"));
    QTest::mouseClick(control<QPushButton>(buscar, "Busca"), Qt::LeftButton);
    // The word was typed in lower case with "chk_Coincidir" left alone; the selected text keeps
    // the capital it has in the document.
    QCOMPARE(texto->textCursor().selectedText(), QStringLiteral("Importe"));
    QVERIFY(texto->textCursor().currentTable());
    QTest::mouseClick(control<QPushButton>(buscar, "Siguiente"), Qt::LeftButton);
    QCOMPARE(texto->textCursor().selectedText(), QStringLiteral("Importe"));
    QVERIFY(!texto->textCursor().currentTable()); // the paragraph after the table
    dialogos->expectMessage(Button::Ok, NoEncontrado);
    QTest::mouseClick(control<QPushButton>(buscar, "Siguiente"), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    buscar->close();

    // The last search left the caret after the table. Going back to the start makes the replacing
    // run over the whole document.
    texto->moveCursor(QTextCursor::Start);
    QWidget* reemplazar = dialogoBusqueda(editor, true);
    QTest::keyClicks(control<QLineEdit>(reemplazar, "Text1"), QStringLiteral("Proyecto"));
    QTest::keyClicks(control<QLineEdit>(reemplazar, "Text2"), QStringLiteral("Visado"));
    // Both answers are queued at once and used in order: "Cambia" takes the question, "Siguiente"
    // the not-found message, as "Proyecto" has no further match.
    dialogos->expectMessage(Button::Yes, PreguntaCambio);
    dialogos->expectMessage(Button::Ok, NoEncontrado);
    QTest::mouseClick(control<QPushButton>(reemplazar, "Cambia"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(reemplazar, "Siguiente"), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // value(0) gives a null pointer when the document has no child frame, and the cast keeps it
    // null, so a lost table fails the next check instead of crashing.
    const auto* tabla = qobject_cast<QTextTable*>(texto->document()->rootFrame()->childFrames().value(0));
    QVERIFY(tabla);
    // Rows and columns count from 0: this is the first cell of the second row, whose first
    // paragraph has to hold the new word and nothing else.
    QCOMPARE(tabla->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("Visado"));
}
