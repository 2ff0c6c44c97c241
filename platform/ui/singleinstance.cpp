#include "platform/ui/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace platform::ui {

namespace {

// Names go into a file name: anything but plain letters, digits, dots, dashes and underscores becomes "_".
QString safeName(const QString& text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return QString(text).replace(unsafe, QStringLiteral("_"));
}

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QDir::home().dirName();
    return user;
}

// The per-user runtime folder where the desktop has one; the temporary folder (shared by all
// users, hence the user in the name) otherwise.
QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// The file of name's lock or socket: one per program and user.
QString instancePath(const QString& name, const QString& suffix)
{
    return lockFolder() + u'/' + safeName(name) + u'-' + safeName(userName()) + suffix;
}

// A message is one line: the text in UTF-8, base64-encoded so that any text fits on it. The
// running copy answers with one line once it holds the text.
const QByteArray Taken = QByteArrayLiteral("1");
// File paths are short; a longer line is no message of ours.
constexpr qint64 MaxMessageBytes = 64 * 1024;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_lock(std::make_unique<QLockFile>(instancePath(name, QStringLiteral(".lock"))))
{ }

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString SingleInstance::lockFilePath() const
{
    return m_lock->fileName();
}

InstanceMessenger::InstanceMessenger(const QString& name, QObject* parent)
    : QObject(parent)
    , m_serverName(instancePath(name, QStringLiteral(".socket")))
{ }

InstanceMessenger::~InstanceMessenger() = default;

bool InstanceMessenger::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The caller holds the lock, so a socket already there was left by a copy that crashed.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceMessenger::accept);
    return true;
}

void InstanceMessenger::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    }
}

void InstanceMessenger::readMessage(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxMessageBytes)
            socket->abort();
        return;
    }
    const auto decoded = QByteArray::fromBase64Encoding(socket->readLine(MaxMessageBytes).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        socket->abort();
        return;
    }
    const QString text = QString::fromUtf8(*decoded);
    socket->write(Taken + '\n');
    socket->flush();
    // The sender is told first: whatever the receiver then does (a question, say) does not keep the
    // other copy waiting.
    QMetaObject::invokeMethod(
        this, [this, text] { emit received(text); }, Qt::QueuedConnection);
}

bool InstanceMessenger::send(const QString& text, std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return false;
    socket.write(text.toUtf8().toBase64() + '\n');
    socket.flush();
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    return socket.readLine().trimmed() == Taken;
}

} // namespace platform::ui
