// The brivola program itself, started as a learner starts it: what it maps at start, and its
// measuring mode (BRIVOLA_EXIT_WHEN_SHOWN=1), which shows the main window, reports it and quits.

#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace brivola;

namespace {
QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/brivola"); }
} // namespace

class ProgramStartTest : public test::TestEnv {};

TEST_F(ProgramStartTest, SpeechAndSoundLibrariesAreNotMappedAtStart)
{
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    ldd.setProcessEnvironment(env);
    ldd.start(program(), {});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString mapped = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(mapped.contains(QLatin1String("libQt6Widgets"))) << mapped.toStdString();
    for (const char *lib : {"libespeak-ng", "libsoxr", "libQt6Multimedia", "libpulse", "libasound", "libmp3lame"})
        EXPECT_FALSE(mapped.contains(QLatin1String(lib))) << lib;
}

TEST_F(ProgramStartTest, MeasuringModeShowsTheMainWindowReportsAndQuits)
{
    QProcess brivola;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRIVOLA_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    brivola.setProcessEnvironment(env);
    brivola.start(program(), {});
    ASSERT_TRUE(brivola.waitForFinished(60000));
    EXPECT_EQ(brivola.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brivola.exitCode(), 0);
    EXPECT_EQ(brivola.readAllStandardOutput(), QByteArray("shown\n"));
    // The program folder was made, as on any first start.
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/InKorg")));
}
