#include "tests/platform/ui/tst_ui.h"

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
