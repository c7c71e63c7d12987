// The dictionary window's settings row in ownsettings.db.

#include "dictionary/dictionarysettings.h"

#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

class DictionarySettingsTest : public test::TestEnv {};

TEST_F(DictionarySettingsTest, NewFileStartsWithTheDesignValues)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    auto s = DictionarySettingsStore::load(db);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->simplified && s->exactSpelling && s->showRadicals && s->autoSpeech && s->flagAsync);
    EXPECT_FALSE(s->viewAll || s->withSpaces || s->flagSpeakPunc);
    EXPECT_EQ(s->backColor, 0x80000001LL);
    EXPECT_EQ(s->textColor, 0x80000005LL);
}

TEST_F(DictionarySettingsTest, RoundTripKeepsOtherWindowsColumns)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    ASSERT_TRUE(db.exec("UPDATE Settings SET nickname = 'li', lastpost2 = '2026-01-02', extra = 'x'"));
    DictionarySettings all;
    all.simplified = all.showRadicals = all.exactSpelling = all.autoSpeech = all.flagAsync = all.flagPurge = false;
    all.chineseSize = "1x"; // stored as typed
    all.backColor = 0x00FF00;
    ASSERT_TRUE(DictionarySettingsStore::save(db, all));
    auto back = DictionarySettingsStore::load(db);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->simplified || back->showRadicals || back->exactSpelling || back->autoSpeech);
    EXPECT_EQ(back->chineseSize, "1x");
    EXPECT_EQ(back->backColor, 0x00FF00);
    EXPECT_EQ(db.scalar("SELECT nickname || lastpost2 || extra FROM Settings").toString(), "li2026-01-02x");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Settings").toInt(), 1);

    ASSERT_TRUE(db.exec("DELETE FROM Settings"));
    EXPECT_FALSE(DictionarySettingsStore::save(db, all));
    EXPECT_FALSE(DictionarySettingsStore::load(db));
}
