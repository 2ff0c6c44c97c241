#pragma once

#include <QString>

#include <memory>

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

} // namespace platform::ui
