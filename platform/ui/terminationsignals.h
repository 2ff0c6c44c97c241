#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

namespace platform::ui {

// The system's requests that the program end (SIGTERM at a logout or a shutdown, SIGINT from its
// terminal, SIGHUP when that terminal goes), turned into a signal of the event loop, so that the
// program ends by its own way out and what lives in main is destroyed as at any end. The handler
// only writes a byte to a pipe of its own; a notifier on the other end reads it in the event loop.
// A signal the program was started with ignored (SIGHUP under nohup) stays ignored. One object at a
// time in a process; the handlers it replaced are put back at its end.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the requests could not be caught (no pipe): they then end the program as before.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    // Emitted once, for the first request, with its signal number.
    void endRequested(int signalNumber);

private:
    void readRequests();

    static constexpr std::array<int, 3> m_signals {SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, 3> m_previous {};
    std::array<bool, 3> m_installed {};
    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_requested = false;
};

} // namespace platform::ui
