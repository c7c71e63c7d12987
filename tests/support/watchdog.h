#pragma once
// The tests' watchdog: a test that runs past its time limit fails a moment later instead of
// hanging until ctest gives up on it. The watchdog prints the test's name, its limit, what the
// test said it was doing (the `Doing` notes alive at that moment) and the stack of the test's
// thread, then ends the test program with a failure.
//
// Every test has DefaultTestTimeLimit. A test that promises to be done sooner says so:
//
//     TEST_F(GameTest, EndsOnSigtermWhileReadingLevels)
//     {
//         TimeLimit limit(std::chrono::seconds(3)); // from here to the end of this scope
//         Doing doing("waiting for the game to end after SIGTERM");
//         ...
//     }
//
// or, for all of a fixture's tests, `limitThisTest(...)` in its SetUp(). The limits of a run
// under a slow tool (valgrind) are stretched by BRIVOLA_TEST_TIME_SCALE (a factor, e.g. 20).

#include <QString>
#include <chrono>
#include <cstdint>
#include <string>

namespace brivola::test {

// The limit of a test that sets none: well above what the slowest test needs on a slow machine,
// and below the per-test ctest timeout (tests/CMakeLists.txt), so that the watchdog speaks first.
inline constexpr std::chrono::seconds DefaultTestTimeLimit{50};

// For its lifetime, the running test must be done within `limit` from now (a limit of its own,
// tighter or looser than the one before); the limit before it holds again when it ends.
class TimeLimit {
public:
    explicit TimeLimit(std::chrono::milliseconds limit);
    ~TimeLimit();
    TimeLimit(const TimeLimit &) = delete;
    TimeLimit &operator=(const TimeLimit &) = delete;

private:
    std::chrono::steady_clock::time_point m_previousDeadline;
    std::chrono::milliseconds m_previousLimit;
};

// `limit` stretched by BRIVOLA_TEST_TIME_SCALE, as every time limit of a test is: for a test
// that bounds the time of one step itself.
std::chrono::milliseconds scaled(std::chrono::milliseconds limit);

// The rest of the running test must be done within `limit` from now (for a fixture's SetUp()).
void limitThisTest(std::chrono::milliseconds limit);

// A note of what the test is doing, shown by the watchdog while the object lives. Notes nest (the
// report lists them from the outermost in) and may be made on any thread.
class Doing {
public:
    explicit Doing(std::string what);
    explicit Doing(const QString &what) : Doing(what.toStdString()) {}
    explicit Doing(const char *what) : Doing(std::string(what)) {}
    ~Doing();
    Doing(const Doing &) = delete;
    Doing &operator=(const Doing &) = delete;

private:
    std::uint64_t m_id;
};

// Puts the watchdog among GoogleTest's listeners; the tests' main() calls it after
// InitGoogleTest.
void installWatchdog();

} // namespace brivola::test
