#include "platform/ui/dialogservice.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/qtdialogservice.h"
#include "platform/ui/singleinstance.h"
#include "platform/ui/translation.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QUuid>

using namespace platform::ui;
using namespace Qt::StringLiterals;
using testsupport::ScopedDialogs;
using testsupport::ScriptedDialogService;

namespace {

// The test binary started with this argument holds a SingleInstance lock as a second program would.
constexpr char HoldLockArgument[] = "--hold-single-instance";

int holdSingleInstance(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    QTextStream out(stdout);
    if (!instance.tryLock()) {
        out << "busy" << Qt::endl;
        return 1;
    }
    out << "locked" << Qt::endl;
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly))
        in.readAll(); // hold the lock until the test closes our input (or kills us)
    return 0;
}

// The test binary started with this argument hands a text to the running copy, as a second start
// of a program does, and says whether it was taken.
constexpr char SendArgument[] = "--send-to-instance";

int sendToInstance(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool taken = InstanceMessenger(QString::fromLocal8Bit(argv[2]))
                           .send(QString::fromLocal8Bit(argv[3]), std::chrono::seconds(30));
    QTextStream(stdout) << (taken ? "taken" : "refused") << Qt::endl;
    return taken ? 0 : 1;
}

// The test binary started with this argument builds its application as the programs do and
// prints what of it speaks Spanish, one "name=value" a line.
constexpr char SpanishStartArgument[] = "--spanish-start";

int reportSpanishStart(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = createSpanishApplication(argc, argv);
    const QTemporaryDir folder;
    QFileDialog picker(nullptr, QStringLiteral("Seleccione"));
    picker.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = picker.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 5));
    QTextStream(stdout) << "system=" << QLocale::system().name() << '\n'
                        << "default=" << QLocale().name() << '\n'
                        << "date=" << QLocale::system().toString(when, QLocale::ShortFormat) << '\n'
                        << "size=" << QLocale::system().formattedDataSize(4608) << '\n'
                        << "type=" << QFileIconProvider().type(QFileInfo(folder.path())) << '\n'
                        << "lookIn=" << (lookIn ? lookIn->text() : QString()) << '\n'
                        << "LC_ALL=" << qEnvironmentVariable("LC_ALL", QStringLiteral("(unset)")) << Qt::endl;
    return 0;
}

QString firstLine(QProcess& process)
{
    while (!process.canReadLine() && process.waitForReadyRead()) { }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// Qt's own Spanish texts, as its catalogue gives them.
const QStringList SpanishContextMenu {QStringLiteral("&Deshacer"),       QStringLiteral("&Rehacer"),
                                      QStringLiteral("Cor&tar"),         QStringLiteral("&Copiar"),
                                      QStringLiteral("&Pegar"),          QStringLiteral("Borrar"),
                                      QStringLiteral("Seleccionar todo")};
const QString SpanishCancel = QStringLiteral("Cancelar");
const QString SpanishLookIn = QStringLiteral("Ver en:");

QString uniqueName()
{
    return QStringLiteral("planora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(KeyFilter::Options)

// The dialog service (scripted and real), single-instance lock, masked date box and key filter.
class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void scriptedServiceAnswersInOrderAndRecords();
    void unexpectedMessageGetsNeutralAnswer_data();
    void unexpectedMessageGetsNeutralAnswer();
    void unexpectedPickersGetNothing();
    void scriptMismatchesAreReported();
    void scopedDialogsRoutesShorthandAndRestores();
    void scopedDialogsFailsTestWithAnswersLeft();
    void defaultServiceIsQtDialogs();

    void qtMessageBox_data();
    void qtMessageBox();
    void qtOpenDocument_data();
    void qtOpenDocument();
    void spanishStockTexts();
    void spanishWhateverTheLocale_data();
    void spanishWhateverTheLocale();

    void singleInstanceInOneProcess();
    void singleInstanceAcrossProcesses();
    void instanceMessengerAcrossProcesses();
    void instanceMessengerRefusals();

    void maskedDateEdit_data();
    void maskedDateEdit();

    void keyCodeFilter_data();
    void keyCodeFilter();
    void keyFilterOnLineEdit_data();
    void keyFilterOnLineEdit();

    void triggerAction_data();
    void triggerAction();
    void temporaryProgramFolder();
};

void TestUi::scriptedServiceAnswersInOrderAndRecords()
{
    ScriptedDialogService script;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("impreso.pdf"));
    script.expectMessage(Button::Yes, QStringLiteral("guardar"));
    script.expectFolder(QStringLiteral("/datos"), QStringLiteral("base de datos"));
    script.expectOpenFile(QStringLiteral("/datos/copia.mee"));
    script.expectSaveFile(QStringLiteral("/datos/nueva.mee"));
    script.expectPageSetup(true);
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
    QVERIFY(script.print(nullptr, &printer));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), pdf);
    const auto font = script.chooseFont(nullptr, QFont());
    QVERIFY(font);
    QCOMPARE(*font, QFont(QStringLiteral("Arial"), 12));
    QCOMPARE(script.openDocument(nullptr, QStringLiteral("/p/Documentos/Incompatibilidades.pdf")), DocumentNotFound);
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("Hecho"), QStringLiteral("Información")}), Button::Ok);

    QVERIFY(script.verifyAllConsumed());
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
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unexpected message box: \"¿Borrar\\?\"")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Borrar?"), QStringLiteral("Pregunta"), buttons}),
             neutral);
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.unexpected().size(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unexpected message box")));
    QVERIFY(!script.verifyAllConsumed());
}

void TestUi::unexpectedPickersGetNothing()
{
    ScriptedDialogService script;
    for (int i = 0; i < 7; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unexpected ")));
    QPrinter printer;
    QCOMPARE(script.chooseFolder(nullptr, QStringLiteral("Carpeta"), {}), QString());
    QCOMPARE(script.openFileName(nullptr, QStringLiteral("Abrir"), {}, {}), QString());
    QCOMPARE(script.saveFileName(nullptr, QStringLiteral("Guardar"), {}, {}), QString());
    QVERIFY(!script.pageSetup(nullptr, &printer));
    QVERIFY(!script.print(nullptr, &printer));
    QVERIFY(!script.chooseFont(nullptr, QFont()));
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
    script.expectMessage(Button::Ok);

    // A message box where the script waits for a folder: neutral answer, the folder stays queued.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("next answer is for a folder picker")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Salir?"), {}, Buttons::YesNo}), Button::No);
    QCOMPARE(script.chooseFolder(nullptr, {}, {}), QStringLiteral("/datos"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not contain \"guardar\"")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("¿Borrar?"), {}, Buttons::YesNo}), Button::Yes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Answer Yes is not a button")));
    QCOMPARE(script.message(nullptr, Message {QStringLiteral("Hecho"), {}, Buttons::Ok}), Button::Yes);

    const QStringList problems = script.problems();
    QCOMPARE(problems.size(), 4);
    QVERIFY2(problems.last().contains(QStringLiteral("never used")), qPrintable(problems.last()));
    QCOMPARE(script.pending(), 1);
}

void TestUi::scopedDialogsRoutesShorthandAndRestores()
{
    DialogService* const before = &dialogs();
    {
        ScopedDialogs scoped;
        QCOMPARE(&dialogs(), &scoped.service());
        scoped->expectMessage(Button::No, QStringLiteral("salir"));
        QCOMPARE(message(QStringLiteral("¿Desea salir del programa?"), Buttons::YesNo, Icon::Question,
                         QStringLiteral("Pregunta"), Button::No),
                 Button::No);
        QCOMPARE(scoped->shown().size(), 1);
        QCOMPARE(scoped->shown().front().title, QStringLiteral("Pregunta"));
        QCOMPARE(scoped->shown().front().buttons, Buttons::YesNo);
        QCOMPARE(scoped->shown().front().icon, Icon::Question);
        QCOMPARE(scoped->shown().front().defaultButton, Button::No);
        QVERIFY(scoped->verifyAllConsumed());
    }
    QCOMPARE(&dialogs(), before);
}

void TestUi::scopedDialogsFailsTestWithAnswersLeft()
{
    ScopedDialogs scoped;
    scoped->expectMessage(Button::Ok);
    QEXPECT_FAIL("", "an answer left unused fails the test when its dialogs go out of scope", Continue);
}

void TestUi::defaultServiceIsQtDialogs()
{
    auto previous = installDialogService(nullptr);
    QVERIFY(dynamic_cast<QtDialogService*>(&dialogs()));
    installDialogService(std::move(previous));
}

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
    QTest::newRow("Yes, No and Cancel, the first by default")
        << Buttons::YesNoCancel << Button::None << QStringList {"Cancelar", "No", "Sí"} << "Sí"
        << "Cancelar" << Button::Cancel;
    QTest::newRow("Retry and Cancel") << Buttons::RetryCancel << Button::None << QStringList {"Cancelar", "Reintentar"}
                                      << "Reintentar"
                                      << "Cancelar" << Button::Cancel;
    QTest::newRow("Abort, Retry and Ignore")
        << Buttons::AbortRetryIgnore << Button::None << QStringList {"Anular", "Omitir", "Reintentar"} << "Anular"
        << "Omitir" << Button::Ignore;
    QTest::newRow("Escape on Yes and No answers No")
        << Buttons::YesNo << Button::Yes << QStringList {"No", "Sí"} << "Sí"
        << "" << Button::No;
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
        shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (toClick)
            toClick->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });

    QtDialogService service;
    const Button answer = service.message(nullptr,
                                          Message {QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"),
                                                   QStringLiteral("Aviso"), buttons, Icon::Exclamation, defaultButton});

    shownTexts.sort();
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownDefault, defaultText);
    QCOMPARE(shownTitle, QStringLiteral("Aviso"));
    QCOMPARE(shownText, QStringLiteral("El año ha de estar comprendido entre 1950 y 2100"));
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
    QTest::newRow("url code and fixed options") << "visor.desktop"
                                                << "VIEWER --nueva %U %i" << true << DocumentOpened
                                                << QStringList {QStringLiteral("--nueva"), QStringLiteral("URL")};
    QTest::newRow("no field code appends the path")
        << "visor.desktop"
        << "VIEWER" << true << DocumentOpened << QStringList {QStringLiteral("DOC")};
    QTest::newRow("no program for the type") << ""
                                             << "VIEWER %f" << true << DocumentNoProgram << QStringList();
    QTest::newRow("named entry not installed") << "otro.desktop"
                                               << "VIEWER %f" << true << DocumentNoProgram << QStringList();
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
    QVERIFY(writeScript(viewer, QStringLiteral("printf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(opened)));
    QFile entry(applications + QStringLiteral("/visor.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Visor\nExec=%1\n\n[Desktop Action nueva]\nExec=otro\n")
            .arg(QString(execLine).replace(QStringLiteral("VIEWER"), viewer))
            .toUtf8());
    entry.close();

    const QString document = desktop.filePath(QStringLiteral("Incompatibilidades de obra.pdf"));
    if (documentExists) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("PATH", bin.toLocal8Bit() + ':' + oldPath);
    qputenv("XDG_DATA_HOME", desktop.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", desktop.filePath(QStringLiteral("nada")).toLocal8Bit());
    if (result == DocumentProgramFailed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openDocument: .*did not start")));
    QtDialogService service;
    const int answer = service.openDocument(nullptr, document);
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_HOME", oldDataHome);
    qputenv("XDG_DATA_DIRS", oldDataDirs);

    QCOMPARE(answer, result);
    if (viewerArguments.isEmpty()) {
        QVERIFY(!QFile::exists(opened));
        return;
    }
    viewerArguments.replaceInStrings(QStringLiteral("DOC"), document);
    viewerArguments.replaceInStrings(QStringLiteral("URL"), QUrl::fromLocalFile(document).toString());
    QTRY_VERIFY(QFile::exists(opened));
    QFile written(opened);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), viewerArguments);
}

void TestUi::spanishStockTexts()
{
    QVERIFY(installSpanishQtTranslation(*QCoreApplication::instance()));
    const auto removeCatalogue = qScopeGuard([] {
        const auto catalogues = QCoreApplication::instance()->findChildren<QTranslator*>();
        for (QTranslator* catalogue : catalogues) {
            QCoreApplication::removeTranslator(catalogue);
            catalogue->deleteLater();
        }
    });

    QLineEdit box;
    box.setText(QStringLiteral("texto"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    const auto actions = menu->actions();
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QCOMPARE(entries, SpanishContextMenu);

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), SpanishCancel);

    QFileDialog picker(nullptr, QStringLiteral("Seleccione"));
    picker.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = picker.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), SpanishLookIn);
}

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

void TestUi::spanishWhateverTheLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, userLcAll);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    const QStringList names = variables.keys();
    for (const QString& name : names) {
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(u"LC_"_s))
            variables.remove(name);
    }
    for (const QString& variable : std::as_const(environment))
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(variables);
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SpanishStartArgument)});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 0);

    const QStringList expected {u"system=es_ES"_s,       u"default=es_ES"_s, u"date=14/12/26 9:05"_s,
                                u"size=4,50 KiB"_s,      u"type=Carpeta"_s,  u"lookIn="_s + SpanishLookIn,
                                u"LC_ALL="_s + userLcAll};
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);
}

void TestUi::singleInstanceInOneProcess()
{
    const QString name = uniqueName();
    auto first = std::make_unique<SingleInstance>(name);
    SingleInstance second(name);
    SingleInstance other(uniqueName());

    QVERIFY(first->tryLock());
    QVERIFY(first->tryLock()); // asking again keeps the lock
    QVERIFY(!second.tryLock());
    QVERIFY(other.tryLock());
    first.reset();
    QVERIFY(second.tryLock());
    QCOMPARE(second.lockFilePath(), SingleInstance(name).lockFilePath());
}

void TestUi::singleInstanceAcrossProcesses()
{
    const QString name = uniqueName();
    const QStringList arguments {QString::fromLatin1(HoldLockArgument), name};

    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(holder.waitForStarted());
    QCOMPARE(firstLine(holder), QStringLiteral("locked"));

    SingleInstance instance(name);
    QVERIFY(!instance.tryLock());

    // A first copy that has been running for an hour still keeps the second one out.
    QFile lock(instance.lockFilePath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    QVERIFY(!instance.tryLock());

    // A copy that crashed leaves its lock file behind; the next start takes it over.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(instance.lockFilePath()));
    QVERIFY(instance.tryLock());

    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(second.waitForFinished());
    QCOMPARE(QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed(), QStringLiteral("busy"));
    QCOMPARE(second.exitCode(), 1);
}

void TestUi::instanceMessengerAcrossProcesses()
{
    const QString name = uniqueName();
    InstanceMessenger running(name);
    // A copy that crashed left its socket file behind: the copy holding the lock takes it over.
    QFile leftOver(running.serverName());
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    QVERIFY(running.listen());
    QStringList received;
    connect(&running, &InstanceMessenger::received, this, [&received](const QString& text) { received << text; });

    const QString document = QStringLiteral("/home/ana/mis documentos/carta año 2026.rtf");
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SendArgument), name, document});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE(received, QStringList {document});
    QTRY_VERIFY(second.state() == QProcess::NotRunning);
    QCOMPARE(QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed(), QStringLiteral("taken"));
    QCOMPARE(second.exitCode(), 0);

    // Only the running copy's own user may connect.
    const QFileDevice::Permissions others
        = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    QCOMPARE(QFileInfo(running.serverName()).permissions() & others, QFileDevice::Permissions());
}

void TestUi::instanceMessengerRefusals()
{
    // No copy running: refused at once.
    const InstanceMessenger nobody(uniqueName());
    QVERIFY(!nobody.send(QStringLiteral("carta.rtf"), std::chrono::seconds(5)));

    // A copy that listens but never answers (hung): refused when the wait is over.
    const QString name = uniqueName();
    const InstanceMessenger sender(name);
    QLocalServer hung;
    QVERIFY(hung.listen(sender.serverName()));
    QVERIFY(!sender.send(QStringLiteral("carta.rtf"), std::chrono::milliseconds(300)));

    // Text that is not a message of ours is dropped, and the channel goes on working.
    hung.close();
    InstanceMessenger running(name);
    QVERIFY(running.listen());
    QStringList received;
    connect(&running, &InstanceMessenger::received, this, [&received](const QString& text) { received << text; });
    QLocalSocket stranger;
    stranger.connectToServer(running.serverName());
    QVERIFY(stranger.waitForConnected());
    stranger.write("no es base64 *\n");
    stranger.flush();
    QTRY_VERIFY(stranger.state() == QLocalSocket::UnconnectedState);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(SendArgument), name, QStringLiteral("carta.rtf")});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE(received, QStringList {QStringLiteral("carta.rtf")});
    QTRY_VERIFY(second.state() == QProcess::NotRunning);
}

void TestUi::maskedDateEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("blank");

    QTest::newRow("untouched") << ""
                               << "__/__/____" << true;
    QTest::newRow("whole date") << "12032004"
                                << "12/03/2004" << false;
    QTest::newRow("half-typed date") << "1"
                                     << "1_/__/____" << false;
    QTest::newRow("letters and blanks do not enter") << "a 0b1"
                                                     << "01/__/____" << false;
}

void TestUi::maskedDateEdit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, blank);

    MaskedDateEdit edit;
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
    QTest::newRow("backspace, no options") << 8 << KeyFilter::Options() << true;
    QTest::newRow("backspace, every option") << 8 << all << true;
    QTest::newRow("digit 0") << int('0') << KeyFilter::Options() << true;
    QTest::newRow("digit 9") << int('9') << KeyFilter::Options() << true;
    QTest::newRow("letter in a number box") << int('a') << (KeyFilter::Minus | KeyFilter::DecimalComma) << false;
    QTest::newRow("capital letter with letters") << int('Z') << KeyFilter::Options(KeyFilter::Letters) << true;
    QTest::newRow("small letter with letters") << int('a') << KeyFilter::Options(KeyFilter::Letters) << true;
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
    QTest::newRow("paste shortcut") << 22 << all << false;
    QTest::newRow("copy shortcut") << 3 << all << false;
    QTest::newRow("cut shortcut") << 24 << all << false;
}

void TestUi::keyCodeFilter()
{
    QFETCH(int, code);
    QFETCH(KeyFilter::Options, options);
    QFETCH(bool, kept);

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
    QTest::newRow("delete key still deletes") << digits << "12" << 0 << int(Qt::Key_Delete) << none << "\x7f"
                                              << "2";
    QTest::newRow("paste shortcut refused")
        << digits << "" << 0 << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16"
        << "";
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
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123"));
    QLineEdit edit;
    KeyFilter::install(&edit, options);
    edit.setText(before);
    edit.selectAll(); // a cut would take the whole text
    if (!modifiers.testFlag(Qt::ControlModifier))
        edit.setCursorPosition(cursor);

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
    QTest::newRow("no action of that name") << "mnu_Otro" << true << false;
}

void TestUi::triggerAction()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, triggered);

    QWidget window;
    auto* action = new QAction(QStringLiteral("Proyectos"), &window);
    action->setObjectName(QStringLiteral("mnu_Proyectos"));
    action->setEnabled(enabled);
    QSignalSpy spy(action, &QAction::triggered);

    if (!triggered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("disabled|no action named")));
    QCOMPARE(testsupport::triggerAction(&window, name), triggered);
    QCOMPARE(spy.size(), triggered ? 1 : 0);
}

void TestUi::temporaryProgramFolder()
{
    const QByteArray ini("[BD]\r\nruta=/datos/\r\n");
    QString root;
    {
        const testsupport::TemporaryProgramFolder folder(ini);
        QVERIFY(folder.isValid());
        root = folder.path();
        QVERIFY(root.endsWith(u'/'));
        for (const char* sub : {"Logs", "Excel", "Contratos", "Documentos"})
            QVERIFY2(QDir(folder.filePath(QString::fromLatin1(sub))).exists(), sub);
        QCOMPARE(folder.iniPath(), root + QStringLiteral("inicio.ini"));
        QFile file(folder.iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ini);
    }
    QVERIFY(!QDir(root).exists());
    QVERIFY(!QFile::exists(testsupport::TemporaryProgramFolder().iniPath()));
}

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

#include "tst_ui.moc"
