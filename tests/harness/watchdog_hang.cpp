// Tests that hang on purpose, for the watchdog's own test (watchdog_test.cpp runs them one by one
// in a program of their own). Never run as part of the suite.
#include "watchdog.h"

#include <gtest/gtest.h>
#include <thread>

using namespace brivola::test;
using namespace std::chrono_literals;

// Stands for a test stuck in a loop; stops by itself after half a minute. Outside the anonymous
// namespace, so that the watchdog's stack can name it.
[[gnu::noinline]] void spinUntilStopped()
{
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}

namespace {

class LimitedFixture : public ::testing::Test {
protected:
    void SetUp() override { limitThisTest(300ms); }
};

} // namespace

TEST(Hangs, WithNotesPastItsOwnLimit)
{
    TimeLimit limit(300ms);
    Doing waiting("waiting for a reply that never comes");
    Doing reading(QStringLiteral("reading line %1").arg(3));
    spinUntilStopped();
}

TEST(Hangs, PastTheDefaultLimit)
{
    spinUntilStopped();
}

TEST_F(LimitedFixture, HangsPastTheLimitItsFixtureSet)
{
    spinUntilStopped();
}

TEST(Hangs, AfterAnInnerLimitEnded)
{
    TimeLimit whole(1500ms);
    {
        TimeLimit step(100ms);
        Doing doing("a quick step");
    }
    std::this_thread::sleep_for(400ms); // past the step's limit, within the whole one
    Doing doing("the slow part");
    spinUntilStopped();
}

TEST(Finishes, WithinAnInnerLimitThenRunsOnUnderTheDefault)
{
    {
        TimeLimit step(200ms);
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(400ms);
}

TEST(Finishes, TheNextTestHasTheDefaultAgain)
{
    std::this_thread::sleep_for(400ms);
}
