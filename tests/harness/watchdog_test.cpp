// A test that hangs fails within moments of its time limit, naming itself, what it was doing and
// where it was; tests within their limits run on. The hanging tests are in watchdog_hang.cpp.
#include "watchdog.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct HangRun {
    int exitCode = -1;
    bool ended = false;
    qint64 milliseconds = 0;
    QString output;
};

HangRun runHangProgram(const QString &filter, const QString &timeScale = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("BRIVOLA_TEST_TIME_SCALE"));
    if (!timeScale.isEmpty())
        env.insert(QStringLiteral("BRIVOLA_TEST_TIME_SCALE"), timeScale);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(WATCHDOG_HANG_PROGRAM), {QStringLiteral("--gtest_filter=") + filter});
    HangRun run;
    run.ended = process.waitForFinished(20000);
    run.milliseconds = clock.elapsed();
    if (!run.ended)
        process.kill(), process.waitForFinished(5000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

} // namespace

TEST(Watchdog, EndsAHangingTestSoonAfterItsLimitWithItsNameNotesAndStack)
{
    struct Case {
        const char *test;
        const char *timeScale;
        QStringList lines; // in this order in the output
        qint64 atLeast;    // milliseconds the test may run before the watchdog ends it
    };
    const qint64 scaledDefault = std::chrono::milliseconds(brivola::test::DefaultTestTimeLimit).count() / 100;
    const Case cases[] = {
        {"Hangs.WithNotesPastItsOwnLimit", "",
         {"[ WATCHDOG ] Hangs.WithNotesPastItsOwnLimit ran past its time limit of 0.3 s",
          "[ WATCHDOG ] doing: waiting for a reply that never comes",
          "[ WATCHDOG ]   within that: reading line 3", "[ WATCHDOG ] stack of the test's thread:",
          "spinUntilStopped()", "[  FAILED  ] Hangs.WithNotesPastItsOwnLimit (ended by the watchdog)"},
         300},
        // The default limit, scaled down to a hundredth.
        {"Hangs.PastTheDefaultLimit", "0.01",
         {"[ WATCHDOG ] Hangs.PastTheDefaultLimit ran past its time limit of " + QString::number(scaledDefault / 1000.0) + " s",
          "[ WATCHDOG ] doing: (the test left no note", "spinUntilStopped()"},
         scaledDefault},
        {"LimitedFixture.HangsPastTheLimitItsFixtureSet", "",
         {"[ WATCHDOG ] LimitedFixture.HangsPastTheLimitItsFixtureSet ran past its time limit of 0.3 s"}, 300},
        // The step's 0.1 s ended with the step: the whole test's 1.5 s holds again.
        {"Hangs.AfterAnInnerLimitEnded", "",
         {"[ WATCHDOG ] Hangs.AfterAnInnerLimitEnded ran past its time limit of 1.5 s", "[ WATCHDOG ] doing: the slow part"},
         1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.test);
        const HangRun run = runHangProgram(QString::fromLatin1(c.test), QString::fromLatin1(c.timeScale));
        ASSERT_TRUE(run.ended) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
        EXPECT_GE(run.milliseconds, c.atLeast);
        EXPECT_LT(run.milliseconds, c.atLeast + 5000); // "in seconds", not at the end of its 30 s loop
        qsizetype from = 0;
        for (const QString &line : c.lines) {
            const qsizetype at = run.output.indexOf(line, from);
            EXPECT_GE(at, 0) << "missing or out of order: " << line.toStdString() << "\n" << run.output.toStdString();
            from = at < 0 ? from : at + line.size();
        }
    }
}

TEST(Watchdog, LeavesTestsWithinTheirLimitsAlone)
{
    const HangRun run = runHangProgram(QStringLiteral("Finishes.*"));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("WATCHDOG"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << run.output.toStdString();
}
