/*
 * Ends the test program when a test outlives its deadline, after printing what it was doing and
 * where it stood. A GoogleTest listener records the start and end of a test in one shared Watch;
 * limits and notes change the same record under its mutex. A detached thread sleeps on the
 * condition variable until something changes or the deadline comes. On expiry it signals the
 * test's thread, which stores its own stack in a global array, and then it ends the process.
 */
#include "watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace brivola::test {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the watchdog knows of the running test.
struct Watch {
    std::mutex mutex;
    std::condition_variable changed;
    // False between tests, when the watchdog waits without a deadline.
    bool running = false;
    std::string test;
    pthread_t thread{};
    Clock::time_point started;
    Clock::time_point deadline;
    milliseconds limit{0};
    std::map<std::uint64_t, std::string> notes; // by age: the outermost first
    std::uint64_t nextNote = 1;
};

// Never destroyed: the watchdog's thread waits on it until the program ends.
Watch &watch()
{
    static Watch *const w = new Watch;
    return *w;
}

// Read once and kept. The whole text must be a positive number: "20" gives 20, while "20x", "0"
// and an unset variable give 1.
double timeScale()
{
    static const double scale = [] {
        const char *text = std::getenv("BRIVOLA_TEST_TIME_SCALE");
        char *end = nullptr;
        const double value = text ? std::strtod(text, &end) : 0;
        return text && end != text && *end == '\0' && value > 0 ? value : 1.0;
    }();
    return scale;
}


std::string secondsText(Clock::duration d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g s", std::chrono::duration<double>(d).count());
    return text;
}

// The stack of the test's thread, taken by that thread itself when the watchdog signals it.
constexpr int StackSignal = SIGUSR2;
constexpr int MaxFrames = 64;
// Filled by the signal handler; g_frameCount stays at -1 until the frames are there to read.
void *g_frames[MaxFrames];
std::atomic<int> g_frameCount{-1};

// The count is stored after backtrace() has filled the array, so a reader that sees 0 or more also
// sees the frames.
void takeStack(int) { g_frameCount.store(backtrace(g_frames, MaxFrames)); }

// Writes to the descriptor itself, so it needs no stdio lock that the stuck test might hold. A
// partial write is continued; an error ends the attempt.
void writeAll(const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

// "file(mangled+0x1f) [0x...]" as "name +0x1f  file".
std::string readableFrame(const char *symbol)
{
    const std::string line(symbol);
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    const size_t close = line.find(')', plus == std::string::npos ? 0 : plus);
    if (open == std::string::npos || plus == std::string::npos || close == std::string::npos || plus == open + 1)
        return line;
    // "./t(_Z3foov+0x1f) [0x40]" becomes "foo() +0x1f  ./t". A frame without a name, as in
    // "./t(+0x1f)", was returned unchanged above, and a name that does not demangle is shown as it
    // is.
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = -1;
    char *name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string shown = (status == 0 && name ? std::string(name) : mangled) + " " + line.substr(plus, close - plus) + "  "
                        + line.substr(0, open);
    std::free(name);
    return shown;
}

std::string stackOf(pthread_t thread)
{
    g_frameCount.store(-1);
    if (pthread_kill(thread, StackSignal) != 0)
        return "[ WATCHDOG ] (no stack: the test's thread could not be signalled)\n";
    // Waits at most 200 times 10 ms, two seconds, since a thread that blocks the signal would
    // never answer.
    for (int waited = 0; g_frameCount.load() < 0 && waited < 200; ++waited)
        std::this_thread::sleep_for(milliseconds(10));
    const int count = g_frameCount.load();
    if (count < 0)
        return "[ WATCHDOG ] (no stack: the test's thread did not answer)\n";
    std::string text = "[ WATCHDOG ] stack of the test's thread:\n";
    // One allocated block holds the array and its strings, so a single free() releases both. It
    // may be null, and then only the heading is returned.
    char **symbols = backtrace_symbols(g_frames, count);
    // The first two frames are takeStack and the signal's return trampoline.
    for (int i = 2; symbols && i < count; ++i)
        text += "    #" + std::to_string(i - 2) + " " + readableFrame(symbols[i]) + "\n";
    std::free(symbols);
    return text;
}

// Called with the lock held, so the report is put together from one consistent state of the
// record.
[[noreturn]] void endOverdueTest(std::unique_lock<std::mutex> &lock)
{
    Watch &w = watch();
    const Clock::time_point now = Clock::now();
    std::string text = "\n[ WATCHDOG ] " + w.test + " ran past its time limit of " + secondsText(w.limit) + " (it has run "
                       + secondsText(now - w.started) + ")\n";
    const char *lead = "[ WATCHDOG ] doing: ";
    for (const auto &[id, note] : w.notes) {
        text += lead + note + "\n";
        lead = "[ WATCHDOG ]   within that: ";
    }
    if (w.notes.empty())
        text += "[ WATCHDOG ] doing: (the test left no note; brivola::test::Doing adds one)\n";
    // Copied before the unlock, because the test may still finish and the next one overwrite the
    // record.
    const std::string test = w.test;
    const pthread_t thread = w.thread;
    lock.unlock();
    writeAll(text);
    writeAll(stackOf(thread));
    writeAll("[  FAILED  ] " + test + " (ended by the watchdog)\n");
    // _exit() runs no destructors or exit handlers, which could wait on the stuck thread.
    _exit(1);
}

void watchTests()
{
    Watch &w = watch();
    std::unique_lock lock(w.mutex);
    // The state is looked at afresh after each wake-up, so a spurious one does no harm and a moved
    // deadline is taken up.
    for (;;) {
        if (!w.running)
            w.changed.wait(lock);
        else if (Clock::now() < w.deadline)
            w.changed.wait_until(lock, w.deadline);
        else
            endOverdueTest(lock);
    }
}

class WatchdogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        Watch &w = watch();
        const std::lock_guard lock(w.mutex);
        w.running = true;
        w.test = std::string(info.test_suite_name()) + "." + info.name();
        // GoogleTest calls this on the thread that runs the test, the one whose stack is wanted.
        w.thread = pthread_self();
        w.started = Clock::now();
        w.limit = scaled(DefaultTestTimeLimit);
        w.deadline = w.started + w.limit;
        w.changed.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        Watch &w = watch();
        const std::lock_guard lock(w.mutex);
        w.running = false;
        w.changed.notify_all();
    }
};

} // namespace

// The product is cut to whole milliseconds: 50000 ms at a scale of 20 gives 1000000 ms.
milliseconds scaled(milliseconds limit) { return milliseconds(static_cast<long long>(double(limit.count()) * timeScale())); }

TimeLimit::TimeLimit(milliseconds limit)
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    m_previousDeadline = w.deadline;
    m_previousLimit = w.limit;
    w.limit = scaled(limit);
    w.deadline = Clock::now() + w.limit;
    w.changed.notify_all();
}

TimeLimit::~TimeLimit()
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    // The old deadline is a point in time, so the time spent in the scope counts against it: a 3 s
    // limit set 10 s into a 50 s test ends at 13 s at the latest, and then 50 s holds again.
    // Nested limits must end in reverse order.
    w.deadline = m_previousDeadline;
    w.limit = m_previousLimit;
    w.changed.notify_all();
}

// Saves nothing to restore; the next test's start sets the default again. Called inside a
// TimeLimit scope, its limit is replaced when that scope ends.
void limitThisTest(milliseconds limit)
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    w.limit = scaled(limit);
    w.deadline = Clock::now() + w.limit;
    w.changed.notify_all();
}

Doing::Doing(std::string what)
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    // Numbers only grow, so the map's order is the order in which the notes were made, whichever
    // thread made them.
    m_id = w.nextNote++;
    w.notes.emplace(m_id, std::move(what));
}

Doing::~Doing()
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    w.notes.erase(m_id);
}

void installWatchdog()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The first backtrace() loads what it needs; the one in the signal handler then allocates nothing.
    void *warm[1];
    backtrace(warm, 1);
    struct sigaction action {};
    action.sa_handler = takeStack;
    sigemptyset(&action.sa_mask);
    // Lets system calls that the signal interrupts carry on where they can be restarted.
    action.sa_flags = SA_RESTART;
    sigaction(StackSignal, &action, nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);
    // Detached because watchTests() never returns; the thread goes when the process does.
    std::thread(watchTests).detach();
}

} // namespace brivola::test
