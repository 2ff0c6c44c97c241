#include "tests/platform/ui/tst_ui.h"

#include <csignal>

using namespace uitests;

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

void TestUi::terminationSignalsReachTheEventLoop_data()
{
    QTest::addColumn<int>("number");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A request to end reaches the event loop once, however often it comes; a signal the process was
// started with ignored stays ignored; at the end the handlers in force before are back.
void TestUi::terminationSignalsReachTheEventLoop()
{
    QFETCH(int, number);
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    struct sigaction before = {};
    QCOMPARE(::sigaction(number, &ignored, &before), 0);
    const auto restore = qScopeGuard([&] { ::sigaction(number, &before, nullptr); });
    const int other = number == SIGTERM ? SIGHUP : SIGTERM;
    // Caught whatever this test's runner does with it.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction otherBefore = {};
    QCOMPARE(::sigaction(other, &byDefault, &otherBefore), 0);
    const auto restoreOther = qScopeGuard([&] { ::sigaction(other, &otherBefore, nullptr); });
    {
        platform::ui::TerminationSignals watcher;
        QVERIFY(watcher.isWatching());
        QSignalSpy requested(&watcher, &platform::ui::TerminationSignals::endRequested);
        // Ignored when it came: still ignored, and nothing reaches the loop.
        QCOMPARE(::raise(number), 0);
        QTest::qWait(50);
        QCOMPARE(requested.size(), 0);

        QCOMPARE(::raise(other), 0);
        QCOMPARE(::raise(other), 0);
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toInt(), other);
        QCOMPARE(::raise(other), 0);
        QTest::qWait(50);
        QCOMPARE(requested.size(), 1);
    }
    struct sigaction otherAfter = {};
    QCOMPARE(::sigaction(other, nullptr, &otherAfter), 0);
    QVERIFY(otherAfter.sa_handler == SIG_DFL);
}
