#pragma once
// Ends the game on Ctrl+C (SIGINT) and SIGTERM. The signal handler only raises a flag and writes
// one byte into a pipe; the event loop reads it and runs the given function on the window's
// thread, where it is safe to close windows. Work that runs before the event loop (reading the
// levels at start) asks received() and stops. The earlier handlers come back when the object goes.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <signal.h>

namespace skarvel {

class QuitSignals : public QObject {
public:
    // One at a time per process.
    explicit QuitSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isActive() const { return m_notifier != nullptr; }
    // Whether a signal came since the live object was made (false when there is none).
    static bool received();

private:
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

} // namespace skarvel
