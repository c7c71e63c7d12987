// The game as its own process: how it ends on a signal.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The game starts reading its levels within seconds, and it promises to end within about a
// second of the signal; the bounds leave room for a loaded machine and no more.
constexpr int startWaitMs = 15000;
constexpr int endWaitMs = 3000;

// What a process that did not end is doing: its scheduler state and where in the kernel it waits.
std::string processActivity(qint64 pid)
{
    auto read = [pid](const char *name) {
        QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
    };
    // The state is the field after the program name in parentheses.
    const QString stat = read("stat");
    const QString state = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2, 1);
    const QString wchan = read("wchan");
    return QStringLiteral("state %1, waiting in %2")
        .arg(state.isEmpty() ? QStringLiteral("?") : state,
             wchan.isEmpty() || wchan == QLatin1String("0") ? QStringLiteral("nothing (running)") : wchan)
        .toStdString();
}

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
    QElapsedTimer sinceSignal;
    sinceSignal.start();

    const bool ended = game.waitForFinished(endWaitMs);
    std::string activity;
    if (!ended) {
        activity = processActivity(game.processId());
        game.kill();
        game.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the game still ran " << sinceSignal.elapsed()
                       << " ms after SIGTERM, sent while it read its level files (" << activity
                       << "); its error output: " << game.readAllStandardError().toStdString();
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
}

} // namespace
