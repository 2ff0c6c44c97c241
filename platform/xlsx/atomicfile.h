#pragma once

#include <QFile>
#include <QString>

namespace platform::xlsx {

// A temporary file beside a target that the libraries write by path; commit() puts it in the
// target's place in one step, and without commit() it is removed, so a failure leaves the
// target as it was.
class AtomicFile
{
public:
    explicit AtomicFile(const QString& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& temporaryPath() const { return m_temporary; }
    void commit();

private:
    QString m_target;
    QString m_temporary;
    bool m_committed = false;
};

} // namespace platform::xlsx
