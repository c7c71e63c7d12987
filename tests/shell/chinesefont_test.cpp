/*
 * Applies a Chinese font name and follows it to the three places it should reach: the shared
 * state, the settings database and the main window. When the settings cannot be written, the
 * shared state still takes the name but the window is not told.
 */
#include "shell/chinesefont.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "testenv.h"

#include <QDir>

using namespace brivola;

namespace {

struct FakeMain : MainWindowHooks {
    void ReadTables() override {}
    void CreatePiles() override {}
    void showMain() override {}
    void ChineseFontChanged(const QString &name) override { fonts << name; }
    QStringList fonts;
};

class ChineseFontTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The hooks hold a pointer to a member of this fixture, so TearDown has to clear it before
        // the member is destroyed.
        MainWindowHooks::set(&main);
    }
    void TearDown() override
    {
        MainWindowHooks::set(nullptr);
        TestEnv::TearDown();
    }
    FakeMain main;
};

TEST_F(ChineseFontTest, NameWithApostropheIsStoredUnchanged)
{
    // An apostrophe would end a quoted SQL text early if the name were pasted into the statement.
    const QString name = "Tom's Kai'ti";
    EXPECT_TRUE(ChineseFont::apply(name));
    EXPECT_EQ(shared().ChineseDisplayFont, name);
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "Chinesefontname"), name);
    EXPECT_EQ(main.fonts, QStringList({name}));
}

TEST_F(ChineseFontTest, UnwritableSettingsKeepTheSharedChoiceOnly)
{
    // settings.db cannot be made where a folder of that name stands.
    ASSERT_TRUE(QDir(home()).mkdir("settings.db"));
    EXPECT_FALSE(ChineseFont::apply("AR PL UKai"));
    EXPECT_EQ(shared().ChineseDisplayFont, "AR PL UKai");
    EXPECT_TRUE(main.fonts.isEmpty());
}

} // namespace
