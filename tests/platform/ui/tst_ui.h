#pragma once

#include "platform/ui/dialogservice.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/printtofile.h"
#include "platform/ui/qtdialogservice.h"
#include "platform/ui/singleinstance.h"
#include "platform/ui/terminationsignals.h"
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
#include <QPrintDialog>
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

namespace uitests {

// The test binary started with this argument holds a SingleInstance lock as a second program would.
constexpr char HoldLockArgument[] = "--hold-single-instance";

inline int holdSingleInstance(int argc, char** argv)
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

inline int sendToInstance(int argc, char** argv)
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

inline int reportSpanishStart(int argc, char** argv)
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

inline QString firstLine(QProcess& process)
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

inline QString uniqueName()
{
    return QStringLiteral("planora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace uitests

Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(KeyFilter::Options)

// The dialog service (scripted and real), single-instance lock, masked date box and key filter.
// TestUi's slots are defined by theme in tst_ui.cpp, tst_ui_input.cpp and tst_ui_instance.cpp.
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

    void qtPrintDialogProposesFile_data();
    void qtPrintDialogProposesFile();
    void proposedPdfFileNames_data();
    void proposedPdfFileNames();
    void qtMessageBox_data();
    void qtMessageBox();
    void qtOpenDocument_data();
    void qtOpenDocument();
    void spanishStockTexts();
    void spanishWhateverTheLocale_data();
    void spanishWhateverTheLocale();

    void singleInstanceInOneProcess();
    void terminationSignalsReachTheEventLoop_data();
    void terminationSignalsReachTheEventLoop();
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
