/*
 * Drives the date box, the key filter, the action trigger helper and the temporary program folder
 * through small data-driven tests. Each slot ending in _data declares columns and rows, and Qt
 * Test then runs the slot of the same base name once per row, fetching the columns by name and
 * type. Widgets are built afresh for every row and are never shown, since key events are delivered
 * straight to them. The filter is tested twice: as a plain function on character codes, then
 * installed on a line edit, where the resulting text is what counts.
 */
#include "tests/platform/ui/tst_ui.h"

using namespace uitests;

void TestUi::maskedDateEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("blank");

    QTest::newRow("untouched") << ""
                               << "__/__/____" << true;
    // Only digits are typed; the separators come from the mask, so eight keys fill ten positions.
    QTest::newRow("whole date") << "12032004"
                                << "12/03/2004" << false;
    // One digit is enough to make the box count as not blank, even though the date is incomplete.
    QTest::newRow("half-typed date") << "1"
                                     << "1_/__/____" << false;
    // The letters and the space are dropped without using up a position, so 0 and 1 land next to
    // each other in the day.
    QTest::newRow("letters and blanks do not enter") << "a 0b1"
                                                     << "01/__/____" << false;
}

void TestUi::maskedDateEdit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, blank);

    MaskedDateEdit edit;
    // Keys go in one at a time, so the mask judges each character separately, which setting the
    // text at once would not exercise.
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.displayText(), shown);
    QCOMPARE(edit.maskedText(), shown);
    QCOMPARE(edit.isBlank(), blank);

    // A stored date loads into the box; an empty one leaves it untouched.
    edit.setText(QStringLiteral("05/06/2007"));
    QCOMPARE(edit.maskedText(), QStringLiteral("05/06/2007"));
    edit.setText(QString());
    QCOMPARE(edit.maskedText(), MaskedDateEdit::Blank);
    QVERIFY(edit.isBlank());
}

void TestUi::keyCodeFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<KeyFilter::Options>("options");
    QTest::addColumn<bool>("kept");

    const KeyFilter::Options all = KeyFilter::Letters | KeyFilter::Minus | KeyFilter::DecimalComma;
    // Backspace and the digits must pass with an empty option set; options only add further
    // characters.
    QTest::newRow("backspace, no options") << 8 << KeyFilter::Options() << true;
    QTest::newRow("backspace, every option") << 8 << all << true;
    QTest::newRow("digit 0") << int('0') << KeyFilter::Options() << true;
    QTest::newRow("digit 9") << int('9') << KeyFilter::Options() << true;
    QTest::newRow("letter in a number box") << int('a') << (KeyFilter::Minus | KeyFilter::DecimalComma) << false;
    QTest::newRow("capital letter with letters") << int('Z') << KeyFilter::Options(KeyFilter::Letters) << true;
    QTest::newRow("small letter with letters") << int('a') << KeyFilter::Options(KeyFilter::Letters) << true;
    // Even with every option on, letters means unaccented ones: the Latin-1 codes of ñ, Ñ and á
    // are refused.
    QTest::newRow("small n tilde with letters") << 0xF1 << all << false;
    QTest::newRow("capital N tilde with letters") << 0xD1 << all << false;
    QTest::newRow("a acute with letters") << 0xE1 << all << false;
    QTest::newRow("blank with letters") << int(' ') << all << false;
    QTest::newRow("minus without negatives") << int('-') << KeyFilter::Options(KeyFilter::DecimalComma) << false;
    QTest::newRow("minus with negatives") << int('-') << KeyFilter::Options(KeyFilter::Minus) << true;
    QTest::newRow("comma without decimals") << int(',') << KeyFilter::Options(KeyFilter::Minus) << false;
    QTest::newRow("comma with decimals") << int(',') << KeyFilter::Options(KeyFilter::DecimalComma) << true;
    QTest::newRow("full stop with decimals") << int('.') << all << false;
    QTest::newRow("Enter") << 13 << all << false;
    QTest::newRow("Escape") << 27 << all << false;
    // Control shortcuts arrive as codes 1 to 26 by letter position: V is the 22nd letter, C the
    // 3rd and X the 24th.
    QTest::newRow("paste shortcut") << 22 << all << false;
    QTest::newRow("copy shortcut") << 3 << all << false;
    QTest::newRow("cut shortcut") << 24 << all << false;
}

void TestUi::keyCodeFilter()
{
    QFETCH(int, code);
    QFETCH(KeyFilter::Options, options);
    QFETCH(bool, kept);

    // A kept key comes back unchanged and a refused one becomes 0, so '5' gives 53 while Enter
    // gives 0.
    QCOMPARE(KeyFilter::filterKeyCode(code, options), kept ? code : 0);
}

void TestUi::keyFilterOnLineEdit_data()
{
    QTest::addColumn<KeyFilter::Options>("options");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    // An empty option set still lets digits through, which makes it the plain number box.
    const KeyFilter::Options digits;
    const KeyFilter::Options letters(KeyFilter::Letters);
    const Qt::KeyboardModifiers none;
    QTest::newRow("digit typed") << digits << "1" << 1 << int(Qt::Key_5) << none << "5"
                                 << "15";
    QTest::newRow("letter refused in a number box") << digits << "1" << 1 << int(Qt::Key_A) << none << "a"
                                                    << "1";
    QTest::newRow("letter typed in a code box") << letters << "1" << 1 << int(Qt::Key_A) << none << "a"
                                                << "1a";
    QTest::newRow("capital letter typed in a code box")
        << letters << "" << 0 << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "B"
        << "B";
    QTest::newRow("n tilde refused in a code box") << letters << "" << 0 << int(Qt::Key_Ntilde) << none << "ñ"
                                                   << "";
    QTest::newRow("blank refused in a code box") << letters << "" << 0 << int(Qt::Key_Space) << none << " "
                                                 << "";
    QTest::newRow("minus typed in a signed box")
        << KeyFilter::Options(KeyFilter::Minus) << "1" << 1 << int(Qt::Key_Minus) << none << "-"
        << "1-";
    QTest::newRow("minus refused in an unsigned box") << digits << "1" << 1 << int(Qt::Key_Minus) << none << "-"
                                                      << "1";
    QTest::newRow("comma typed in an amount box")
        << KeyFilter::Options(KeyFilter::DecimalComma) << "1" << 1 << int(Qt::Key_Comma) << none << ","
        << "1,";
    QTest::newRow("full stop refused in an amount box")
        << KeyFilter::Options(KeyFilter::DecimalComma) << "1" << 1 << int(Qt::Key_Period) << none << "."
        << "1";
    QTest::newRow("backspace deletes") << digits << "12" << 2 << int(Qt::Key_Backspace) << none << "\b"
                                       << "1";
    // With the cursor at 0, Delete removes the character to its right, turning "12" into "2".
    QTest::newRow("delete key still deletes") << digits << "12" << 0 << int(Qt::Key_Delete) << none << "\x7f"
                                              << "2";
    QTest::newRow("paste shortcut refused")
        << digits << "" << 0 << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16"
        << "";
    // The cursor column has no effect in the control-key rows, because the test leaves the whole
    // text selected for them.
    QTest::newRow("cut shortcut refused")
        << digits << "12" << 0 << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << "x"
        << "12";
}

void TestUi::keyFilterOnLineEdit()
{
    QFETCH(KeyFilter::Options, options);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);

    QApplication::clipboard()->setText(QStringLiteral("123"));
    // Confirms that the clipboard really holds text; with an empty one the paste row would pass
    // even if the paste got through.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123"));
    QLineEdit edit;
    KeyFilter::install(&edit, options);
    edit.setText(before);
    edit.selectAll(); // a cut would take the whole text
    // Moving the cursor also clears the selection. Without this, typing 5 into "1" would replace
    // it and give "5" instead of "15".
    if (!modifiers.testFlag(Qt::ControlModifier))
        edit.setCursorPosition(cursor);

    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(edit.text(), after);
}

void TestUi::triggerAction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("triggered");

    QTest::newRow("enabled action") << "mnu_Proyectos" << true << true;
    QTest::newRow("disabled action") << "mnu_Proyectos" << false << false;
    // The action stays enabled here, so the unmatched name is the only reason for the expected
    // failure.
    QTest::newRow("no action of that name") << "mnu_Otro" << true << false;
}

void TestUi::triggerAction()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, triggered);

    QWidget window;
    // The window owns the action, which both deletes it and makes it reachable from the window by
    // object name.
    auto* action = new QAction(QStringLiteral("Proyectos"), &window);
    action->setObjectName(QStringLiteral("mnu_Proyectos"));
    action->setEnabled(enabled);
    QSignalSpy spy(action, &QAction::triggered);

    // Must be registered before the call. It also makes the warning compulsory: Qt Test fails the
    // row if no matching message arrives.
    if (!triggered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("disabled|no action named")));
    QCOMPARE(testsupport::triggerAction(&window, name), triggered);
    // Counts the signal as well as the return value, so a refusal that still fired the action, or
    // a double trigger, would be caught.
    QCOMPARE(spy.size(), triggered ? 1 : 0);
}

void TestUi::temporaryProgramFolder()
{
    const QByteArray ini("[BD]\r\nruta=/datos/\r\n");
    QString root;
    {
        const testsupport::TemporaryProgramFolder folder(ini);
        QVERIFY(folder.isValid());
        // Copied out so that the path is still known after the folder object is destroyed at the
        // end of the block.
        root = folder.path();
        QVERIFY(root.endsWith(u'/'));
        for (const char* sub : {"Logs", "Excel", "Contratos", "Documentos"})
            QVERIFY2(QDir(folder.filePath(QString::fromLatin1(sub))).exists(), sub);
        QCOMPARE(folder.iniPath(), root + QStringLiteral("inicio.ini"));
        QFile file(folder.iniPath());
        // Opened without the Text flag, so the \r\n line ends are compared byte for byte on every
        // platform.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ini);
    }
    // Leaving the block destroyed the folder object, which must take the directory with it.
    QVERIFY(!QDir(root).exists());
    // The unnamed folder lives until the end of the full expression, so the check runs while it
    // still exists: without ini content, no ini file is written.
    QVERIFY(!QFile::exists(testsupport::TemporaryProgramFolder().iniPath()));
}
