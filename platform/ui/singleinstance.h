#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace platform::ui {

// Tells whether another copy of a program is already running for the same user: the first copy
// holds a lock file named after the program and the user until it ends. A lock left behind by a
// copy that crashed is recognised as stale and taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object holds the lock, i.e. no other copy is running; does not wait.
    bool tryLock();
    // Where the lock file lives.
    QString lockFilePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Hands a short text (a file to open, say) from a second copy of a program to the copy already
// running for the same user. The running copy listens on a local socket named after the program
// and the user, in the user's own runtime folder and open to that user only; each text arrives
// through received() once the sender has been told that it was taken.
class InstanceMessenger : public QObject
{
    Q_OBJECT

public:
    explicit InstanceMessenger(const QString& name, QObject* parent = nullptr);
    ~InstanceMessenger() override;

    // The running copy: starts listening. Only the copy holding the SingleInstance lock may call
    // it, since it takes over a socket that a crashed copy left behind. False when it cannot listen.
    bool listen();
    // A second copy: true once the running copy has confirmed that it took text, false when no
    // copy listens or none answers within timeout.
    bool send(const QString& text, std::chrono::milliseconds timeout) const;
    // The socket's path.
    QString serverName() const { return m_serverName; }

signals:
    void received(const QString& text);

private:
    void accept();
    // One line from a second copy: a message is taken and answered, anything else drops the connection.
    void readMessage(QLocalSocket* socket);

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

} // namespace platform::ui
