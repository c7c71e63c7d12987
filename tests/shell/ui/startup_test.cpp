/*
 * Follows the program's start: entering the program folder, running the start steps, then showing
 * a splash window that counts down. Further tests cover the tips setting, the folder helper and
 * the help viewer. The countdown is advanced by calling tick() by hand, so no test waits for real
 * seconds. Main and EnsureDirectory change the current folder of the whole process, so the tests
 * that call them save it first and restore it at the end. They also delete the splash that Main
 * leaves open.
 */
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "common/ui/helpwindow.h"
#include "shell/ui/splashwindow.h"
#include "shell/ui/startup.h"
#include "common/ui/windowhabits.h"
#include "control.h"
#include "testenv.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

using namespace brivola;
using brivola::test::control;

class StartupTest : public test::TestEnv {};

TEST_F(StartupTest, SplashCountsDownThenFinishesOnce)
{
    int finished = 0;
    // QPointer becomes null if the window is destroyed elsewhere, so the delete at the end is
    // valid in either case.
    QPointer<SplashWindow> splash = new SplashWindow([&] { ++finished; });
    splash->show();
    EXPECT_EQ(control<QLabel>(*splash, "Tid")->text(), QString("10 seconds left"));
    EXPECT_TRUE(splash->countdownTimer()->isActive());
    EXPECT_EQ(splash->countdownTimer()->interval(), 1000);
    splash->tick();
    // The text set by a tick ends in a space, unlike the first text, and the comparison is exact.
    EXPECT_EQ(control<QLabel>(*splash, "Tid")->text(), QString("9 seconds left "));
    // One tick took the count from 10 to 9, and eight more take it to 1. The tick after that
    // reaches the end and calls the callback.
    for (int i = 0; i < 8; ++i)
        splash->tick();
    EXPECT_EQ(control<QLabel>(*splash, "Tid")->text(), QString("1 seconds left "));
    EXPECT_EQ(finished, 0);
    splash->tick();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(splash->isVisible());
    // A tick arriving after the end must not call the callback a second time.
    splash->tick();
    EXPECT_EQ(finished, 1);
    delete splash.data();
}

TEST_F(StartupTest, SkipStopsTheCountdown)
{
    int finished = 0;
    QPointer<SplashWindow> splash = new SplashWindow([&] { ++finished; });
    splash->show();
    splash->tick();
    splash->skip();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(splash->countdownTimer()->isActive());
    // Kept so that the late tick below can be shown to change neither the text nor the callback
    // count.
    const QString text = control<QLabel>(*splash, "Tid")->text();
    splash->tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(control<QLabel>(*splash, "Tid")->text(), text);
    delete splash.data();
}

TEST_F(StartupTest, StartStepsRunInTheProgramFolderBeforeTheSplashShows)
{
    const QString before = QDir::currentPath();
    // Main hands back no pointer to its splash, so it is looked for among the application's
    // top-level windows.
    auto findSplash = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<SplashWindow *>(w))
                return splash;
        return static_cast<SplashWindow *>(nullptr);
    };
    // Starts as true, so the check below also fails if the start steps never ran.
    bool splashBefore = true;
    QString folder;
    ASSERT_TRUE(Main([&] {
        splashBefore = findSplash() != nullptr;
        folder = QDir::currentPath();
    }));
    EXPECT_FALSE(splashBefore);
    // canonicalPath resolves symbolic links, so the two paths compare equal even when the folder
    // is reached through one.
    EXPECT_EQ(folder, QDir(ProgramFolder::path()).canonicalPath());
    EXPECT_EQ(shared().CurrentList, QString("List1"));
    SplashWindow *splash = findSplash();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    delete splash;
    QDir::setCurrent(before);
}

TEST_F(StartupTest, FolderInUseGetsItsMissingWordDatabaseBackAndLosesBackupLeftovers)
{
    const QString before = QDir::currentPath();
    // A folder that was in use: its settings are there, its word database is gone, and an
    // interrupted backup left its temporary copy.
    qputenv("BRIVOLA_DATA_DIR", QByteArray(BRIVOLA_BUILD_DATA_DIR));
    // Creates the settings but no word database, which the assertion further down confirms before
    // Main runs.
    ASSERT_TRUE(SettingsDatabase::ensure());
    QDir().mkpath(home() + "/backup");
    QFile part(home() + "/backup/dralmen2024-01-01.db.part-0123456789ab");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("half");
    // Flushed before the time is changed, because data written later, at close, would set the
    // modification time back to now.
    part.flush();
    // Makes the leftover an hour old, so it does not look like a copy still being written.
    part.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    part.close();
    ASSERT_FALSE(QFile::exists(WordDatabase::path()));

    ASSERT_TRUE(Main({}));
    EXPECT_EQ(messages.texts(), QStringList{WordDatabase::RestoredMissingMessage});
    Database words;
    ASSERT_TRUE(words.open(WordDatabase::path()));
    // Reads real content, since an empty replacement file would also open without error.
    EXPECT_GT(words.scalar("select count(*) from radicallist").toInt(), 200);
    EXPECT_FALSE(part.exists());
    // topLevelWidgets returns its own list, so deleting a window does not disturb the loop.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<SplashWindow *>(w))
            delete w;
    QDir::setCurrent(before);
}

TEST_F(StartupTest, TipsAtStartupSetting)
{
    EXPECT_TRUE(showTipsAtStartup()) << "missing counts as on";
    // Only 1 counts as on, with surrounding spaces ignored: " 1 " gives true, while "2" and "yes"
    // give false.
    const struct {
        const char *value;
        bool show;
    } cases[] = {{"1", true}, {"0", false}, {"yes", false}, {" 1 ", true}, {"2", false}};
    for (const auto &c : cases) {
        SettingsStore::save("Options", "Show Tips at Startup", c.value);
        EXPECT_EQ(showTipsAtStartup(), c.show) << c.value;
    }
}

TEST_F(StartupTest, EnsureDirectoryCreatesAndEntersTheFolder)
{
    const QString before = QDir::currentPath();
    // Neither a nor InKorg exists under home yet, so two levels have to be created.
    const QString target = home() + "/a/InKorg";
    ASSERT_TRUE(EnsureDirectory(target));
    EXPECT_EQ(QDir::currentPath(), QDir(target).canonicalPath());
    QDir::setCurrent(before);
}

TEST_F(StartupTest, HelpViewerKeepsOneWindowAndReplacesItsText)
{
    QFile a(home() + "/frmtrace.rtf");
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    // The bold group ends between the two words, so finding "Main window help" in one piece shows
    // that the formatting was interpreted and not shown as text.
    a.write("{\\rtf1\\ansi {\\b Main} window help\\par}");
    a.close();
    QFile b(home() + "/settings.html");
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("<html><body><p>Settings help</p></body></html>");
    b.close();

    ShowHelpFile("frmtrace.rtf");
    HelpWindow *help = HelpWindow::instance();
    auto *text = test::control<QTextBrowser>(*help, "r1");
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(text->toPlainText().contains("Main window help"));
    ShowHelpFile("\\settings.rtf"); // no rich-text file: the HTML file of the same name
    // The same window is reused, which also keeps the text pointer taken above valid for the
    // following checks.
    EXPECT_EQ(HelpWindow::instance(), help);
    EXPECT_TRUE(text->toPlainText().contains("Settings help"));
    EXPECT_FALSE(text->toPlainText().contains("Main window help"));
    // Neither form of this file exists, so the window names the file it could not show.
    ShowHelpFile("nothing.rtf");
    EXPECT_TRUE(text->toPlainText().contains("nothing.rtf"));
    // Made very small, the text box never gets a negative size.
    help->resize(10, 10);
    help->setMinimumSize(0, 0);
    EXPECT_GE(text->width(), 0);
    EXPECT_GE(text->height(), 0);
    help->close();
}
