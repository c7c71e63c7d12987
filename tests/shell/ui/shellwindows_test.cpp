/*
 * Checks the tip, Chinese font and backup windows from the outside, looking up each control by its
 * object name and sending clicks or mouse events to it. Replaceable choosers stand in for the font
 * and save dialogs, and a fixed clock makes dated file names predictable. What the user picks is
 * then followed to the label or box on screen, the shared state, the settings or the files on
 * disk. Teardown closes the registered windows and removes the choosers, since both are held
 * outside the fixture.
 */
#include "platform/clock.h"
#include "platform/randomsource.h"
#include "platform/settingsstore.h"
#include "shell/backup.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "shell/tips.h"
#include "shell/ui/backupwindow.h"
#include "shell/ui/chinesefontwindow.h"
#include "shell/ui/shellwindows.h"
#include "shell/ui/tipwindow.h"
#include "common/ui/picturebox.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "control.h"
#include "testenv.h"

#include <QCheckBox>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

using namespace brivola;

namespace {

class ShellWindowsTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The backup tests below expect 2024-05-01 in their file names, which comes from this
        // date.
        Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        // Null removes the test's chooser. The lambdas installed by the tests refer to local
        // variables that are gone once the test body ends.
        ChineseFontWindow::setFontChooser(nullptr);
        BackupWindow::setSaveDialog(nullptr);
        TestEnv::TearDown();
    }
    // The tip file lies directly in the test's home folder and must be there before a tip window
    // is shown. Leaving the function closes the file, which also writes out buffered data.
    void writeTips(const QByteArray &content)
    {
        QFile file(home() + "/" + Tips::FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(ShellWindowsTest, WindowsAreRegisteredByTheirMenuItems)
{
    registerShellWindows();
    EXPECT_NE(WindowRegistry::get<ChineseFontWindow>("font"), nullptr);
    EXPECT_NE(WindowRegistry::get<TipWindow>("tipofday"), nullptr);
    EXPECT_NE(WindowRegistry::get<BackupWindow>("Backup"), nullptr);
    // These two are checked by key only, so their window types are not verified here.
    EXPECT_TRUE(WindowRegistry::has("voicesettings"));
    EXPECT_TRUE(WindowRegistry::has("about"));
}

TEST_F(ShellWindowsTest, TipWindowWithoutTipFileExplainsWhatIsMissing)
{
    TipWindow tip;
    tip.show();
    EXPECT_EQ(test::control<QLabel>(tip, "lblTipText")->text(), Tips::missingFileText());
    EXPECT_EQ(tip.windowTitle(), "Tip of the Day");
}

TEST_F(ShellWindowsTest, TipWindowFromStartupTicksTheBoxWithoutWriting)
{
    writeTips("only tip\n");
    // Registration comes before showing, because the test then fetches the window from the
    // registry under its key.
    registerShellWindows();
    TipWindow::showAtStartup();
    auto *tip = WindowRegistry::get<TipWindow>("tipofday");
    ASSERT_TRUE(tip->isVisible());
    EXPECT_TRUE(test::control<QCheckBox>(*tip, "chkLoadTipsAtStartup")->isChecked());
    EXPECT_EQ(test::control<QLabel>(*tip, "lblTipText")->text(), "only tip");
    // There is only one tip, so moving on must show it again and not an empty label.
    test::control<QPushButton>(*tip, "cmdNextTip")->click();
    EXPECT_EQ(test::control<QLabel>(*tip, "lblTipText")->text(), "only tip");
    // The box is ticked on screen, but the fallback "unset" comes back, so the tick was not saved.
    // Only the user's own click below stores a value.
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup", "unset"), "unset");

    test::control<QCheckBox>(*tip, "chkLoadTipsAtStartup")->click();
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "0");
    test::control<QPushButton>(*tip, "cmdOK")->click();
    EXPECT_FALSE(tip->isVisible());

    // Clears the registered windows so that the second startup call is judged by the stored "0"
    // and not by a window left from before.
    WindowRegistry::closeAll();
    TipWindow::showAtStartup();
    EXPECT_FALSE(WindowRegistry::get<TipWindow>("tipofday")->isVisible()) << "switched off";
}

TEST_F(ShellWindowsTest, TipWindowFromMenuLeavesTheBoxAndTheSettingAlone)
{
    writeTips("a\nb\n");
    registerShellWindows();
    TipWindow::showFromMenu();
    auto *tip = WindowRegistry::get<TipWindow>("tipofday");
    // This flag is what sets a menu opening apart from a startup opening, where the box is ticked.
    EXPECT_EQ(shared().TipFromMenu, 1);
    EXPECT_FALSE(test::control<QCheckBox>(*tip, "chkLoadTipsAtStartup")->isChecked());
    test::control<QPushButton>(*tip, "cmdOK")->click();
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup", "unset"), "unset");
    // Opens the window again without going through the menu function. The flag is still set, so
    // the box must stay unticked.
    tip->show();
    EXPECT_FALSE(test::control<QCheckBox>(*tip, "chkLoadTipsAtStartup")->isChecked()) << "every opening after the menu";
}

TEST_F(ShellWindowsTest, FontChoiceIsShownSharedAndStored)
{
    shared().ChineseDisplayFont = "Noto Sans CJK SC";
    QStringList offered;
    // Starts as a cancelled choice. Because the lambda captures it by reference, assigning a font
    // name later changes what the next click receives.
    std::optional<QString> answer = std::nullopt;
    ChineseFontWindow::setFontChooser([&](QWidget *, const QString &current) {
        offered << current;
        return answer;
    });
    ChineseFontWindow fonts;
    fonts.show();
    EXPECT_EQ(test::control<QLineEdit>(fonts, "TxtChineseFontName")->text(), "Noto Sans CJK SC");
    test::control<QPushButton>(fonts, "Command1")->click();
    EXPECT_EQ(shared().ChineseDisplayFont, "Noto Sans CJK SC") << "cancel changes nothing";

    answer = QString("AR PL UKai CN");
    test::control<QPushButton>(fonts, "Command1")->click();
    // The chooser receives the font in use before each choice, so the new font does not appear in
    // this list.
    EXPECT_EQ(offered, QStringList({"Noto Sans CJK SC", "Noto Sans CJK SC"}));
    EXPECT_EQ(test::control<QLineEdit>(fonts, "TxtChineseFontName")->text(), "AR PL UKai CN");
    EXPECT_EQ(shared().ChineseDisplayFont, "AR PL UKai CN");
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    // Read back through a freshly opened database, so the value must have reached settings.db and
    // not just memory.
    EXPECT_EQ(SettingsDatabase::readText(db, "Chinesefontname"), QString("AR PL UKai CN"));
}

// The window shows what the chosen font makes of Chinese characters, and the font dialog opens
// on the fonts that hold them, its own sample in Chinese.
TEST_F(ShellWindowsTest, FontWindowShowsAChineseSampleInTheChosenFont)
{
    // QFont::family() returns the requested name, not the font Qt finally uses, so the family
    // checks below hold even where neither font is installed.
    shared().ChineseDisplayFont = "Noto Sans CJK SC";
    ChineseFontWindow::setFontChooser([](QWidget *, const QString &) { return std::optional<QString>("AR PL UKai CN"); });
    ChineseFontWindow fonts;
    // A child widget counts as visible only when its window is shown, so the visibility check
    // below depends on this call.
    fonts.show();
    auto *sample = test::control<QLabel>(fonts, "lblSample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->text(), QString::fromUtf8(ChineseFontWindow::SampleText));
    EXPECT_TRUE(sample->text().contains(QString::fromUtf8("汉字")));
    EXPECT_EQ(sample->font().family(), "Noto Sans CJK SC");
    EXPECT_TRUE(sample->isVisible());
    // The label must be at least one text line high in its own font, or the characters would be
    // cut off.
    EXPECT_GE(sample->height(), QFontMetrics(sample->font()).height());
    test::control<QPushButton>(fonts, "Command1")->click();
    EXPECT_EQ(sample->font().family(), "AR PL UKai CN");

    QFontDialog dialog;
    // The dialog is prepared without being shown, so the test does not block on a modal window.
    ChineseFontWindow::showChineseInDialog(dialog);
    const QString chineseSample = QFontDatabase::writingSystemSample(QFontDatabase::SimplifiedChinese);
    // QFontDialog offers no public access to its sample box, so all its line edits are searched
    // and one match is enough. The boxes for family, style and size simply do not match.
    const QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
    EXPECT_TRUE(std::any_of(edits.cbegin(), edits.cend(), [&](const QLineEdit *e) { return e->text() == chineseSample; }))
        << "the dialog's sample shows Chinese";
}

// A press and a release of the left mouse button inside a picture button.
static void clickBox(QWidget *box)
{
    // The two events differ in their pressed-buttons state: the left button is down during the
    // press and already up at the release. sendEvent delivers directly, so the window's reaction
    // has finished when this function returns.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }
}

class BackupWindowTest : public ShellWindowsTest {
protected:
    void SetUp() override
    {
        // The base setup must come first, as the word database is opened in the environment it
        // prepares.
        ShellWindowsTest::SetUp();
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
    }
};

TEST_F(BackupWindowTest, OneClickSaysDoneOnlyWhenTheCopyIsWhole)
{
    BackupWindow window;
    window.show();
    clickBox(test::control<PictureBox>(window, "Cmd1"));
    EXPECT_EQ(messages.texts(), QStringList({"Done"}));
    EXPECT_TRUE(QFileInfo::exists(home() + "/backup/dralmen2024-05-01.db"));

    // The successful backup above left a real folder here. It is removed so that a plain file can
    // take its name and make the next backup fail.
    QDir(home() + "/backup").removeRecursively();
    QFile blocker(home() + "/backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    clickBox(test::control<PictureBox>(window, "Cmd1"));
    // Messages are collected across both clicks, so the earlier "Done" is still first and the
    // failure comes second.
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_TRUE(messages.last().startsWith(Backup::FailedPrefix));
}

TEST_F(BackupWindowTest, CustomBackupCancelledWritesNothingAndSaysNothing)
{
    QString startFolder;
    BackupWindow::setSaveDialog([&](QWidget *, const QString &folder) {
        startFolder = folder;
        // Returns no file name, as when the user cancels the dialog.
        return std::optional<QString>();
    });
    BackupWindow window;
    window.customBackup();
    // The dialog is offered the backup folder inside the test's home as its starting point.
    EXPECT_EQ(startFolder, QDir(home()).filePath("backup"));
    EXPECT_TRUE(messages.messages.isEmpty());
    // A missing folder also gives an empty list, so this checks for files only and not for the
    // folder itself.
    EXPECT_TRUE(QDir(home() + "/backup").entryList(QDir::Files).isEmpty());
}

TEST_F(BackupWindowTest, CustomBackupAsksBeforeReplacingTheDatedFile)
{
    const QString chosen = home() + "/words";
    // Derived from the chosen path: the date and the .db ending are appended to words.
    const QString target = home() + "/words2024-05-01.db";
    BackupWindow::setSaveDialog([&](QWidget *, const QString &) { return std::optional<QString>(chosen); });
    BackupWindow window;
    window.customBackup();
    EXPECT_EQ(messages.texts(), QStringList({"Done"}));
    ASSERT_TRUE(QFileInfo::exists(target));

    // The backup just made is replaced by a file with other content, so the read at the end can
    // tell whether it was overwritten.
    QFile::remove(target);
    QFile mine(target);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("learner's own file");
    mine.close();
    // Must be set before the call, because the question is asked and answered inside
    // customBackup().
    messages.answers = {MessageAnswer::No};
    window.customBackup();
    ASSERT_EQ(messages.messages.size(), 2);
    // The question has a placeholder for the full dated path, so the user is asked about the file
    // that would really be replaced and not about the name typed.
    EXPECT_EQ(messages.last(), QString(Backup::ReplaceQuestion).arg(target));
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "learner's own file");
}

} // namespace
