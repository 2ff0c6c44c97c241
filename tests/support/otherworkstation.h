#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Another process holding a database file, as another workstation would: the lock-holder program
// (holder) takes the lock of mode ("read", "write" or "exclusive") on file and keeps it for as
// long as this object lives.
class OtherWorkstation
{
public:
    OtherWorkstation(const QString& holder, const QString& mode, const QString& file);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace testsupport
