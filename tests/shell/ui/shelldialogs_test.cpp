/*
 * Tests the tip, font and backup windows by reaching straight into their public widgets. The clock
 * is fixed, and the font chooser and save dialog are replaced by functions, so no test waits for a
 * user. Some windows are built on the stack, while the tip tests that go through startup or the
 * menu fetch theirs from WindowRegistry after registration. The backup tests add a word database
 * on top of the common setup, so that there is something to copy.
 */
#include "platform/clock.h"
#include "platform/randomsource.h"
#include "platform/settingsstore.h"
#include "shell/backup.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "shell/tips.h"
#include "shell/ui/backupwindow.h"
#include "shell/ui/fontswindow.h"
#include "shell/ui/shelldialogs.h"
#include "shell/ui/tipwindow.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace brivola;

namespace {

class ShellDialogsTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Backup names contain the date, so a fixed day makes them predictable:
        // dralmen2024-05-01.db.
        Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    }
    // The chooser and the save dialog are set through static functions and would outlast the test.
    // The lambdas given to them capture local variables by reference, so they must be taken out
    // again before another test can call them.
    void TearDown() override
    {
        WindowRegistry::closeAll();
        Fonts::setFontChooser(nullptr);
        Frmbackup::setSaveDialog(nullptr);
        TestEnv::TearDown();
    }
    // Call this before the window opens. The file is flushed and closed when the QFile goes out of
    // scope. A failed ASSERT leaves only this helper, so the calling test would carry on.
    void writeTips(const QByteArray &content)
    {
        QFile file(home() + "/" + Tips::FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(ShellDialogsTest, WindowsAreRegisteredByTheirMenuItems)
{
    registerShellDialogs();
    EXPECT_NE(WindowRegistry::get<Fonts>("font"), nullptr);
    EXPECT_NE(WindowRegistry::get<frmTip>("tipofday"), nullptr);
    EXPECT_NE(WindowRegistry::get<Frmbackup>("Backup"), nullptr);
}

TEST_F(ShellDialogsTest, TipWindowWithoutTipFileExplainsWhatIsMissing)
{
    // No tip file has been written in this test, which is the condition it needs.
    frmTip tip;
    tip.show();
    EXPECT_EQ(tip.lblTipText->text(), Tips::missingFileText());
    EXPECT_EQ(tip.windowTitle(), "Tip of the Day");
}

TEST_F(ShellDialogsTest, TipWindowFromStartupTicksTheBoxWithoutWriting)
{
    // With a single tip, the next-tip button can only come back to the same text, whatever order
    // tips are picked in.
    writeTips("only tip\n");
    registerShellDialogs();
    frmTip::showAtStartup();
    auto *tip = WindowRegistry::get<frmTip>("tipofday");
    ASSERT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->chkLoadTipsAtStartup->isChecked());
    EXPECT_EQ(tip->lblTipText->text(), "only tip");
    tip->cmdNextTip->click();
    EXPECT_EQ(tip->lblTipText->text(), "only tip");
    // The third argument is returned when the entry is missing. Getting "unset" back shows that
    // nothing was written, neither "0" nor "1".
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup", "unset"), "unset");

    // The box was ticked by the startup path, so this click turns it off and stores "0".
    tip->chkLoadTipsAtStartup->click();
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "0");
    tip->cmdOK->click();
    EXPECT_FALSE(tip->isVisible());

    WindowRegistry::closeAll();
    frmTip::showAtStartup();
    // The window can still be fetched from the registry; the stored "0" only keeps it from being
    // shown.
    EXPECT_FALSE(WindowRegistry::get<frmTip>("tipofday")->isVisible()) << "switched off";
}

TEST_F(ShellDialogsTest, TipWindowFromMenuLeavesTheBoxAndTheSettingAlone)
{
    writeTips("a\nb\n");
    registerShellDialogs();
    frmTip::showFromMenu();
    auto *tip = WindowRegistry::get<frmTip>("tipofday");
    EXPECT_EQ(shared().TipFromMenu, 1);
    EXPECT_FALSE(tip->chkLoadTipsAtStartup->isChecked());
    tip->cmdOK->click();
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup", "unset"), "unset");
    // A plain show after the menu opening still finds TipFromMenu at 1, so the box stays unticked.
    tip->show();
    EXPECT_FALSE(tip->chkLoadTipsAtStartup->isChecked()) << "every opening after the menu";
}

TEST_F(ShellDialogsTest, FontChoiceIsShownSharedAndStored)
{
    shared().ChineseDisplayFont = "Noto Sans CJK SC";
    QStringList offered;
    // The chooser captures this by reference, so the test can switch from a cancelled dialog (no
    // value) to a chosen font between the two clicks.
    std::optional<QString> answer = std::nullopt;
    Fonts::setFontChooser([&](QWidget *, const QString &current) {
        offered << current;
        return answer;
    });
    Fonts fonts;
    fonts.show();
    EXPECT_EQ(fonts.TxtChineseFontName->text(), "Noto Sans CJK SC");
    fonts.Command1->click();
    EXPECT_EQ(shared().ChineseDisplayFont, "Noto Sans CJK SC") << "cancel changes nothing";

    answer = QString("AR PL UKai CN");
    fonts.Command1->click();
    // Both calls were offered the first font: the cancelled one changed nothing, and the second
    // was asked before its answer took effect.
    EXPECT_EQ(offered, QStringList({"Noto Sans CJK SC", "Noto Sans CJK SC"}));
    EXPECT_EQ(fonts.TxtChineseFontName->text(), "AR PL UKai CN");
    EXPECT_EQ(shared().ChineseDisplayFont, "AR PL UKai CN");
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "Chinesefontname"), QString("AR PL UKai CN"));
}

class BackupWindowTest : public ShellDialogsTest {
protected:
    void SetUp() override
    {
        ShellDialogsTest::SetUp();
        Database db;
        // Runs after the base SetUp, which prepares the test's home folder. A failed ASSERT here
        // makes GoogleTest skip the test body.
        ASSERT_TRUE(WordDatabase::open(db));
    }
};

TEST_F(BackupWindowTest, OneClickSaysDoneOnlyWhenTheCopyIsWhole)
{
    Frmbackup window;
    window.show();
    window.Cmd1->click();
    EXPECT_EQ(messages.texts(), QStringList({"Done"}));
    EXPECT_TRUE(QFileInfo::exists(home() + "/backup/dralmen2024-05-01.db"));

    QDir(home() + "/backup").removeRecursively();
    // An ordinary file now occupies the path where the backup folder belongs, so the folder cannot
    // be created. The real folder has to be removed first for this to work.
    QFile blocker(home() + "/backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window.Cmd1->click();
    // The list still holds the first "Done", so the failure is message number two.
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_TRUE(messages.last().startsWith(Backup::FailedPrefix));
}

TEST_F(BackupWindowTest, CustomBackupCancelledWritesNothingAndSaysNothing)
{
    QString startFolder;
    Frmbackup::setSaveDialog([&](QWidget *, const QString &folder) {
        startFolder = folder;
        // An optional without a value stands for a cancelled dialog.
        return std::optional<QString>();
    });
    Frmbackup window;
    window.customBackup();
    EXPECT_EQ(startFolder, QDir(home()).filePath("backup"));
    EXPECT_TRUE(messages.messages.isEmpty());
    // entryList is also empty for a folder that does not exist, so this holds whether or not the
    // folder was created.
    EXPECT_TRUE(QDir(home() + "/backup").entryList(QDir::Files).isEmpty());
}

TEST_F(BackupWindowTest, CustomBackupAsksBeforeReplacingTheDatedFile)
{
    // The chosen name has neither date nor extension. The window adds both, turning words into
    // words2024-05-01.db.
    const QString chosen = home() + "/words";
    const QString target = home() + "/words2024-05-01.db";
    Frmbackup::setSaveDialog([&](QWidget *, const QString &) { return std::optional<QString>(chosen); });
    Frmbackup window;
    window.customBackup();
    EXPECT_EQ(messages.texts(), QStringList({"Done"}));
    ASSERT_TRUE(QFileInfo::exists(target));

    // Swaps the backup for a file with recognisable content, so that any overwriting would show up
    // in the final read.
    QFile::remove(target);
    QFile mine(target);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("learner's own file");
    mine.close();
    // The answer is queued before the call that asks. The first backup needed none, because its
    // target did not exist yet.
    messages.answers = {MessageAnswer::No};
    window.customBackup();
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.last(), QString(Backup::ReplaceQuestion).arg(target));
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "learner's own file");
}

} // namespace
