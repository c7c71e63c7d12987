// The brivola program itself, started as a learner starts it: what it maps at start, and its
// measuring mode (BRIVOLA_EXIT_WHEN_SHOWN=1), which shows the main window, reports it and quits.

#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace brivola;

namespace {
QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/brivola"); }

// The shared libraries the loader would map for the program started in `folder`, as the lines
// "name => path" it prints.
QString mappedLibraries(const QString &folder = QString())
{
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    ldd.setProcessEnvironment(env);
    if (!folder.isEmpty())
        ldd.setWorkingDirectory(folder);
    ldd.start(program(), {});
    if (!ldd.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}
} // namespace

class ProgramStartTest : public test::TestEnv {};

TEST_F(ProgramStartTest, SpeechAndSoundLibrariesAreNotMappedAtStart)
{
    const QString mapped = mappedLibraries();
    ASSERT_TRUE(mapped.contains(QLatin1String("libQt6Widgets"))) << mapped.toStdString();
    for (const char *lib : {"libespeak-ng", "libsoxr", "libQt6Multimedia", "libpulse", "libasound", "libmp3lame"})
        EXPECT_FALSE(mapped.contains(QLatin1String(lib))) << lib;
}

TEST_F(ProgramStartTest, NetworkAndPrintingLibrariesAreNotMappedAtStart)
{
    // The web service and the printer are reached through modules loaded on first use.
    const QString mapped = mappedLibraries();
    ASSERT_TRUE(mapped.contains(QLatin1String("libQt6Widgets"))) << mapped.toStdString();
    for (const char *lib : {"libQt6Network", "libQt6PrintSupport", "libgssapi_krb5", "libproxy", "libbrivola_http",
                            "libbrivola_print"})
        EXPECT_FALSE(mapped.contains(QLatin1String(lib))) << lib;
}

TEST_F(ProgramStartTest, LibrariesInTheFolderItIsStartedFromAreNeverLoaded)
{
    // A copy of one of its libraries in the current folder must not replace the real one.
    const QRegularExpression line(QStringLiteral("libQt6Sql\\.so\\.6 => (\\S+)"));
    const QRegularExpressionMatch real = line.match(mappedLibraries());
    ASSERT_TRUE(real.hasMatch());
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(real.captured(1), folder.filePath(QStringLiteral("libQt6Sql.so.6"))));
    const QString mapped = mappedLibraries(folder.path());
    const QRegularExpressionMatch used = line.match(mapped);
    ASSERT_TRUE(used.hasMatch()) << mapped.toStdString();
    EXPECT_EQ(used.captured(1), real.captured(1));
    EXPECT_FALSE(mapped.contains(folder.path())) << mapped.toStdString();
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
