/*
 * Runs a helper process and counts it as ready only if its first output line is "locked".
 */
#include "otherworkstation.h"

namespace testsupport {

OtherWorkstation::OtherWorkstation(const QString& holder, const QString& mode, const QString& file)
{
    m_process.start(holder, {mode, file});
    m_ready
        = m_process.waitForStarted() && m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "locked";
}

OtherWorkstation::~OtherWorkstation()
{
    // Closes the child's standard input and gives it ten seconds to end by itself before killing
    // it.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

} // namespace testsupport
