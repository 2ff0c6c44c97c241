#include "tests/platform/ui/tst_ui.h"

using namespace uitests;

// Each expect call queues one answer, and the calls further down must come in the same order, as
// each takes the answer at the front.
void TestUi::scriptedServiceAnswersInOrderAndRecords()
{
    ScriptedDialogService script;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("impreso.pdf"));
    // The second argument is a piece of text that the question has to contain; "guardar" is found
    // in "¿Desea guardar los cambios antes de salir?".
    script.expectMessage(Button::Yes, QStringLiteral("guardar"));
    script.expectFolder(QStringLiteral("/datos"), QStringLiteral("base de datos"));
    script.expectOpenFile(QStringLiteral("/datos/copia.mee"));
    script.expectSaveFile(QStringLiteral("/datos/nueva.mee"));
    script.expectPageSetup(true);
    // The file given here is set on the caller's printer together with the PDF format, as the
    // checks after print() show, so a test can print without a dialog.
    script.expectPrint(true, pdf);
    script.expectFont(QFont(QStringLiteral("Arial"), 12));
    script.expectOpenDocument(DocumentNotFound, QStringLiteral("Incompatibilidades"));
    script.expectMessage(Button::Ok);

    const Message question {QStringLiteral("¿Desea guardar los cambios antes de salir?"), QStringLiteral("Pregunta"),
                            Buttons::YesNoCancel, Icon::Question, Button::Yes};
    QCOMPARE(script.message(nullptr, question), Button::Yes);
    QCOMPARE(script.chooseFolder(nullptr, QStringLiteral("Seleccione la base de datos"), {}), QStringLiteral("/datos"));
    QCOMPARE(script.openFileName(nullptr, {}, {}, {}), QStringLiteral("/datos/copia.mee"));
    QCOMPARE(script.saveFileName(nullptr, {}, {}, {}), QStringLiteral("/datos/nueva.mee"));
    QPrinter printer;
    QVERIFY(script.pageSetup(nullptr, &printer));
    QCOMPARE(script.print(nullptr, &printer, {}), PrintChoice::Printer);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), pdf);
    const auto font = script.chooseFont(nullptr, QFont());
    QVERIFY(font);
    QCOMPARE(*font, QFont(QStringLiteral("Arial"), 12));
    QCOMPARE(script.openDocument(nullptr, QStringLiteral("/p/Documentos/Incompatibilidades.pdf")), DocumentNotFound);
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("Hecho"), QStringLiteral("Información")}), Button::Ok);

    QVERIFY(script.verifyAllConsumed());
    // Just the two message boxes are recorded here; the pickers, the print and the opened document
    // don't count.
    QCOMPARE(script.shown().size(), 2);
    const Message& shown = script.shown().front();
    QCOMPARE(shown.text, question.text);
    QCOMPARE(shown.title, question.title);
    QCOMPARE(shown.buttons, Buttons::YesNoCancel);
    QCOMPARE(shown.icon, Icon::Question);
    QCOMPARE(shown.defaultButton, Button::Yes);
    QCOMPARE(script.openedDocuments(), QStringList {QStringLiteral("/p/Documentos/Incompatibilidades.pdf")});
    QCOMPARE(script.printedFiles(), QStringList {pdf});
}

// The neutral answer is the one that does least: Cancel where the box has it, otherwise No, Abort
// or the single Ok.
void TestUi::unexpectedMessageGetsNeutralAnswer_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Button>("neutral");

    QTest::newRow("Ok") << Buttons::Ok << Button::Ok;
    QTest::newRow("Ok, Cancel") << Buttons::OkCancel << Button::Cancel;
    QTest::newRow("Yes, No") << Buttons::YesNo << Button::No;
    QTest::newRow("Yes, No, Cancel") << Buttons::YesNoCancel << Button::Cancel;
    QTest::newRow("Retry, Cancel") << Buttons::RetryCancel << Button::Cancel;
    QTest::newRow("Abort, Retry, Ignore") << Buttons::AbortRetryIgnore << Button::Abort;
}

void TestUi::unexpectedMessageGetsNeutralAnswer()
{
    QFETCH(Buttons, buttons);
    QFETCH(Button, neutral);

    ScriptedDialogService script;
    // Has to be registered before the call, because the warning comes out during it. The test also
    // fails if the warning doesn't come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unexpected message box: \"¿Borrar\\?\"")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Borrar?"), QStringLiteral("Pregunta"), buttons}),
             neutral);
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.unexpected().size(), 1);
    // The unexpected box is reported a second time by verifyAllConsumed, which then returns false
    // although no answer was left in the queue.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unexpected message box")));
    QVERIFY(!script.verifyAllConsumed());
}

void TestUi::unexpectedPickersGetNothing()
{
    ScriptedDialogService script;
    // One registration covers one warning, so the count must equal the number of calls below,
    // seven, as must the size of unexpected() at the end.
    for (int i = 0; i < 7; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unexpected ")));
    QPrinter printer;
    QCOMPARE(script.chooseFolder(nullptr, QStringLiteral("Carpeta"), {}), QString());
    QCOMPARE(script.openFileName(nullptr, QStringLiteral("Abrir"), {}, {}), QString());
    QCOMPARE(script.saveFileName(nullptr, QStringLiteral("Guardar"), {}, {}), QString());
    QVERIFY(!script.pageSetup(nullptr, &printer));
    QCOMPARE(script.print(nullptr, &printer, {}), PrintChoice::Cancelled);
    QVERIFY(!script.chooseFont(nullptr, QFont()));
    // Unlike the pickers, which answer as if cancelled, a document that wasn't expected is
    // reported as opened.
    QCOMPARE(script.openDocument(nullptr, QStringLiteral("/p/a.pdf")), DocumentOpened);
    QCOMPARE(script.unexpected().size(), 7);
    QVERIFY(script.printedFiles().isEmpty());
}

void TestUi::scriptMismatchesAreReported()
{
    ScriptedDialogService script;
    script.expectFolder(QStringLiteral("/datos"));
    script.expectMessage(Button::Yes, QStringLiteral("guardar"));
    script.expectMessage(Button::Yes);
    // Left in the queue on purpose, to be the one answer that is never used.
    script.expectMessage(Button::Ok);

    // A message box where the script waits for a folder: neutral answer, the folder stays queued.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("next answer is for a folder picker")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Salir?"), {}, Buttons::YesNo}), Button::No);
    // The folder answer is still at the front after the message box, so the picker gets it as
    // planned.
    QCOMPARE(script.chooseFolder(nullptr, {}, {}), QStringLiteral("/datos"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not contain \"guardar\"")));
    // A wrong text is reported, but the queued answer is given and used up all the same.
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Borrar?"), {}, Buttons::YesNo}), Button::Yes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Answer Yes is not a button")));
    // The queued Yes comes back even though the box has just an Ok button; the mismatch is
    // reported, not corrected.
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("Hecho"), {}, Buttons::Ok}), Button::Yes);

    const QStringList problems = script.problems();
    // Three mismatches, namely the wrong kind of dialog, the wrong text and the missing button,
    // plus the one answer left over.
    QCOMPARE(problems.size(), 4);
    QVERIFY2(problems.last().contains(QStringLiteral("never used")), qPrintable(problems.last()));
    QCOMPARE(script.pending(), 1);
}

void TestUi::scopedDialogsRoutesShorthandAndRestores()
{
    // The address is kept so that the last line can tell that the very same service is back, not
    // merely one of the same type.
    DialogService* const before = &dialogs();
    {
        ScopedDialogs scoped;
        QCOMPARE(&dialogs(), &scoped.service());
        scoped->expectMessage(Button::No, QStringLiteral("salir"));
        // The free function takes no service and no parent: it has to reach the scoped service
        // through dialogs().
        QCOMPARE(message(QStringLiteral("¿Desea salir del programa?"), Buttons::YesNo, Icon::Question,
                         QStringLiteral("Pregunta"), Button::No),
                 Button::No);
        QCOMPARE(scoped->shown().size(), 1);
        QCOMPARE(scoped->shown().front().title, QStringLiteral("Pregunta"));
        QCOMPARE(scoped->shown().front().buttons, Buttons::YesNo);
        QCOMPARE(scoped->shown().front().icon, Icon::Question);
        QCOMPARE(scoped->shown().front().defaultButton, Button::No);
        // Checked while the scope is still open; an answer left when it closes would fail the
        // test.
        QVERIFY(scoped->verifyAllConsumed());
    }
    QCOMPARE(&dialogs(), before);
}

void TestUi::scopedDialogsFailsTestWithAnswersLeft()
{
    ScopedDialogs scoped;
    scoped->expectMessage(Button::Ok);
    // Applies to the next check made, which is the one in the destructor of scoped as the function
    // ends. It therefore has to be the last statement, and a check placed after it would take the
    // expected failure instead.
    QEXPECT_FAIL("", "an answer left unused fails the test when its dialogs go out of scope", Continue);
}

void TestUi::defaultServiceIsQtDialogs()
{
    // Installing null hands back the service that was in place and makes dialogs() fall back to
    // Qt's. The test owns the old one until it moves it back, so that later tests find it again.
    auto previous = installDialogService(nullptr);
    QVERIFY(dynamic_cast<QtDialogService*>(&dialogs()));
    installDialogService(std::move(previous));
}

void TestUi::qtPrintDialogProposesFile_data()
{
    QTest::addColumn<QString>("earlierFile");
    QTest::addColumn<QString>("shown");

    QTest::newRow("first print: the proposal") << QString() << "/exportaciones/Impreso A1.pdf";
    QTest::newRow("the file of an earlier print stays") << "/otros/anterior.pdf"
                                                        << "/otros/anterior.pdf";
}

// Qt's dialog would propose "print.pdf" in the working folder (the program's): the box of its print to
// a file holds the program's proposal instead, and the print job carries the document's name.
void TestUi::qtPrintDialogProposesFile()
{
    QFETCH(QString, earlierFile);
    QFETCH(QString, shown);

    QPrinter printer;
    // Set before the dialog is built on the printer, so that it meets a printer with a file name
    // already chosen.
    if (!earlierFile.isEmpty())
        printer.setOutputFileName(earlierFile);
    QPrintDialog dialog(&printer);
    proposeOutputFile(dialog, QStringLiteral("/exportaciones/Impreso A1.pdf"));
    // Finds the file box of Qt's own print dialog by its object name. If a Qt release renamed that
    // box, this check would fail before any text was compared.
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(box);
    QCOMPARE(box->text(), shown);
    if (earlierFile.isEmpty()) {
        // The document name is the proposed file's name without its folder and its ".pdf".
        QCOMPARE(printer.docName(), QStringLiteral("Impreso A1"));
        // A long path shows its folder first.
        QCOMPARE(box->cursorPosition(), 0);
    }
}

void TestUi::proposedPdfFileNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");

    QTest::newRow("title in the folder") << "/exportaciones"
                                         << "Listado de clientes"
                                         << "/exportaciones/Listado de clientes.pdf";
    // With an empty folder no slash is put in front, which would have turned the name into a path
    // at the root.
    QTest::newRow("no folder: the bare name") << ""
                                              << "Contrato"
                                              << "Contrato.pdf";
    // The colon and the slash each become a dash and the blank after the colon stays. A slash left
    // in the title would have named a subfolder.
    QTest::newRow("characters no file name holds") << "/e"
                                                   << "A2: 2024/000123"
                                                   << "/e/A2- 2024-000123.pdf";
    QTest::newRow("a line break") << "/e"
                                  << "Uno\nDos"
                                  << "/e/Uno-Dos.pdf";
    // A title of blanks counts as none, and "Informe" takes its place.
    QTest::newRow("no title") << "/e"
                              << "  "
                              << "/e/Informe.pdf";
}

void TestUi::proposedPdfFileNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);
    QFETCH(QString, file);

    QCOMPARE(proposedPdfFile(folder, title), file);
}

// The button texts are listed in sorted order and not as they stand in the box, because Qt
// arranges buttons by the platform's style.
void TestUi::qtMessageBox_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("click"); // empty: press Escape
    QTest::addColumn<Button>("result");

    QTest::newRow("Ok") << Buttons::Ok << Button::None << QStringList {"Aceptar"} << "Aceptar"
                        << "Aceptar" << Button::Ok;
    QTest::newRow("Ok and Cancel, Cancel by default")
        << Buttons::OkCancel << Button::Cancel << QStringList {"Aceptar", "Cancelar"} << "Cancelar"
        << "Aceptar" << Button::Ok;
    QTest::newRow("Yes and No, No by default") << Buttons::YesNo << Button::No << QStringList {"No", "Sí"} << "No"
                                               << "Sí" << Button::Yes;
    // Button::None leaves the choice of default to the service, which takes the first button of
    // the set, here Yes.
    QTest::newRow("Yes, No and Cancel, the first by default")
        << Buttons::YesNoCancel << Button::None << QStringList {"Cancelar", "No", "Sí"} << "Sí"
        << "Cancelar" << Button::Cancel;
    QTest::newRow("Retry and Cancel") << Buttons::RetryCancel << Button::None << QStringList {"Cancelar", "Reintentar"}
                                      << "Reintentar"
                                      << "Cancelar" << Button::Cancel;
    QTest::newRow("Abort, Retry and Ignore")
        << Buttons::AbortRetryIgnore << Button::None << QStringList {"Anular", "Omitir", "Reintentar"} << "Anular"
        << "Omitir" << Button::Ignore;
    // Escape gives No although Yes is the default button, so the key can't confirm by accident.
    QTest::newRow("Escape on Yes and No answers No")
        << Buttons::YesNo << Button::Yes << QStringList {"No", "Sí"} << "Sí"
        << "" << Button::No;
    // With a single button Escape has nothing else to answer, so it counts as Ok.
    QTest::newRow("Escape on Ok answers Ok") << Buttons::Ok << Button::None << QStringList {"Aceptar"} << "Aceptar"
                                             << "" << Button::Ok;
}

void TestUi::qtMessageBox()
{
    QFETCH(Buttons, buttons);
    QFETCH(Button, defaultButton);
    QFETCH(QStringList, texts);
    QFETCH(QString, defaultText);
    QFETCH(QString, click);
    QFETCH(Button, result);

    QStringList shownTexts;
    QString shownDefault;
    QString shownTitle;
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Queued before message() is called, because that call blocks in the box's own event loop and
    // the timer fires inside it. The locals captured by reference are still alive then, as this
    // function is waiting for the answer.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownTitle = box->windowTitle();
        shownText = box->text();
        shownIcon = box->icon();
        QPushButton* toClick = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shownTexts.append(button->text());
            if (button->text() == click)
                toClick = qobject_cast<QPushButton*>(button);
        }
        // defaultButton() can be null, and an empty text then shows up as a plain mismatch.
        shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Either way the box closes, which lets message() return. Rows with an empty click text
        // find no button of that name and so press Escape.
        if (toClick)
            toClick->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });

    QtDialogService service;
    const Button answer = service.message(nullptr,
                                          Message {QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"),
                                                   QStringLiteral("Aviso"), buttons, Icon::Exclamation, defaultButton});

    // Brings the texts into the order in which the rows list them.
    shownTexts.sort();
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownDefault, defaultText);
    QCOMPARE(shownTitle, QStringLiteral("Aviso"));
    QCOMPARE(shownText, QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"));
    // Icon::Exclamation is shown as Qt's warning icon.
    QCOMPARE(shownIcon, QMessageBox::Warning);
    QCOMPARE(answer, result);
}

void TestUi::qtOpenDocument_data()
{
    QTest::addColumn<QString>("defaultEntry");
    QTest::addColumn<QString>("execLine");
    QTest::addColumn<bool>("documentExists");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("viewerArguments");

    // VIEWER stands for the stand-in viewer's path, DOC for the document's.
    QTest::newRow("default program gets the path")
        << "visor.desktop"
        << "VIEWER %f" << true << DocumentOpened << QStringList {QStringLiteral("DOC")};
    // %U is replaced by the document's file URL, and %i adds no argument, as the entry written by
    // the test names no icon. The fixed option is passed on in its place.
    QTest::newRow("url code and fixed options") << "visor.desktop"
                                                << "VIEWER --nueva %U %i" << true << DocumentOpened
                                                << QStringList {QStringLiteral("--nueva"), QStringLiteral("URL")};
    QTest::newRow("no field code appends the path")
        << "visor.desktop"
        << "VIEWER" << true << DocumentOpened << QStringList {QStringLiteral("DOC")};
    QTest::newRow("no program for the type") << ""
                                             << "VIEWER %f" << true << DocumentNoProgram << QStringList();
    // The desktop names an entry, but just visor.desktop is written to disk, so the result is the
    // same as with no default at all.
    QTest::newRow("named entry not installed") << "otro.desktop"
                                               << "VIEWER %f" << true << DocumentNoProgram << QStringList();
    // Here an entry is found and its command can't be started, which has a result of its own,
    // apart from the missing program.
    QTest::newRow("program does not start")
        << "visor.desktop"
        << "/nonexistent/visor %f" << true << DocumentProgramFailed << QStringList();
    QTest::newRow("missing document") << "visor.desktop"
                                      << "VIEWER %f" << false << DocumentNotFound << QStringList();
}

void TestUi::qtOpenDocument()
{
    QFETCH(QString, defaultEntry);
    QFETCH(QString, execLine);
    QFETCH(bool, documentExists);
    QFETCH(int, result);
    QFETCH(QStringList, viewerArguments);

    // A stand-in desktop: "xdg-mime" first on PATH names the default entry, and the entry's
    // program writes the arguments it was started with into a file.
    QTemporaryDir desktop;
    const QString bin = desktop.filePath(QStringLiteral("bin"));
    const QString applications = desktop.filePath(QStringLiteral("share/applications"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(applications));
    const QString opened = desktop.filePath(QStringLiteral("abierto.txt"));
    const QString viewer = desktop.filePath(QStringLiteral("visor"));
    // Writes a shell script and gives its owner the right to run it. It returns false if the file
    // can't be opened or its rights can't be set, which the callers check with QVERIFY.
    const auto writeScript = [](const QString& path, const QString& body) {
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(QByteArrayLiteral("#!/bin/sh\n") + body.toUtf8());
        script.close();
        return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    QVERIFY(writeScript(
        bin + QStringLiteral("/xdg-mime"),
        QStringLiteral("[ \"$1 $2\" = \"query default\" ] && [ -n '%1' ] && echo '%1'\nexit 0\n").arg(defaultEntry)));
    // Puts one argument on each line. The text goes to a ".tmp" file that is then renamed, so the
    // waiting test can't see the file before it is complete.
    QVERIFY(writeScript(viewer, QStringLiteral("printf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(opened)));
    QFile entry(applications + QStringLiteral("/visor.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The second group has an Exec line of its own; a reader that ignored the groups could start
    // "otro" instead of the viewer.
    entry.write(
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Visor\nExec=%1\n\n[Desktop Action nueva]\nExec=otro\n")
            .arg(QString(execLine).replace(QStringLiteral("VIEWER"), viewer))
            .toUtf8());
    entry.close();

    // The blanks in the name show whether the path arrives as one argument or is split into
    // several.
    const QString document = desktop.filePath(QStringLiteral("Incompatibilidades de obra.pdf"));
    if (documentExists) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    // The environment belongs to the whole process, so the old values are kept for the tests that
    // follow.
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("PATH", bin.toLocal8Bit() + ':' + oldPath);
    qputenv("XDG_DATA_HOME", desktop.filePath(QStringLiteral("share")).toLocal8Bit());
    // The folder "nada" is not created, which keeps the applications installed on the machine out
    // of the search.
    qputenv("XDG_DATA_DIRS", desktop.filePath(QStringLiteral("nada")).toLocal8Bit());
    if (result == DocumentProgramFailed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openDocument: .*did not start")));
    QtDialogService service;
    const int answer = service.openDocument(nullptr, document);
    // Restored before the first comparison, because a failing QCOMPARE returns from the function
    // at once.
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_HOME", oldDataHome);
    qputenv("XDG_DATA_DIRS", oldDataDirs);

    QCOMPARE(answer, result);
    // Rows without expected arguments are those in which no viewer may run, so its file must not
    // be there.
    if (viewerArguments.isEmpty()) {
        QVERIFY(!QFile::exists(opened));
        return;
    }
    // The placeholders are filled in now because the temporary folder's path wasn't known when the
    // rows were written.
    viewerArguments.replaceInStrings(QStringLiteral("DOC"), document);
    viewerArguments.replaceInStrings(QStringLiteral("URL"), QUrl::fromLocalFile(document).toString());
    // The viewer is a process of its own and may still be running when openDocument has returned,
    // so its file is waited for.
    QTRY_VERIFY(QFile::exists(opened));
    QFile written(opened);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The output ends with a line break, and skipping empty parts drops the piece behind it.
    QCOMPARE(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), viewerArguments);
}

void TestUi::spanishStockTexts()
{
    QVERIFY(installSpanishQtTranslation(*QCoreApplication::instance()));
    // The catalogues are found as children of the application. The guard removes them on each way
    // out, a failed check included, so that the tests after this one don't run with Spanish texts.
    const auto removeCatalogue = qScopeGuard([] {
        const auto catalogues = QCoreApplication::instance()->findChildren<QTranslator*>();
        for (QTranslator* catalogue : catalogues) {
            QCoreApplication::removeTranslator(catalogue);
            catalogue->deleteLater();
        }
    });

    QLineEdit box;
    box.setText(QStringLiteral("texto"));
    // The caller owns the menu that Qt creates here, hence the smart pointer.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    const auto actions = menu->actions();
    for (const QAction* action : actions) {
        // Qt puts the shortcut behind a tab in the same text, so just the part before the tab is
        // compared.
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QCOMPARE(entries, SpanishContextMenu);

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), SpanishCancel);

    QFileDialog picker(nullptr, QStringLiteral("Seleccione"));
    // The label looked up next exists in Qt's own dialog and not in the desktop's native one.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = picker.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), SpanishLookIn);
}

// The second column is the LC_ALL value that the program has to report as the user's own,
// "(unset)" where the environment had none.
void TestUi::spanishWhateverTheLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("userLcAll");
    QTest::newRow("the machine's default C.UTF-8") << QStringList {QStringLiteral("LANG=C.UTF-8")} << u"(unset)"_s;
    QTest::newRow("Spanish already") << QStringList {QStringLiteral("LANG=es_ES.UTF-8")} << u"(unset)"_s;
    QTest::newRow("English dates and messages")
        << QStringList {QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_TIME=en_GB.UTF-8"),
                        QStringLiteral("LC_MESSAGES=en_US.UTF-8")}
        << u"(unset)"_s;
    QTest::newRow("LC_ALL over everything, kept for the user")
        << QStringList {QStringLiteral("LANG=es_ES.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8")} << u"C.UTF-8"_s;
}

// Starts this same test program as a child, since the locale is settled as a process starts and
// can't be tried in several forms within this one.
void TestUi::spanishWhateverTheLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, userLcAll);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    const QStringList names = variables.keys();
    // Clears the locale variables of the machine running the tests, so that the row alone decides
    // what the child sees. The names were copied beforehand, so removing entries doesn't disturb
    // the loop.
    for (const QString& name : names) {
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(u"LC_"_s))
            variables.remove(name);
    }
    for (const QString& variable : std::as_const(environment))
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(variables);
    // This argument makes main call reportSpanishStart instead of running the tests; without it
    // the child would start the whole suite again.
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SpanishStartArgument)});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 0);

    // The child prints one line for each of these, and the order counts, as the lists are compared
    // whole. The first six are the same for each row; the last carries the row's LC_ALL.
    const QStringList expected {u"system=es_ES"_s,       u"default=es_ES"_s, u"date=14/12/26 9:05"_s,
                                u"size=4,50 KiB"_s,      u"type=Carpeta"_s,  u"lookIn="_s + SpanishLookIn,
                                u"LC_ALL="_s + userLcAll};
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);
}

// The three helper modes are told apart by the exact number of arguments and the first word, and
// they return before a QApplication is made here. Any other command line, QtTest's own options
// included, goes to the test run.
int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], HoldLockArgument) == 0)
        return holdSingleInstance(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], SendArgument) == 0)
        return sendToInstance(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], SpanishStartArgument) == 0)
        return reportSpanishStart(argc, argv);
    QApplication app(argc, argv);
    TestUi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
