// The game as its own process: how it ends on a signal.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Bounds of the waits; a game that works ends long before them.
constexpr int startWaitMs = 60000;
constexpr int endWaitMs = 30000;

// SIGTERM while the game still reads its level files at start ends it: the signal is neither lost
// nor left until every file is read, and the game window never opens.
TEST(SkarvelProgram, EndsOnTerminationWhileReadingItsLevels)
{
    QTemporaryDir home, noData;
    ASSERT_TRUE(home.isValid() && noData.isValid());
    // Big level files: reading them lasts far beyond the moment of the signal.
    QByteArray lines;
    for (int i = 0; i < 100000; ++i)
        lines += "中华人民共和国" + QByteArray::number(i) + "|zhōng huá rén mín gòng hé guó|People's Republic\r\n";
    for (int file = 0; file < 4; ++file) {
        QFile level(home.filePath(QStringLiteral("Big %1.lvl").arg(file)));
        ASSERT_TRUE(level.open(QIODevice::WriteOnly));
        ASSERT_EQ(level.write(lines), lines.size());
    }

    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRIVOLA_HOME"), home.path());
    env.insert(QStringLiteral("BRIVOLA_DATA_DIR"), noData.path()); // nothing to seed
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    game.setProcessEnvironment(env);
    game.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/skarvel"));
    game.start();
    ASSERT_TRUE(game.waitForStarted(startWaitMs));

    // The game makes its study-list folders right before it reads the levels.
    const QString startedReading = home.filePath(QStringLiteral("jmorwick"));
    for (int waited = 0; waited < startWaitMs && !QDir(startedReading).exists() && game.state() == QProcess::Running;
         waited += 5)
        QThread::msleep(5);
    ASSERT_TRUE(QDir(startedReading).exists()) << game.readAllStandardError().toStdString();
    ASSERT_EQ(game.state(), QProcess::Running);
    ::kill(pid_t(game.processId()), SIGTERM);

    const bool ended = game.waitForFinished(endWaitMs);
    if (!ended) {
        game.kill();
        game.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the game ran on after SIGTERM";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
}

} // namespace
