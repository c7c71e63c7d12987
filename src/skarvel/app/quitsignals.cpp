/*
 * Carries SIGINT and SIGTERM from a signal handler to the event loop through a process-wide pipe
 * and flag, which are globals because the handler gets no object pointer.
 */
#include "quitsignals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace skarvel {

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t signalReceived = 0;

void onSignal(int)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    signalReceived = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> onSignalRun, QObject *parent)
    : QObject(parent), m_onSignal(std::move(onSignalRun))
{
    // A second object while one lives, or one whose pipe fails, stays without a notifier, and its
    // destructor then leaves handlers and pipe alone.
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signalReceived = 0;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (m_onSignal)
            m_onSignal();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_oldInt);
    sigaction(SIGTERM, &action, &m_oldTerm);
}

bool QuitSignals::received()
{
    return signalReceived != 0;
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    // The handlers go back before the pipe closes, so onSignal never meets a closed descriptor.
    sigaction(SIGINT, &m_oldInt, nullptr);
    sigaction(SIGTERM, &m_oldTerm, nullptr);
    signalReceived = 0;
    delete m_notifier;
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace skarvel
