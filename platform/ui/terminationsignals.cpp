/*
 * Turns termination signals into one Qt signal by way of a pipe. The handler writes the signal's
 * number, the notifier wakes readRequests in the event loop, and that emits the first number read.
 * The file-wide descriptor links the handler to the watching object: it is set before the handlers
 * go in and cleared after they are taken out.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform::ui {

namespace {

// The pipe's write end, the only thing a signal handler may reach; -1 while no object watches.
volatile sig_atomic_t requestDescriptor = -1;

extern "C" void onTerminationSignal(int number)
{
    // write() may change errno, and the interrupted code may be about to read its own.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe holds requests enough already.
    [[maybe_unused]] const ssize_t written = ::write(requestDescriptor, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // A second object keeps its descriptors at -1, so its destructor leaves the first one's pipe
    // alone.
    if (requestDescriptor >= 0) {
        qWarning("Ya hay otro objeto que atiende las señales de fin del programa.");
        return;
    }
    int ends[2] = {-1, -1};
    // Non-blocking at both ends: the handler does not wait on a full pipe, and the loop in
    // readRequests stops once it is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("No se pueden atender las señales de fin del programa: %s", std::strerror(errno));
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    requestDescriptor = m_writeEnd;
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readRequests);
    for (std::size_t i = 0; i < m_signals.size(); ++i) {
        struct sigaction current = {};
        if (::sigaction(m_signals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        m_installed[i] = ::sigaction(m_signals[i], &action, &m_previous[i]) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < m_signals.size(); ++i) {
        if (m_installed[i])
            ::sigaction(m_signals[i], &m_previous[i], nullptr);
    }
    if (m_writeEnd < 0)
        return;
    requestDescriptor = -1;
    delete m_notifier;
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void TerminationSignals::readRequests()
{
    unsigned char byte = 0;
    int first = 0;
    // Drains the pipe, or the notifier would fire again: 15 then 2 waiting gives one request, 15.
    while (::read(m_readEnd, &byte, 1) == 1) {
        if (first == 0)
            first = byte;
    }
    if (first == 0 || m_requested)
        return;
    m_requested = true;
    emit endRequested(first);
}

} // namespace platform::ui
