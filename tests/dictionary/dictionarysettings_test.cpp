// The dictionary window's settings row in ownsettings.db.

#include "dictionary/dictionarysettings.h"

#include "platform/speech.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

// Checks how the dictionary's settings are loaded from and saved to the one row of the settings
// table, which other windows use too. Each test opens the file through `OwnSettings` before it
// calls the store. Between them they cover a new file, a full round trip, a missing row, odd
// stored values and the limits of a font size.
class DictionarySettingsTest : public test::TestEnv {};

TEST_F(DictionarySettingsTest, NewFileStartsWithTheDesignValues)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    auto s = DictionarySettingsStore::load(db);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->simplified && s->exactSpelling && s->showRadicals && s->autoSpeech && s->flagAsync);
    EXPECT_FALSE(s->viewAll || s->withSpaces || s->flagSpeakPunc);
    // The LL suffix keeps the comparison in 64 bits, where this colour is a positive number above
    // the range of a signed 32-bit one.
    EXPECT_EQ(s->backColor, 0x80000001LL);
    EXPECT_EQ(s->textColor, 0x80000005LL);
    EXPECT_EQ(s->voiceFlags(), SpeakFlag::Default);
}

TEST_F(DictionarySettingsTest, RoundTripKeepsOtherWindowsColumns)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    // Fills columns that `DictionarySettings` does not hold, so a save that replaced the whole row
    // would show.
    ASSERT_TRUE(db.exec("UPDATE Settings SET nickname = 'li', lastpost2 = '2026-01-02', extra = 'x'"));
    DictionarySettings all;
    // These flags start as true, so finding them false after loading proves that they were stored
    // and not just filled in again.
    all.simplified = all.showRadicals = all.exactSpelling = all.autoSpeech = all.flagAsync = all.flagPurge = false;
    all.chineseSize = "1x"; // stored as typed
    all.backColor = 0x00FF00;
    all.speechRate = -10;
    all.speechVolume = 0;
    ASSERT_TRUE(DictionarySettingsStore::save(db, all));
    auto back = DictionarySettingsStore::load(db);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->simplified || back->showRadicals || back->exactSpelling || back->autoSpeech);
    EXPECT_EQ(back->chineseSize, "1x");
    EXPECT_EQ(back->backColor, 0x00FF00);
    EXPECT_EQ(back->speechRate, -10);
    EXPECT_EQ(back->speechVolume, 0);
    // With asynchronous speech and purging both off, the XML flag is the one left.
    EXPECT_EQ(back->voiceFlags(), SpeakFlag::IsXml);
    // In SQL, joining with a Null gives Null, so one comparison proves that all three columns kept
    // their text.
    EXPECT_EQ(db.scalar("SELECT nickname || lastpost2 || extra FROM Settings").toString(), "li2026-01-02x");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Settings").toInt(), 1);
}

TEST_F(DictionarySettingsTest, AMissingRowIsCreatedWithTheDesignValues)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    ASSERT_TRUE(db.exec("DELETE FROM Settings"));
    auto s = DictionarySettingsStore::load(db);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->simplified && s->autoSpeech);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Settings").toInt(), 1);

    // Deleted again so that `save` itself meets the missing row, without a `load` having made it
    // first.
    ASSERT_TRUE(db.exec("DELETE FROM Settings"));
    DictionarySettings changed;
    changed.viewAll = true;
    ASSERT_TRUE(DictionarySettingsStore::save(db, changed)) << "a save never drops the learner's choices";
    EXPECT_TRUE(DictionarySettingsStore::load(db)->viewAll);

    Database closed;
    // A closed database gives an empty optional, not the design values, so callers can tell the
    // two apart.
    EXPECT_FALSE(DictionarySettingsStore::load(closed));
}

TEST_F(DictionarySettingsTest, NullOddAndOutOfRangeValuesGiveTheDesignValue)
{
    Database db;
    ASSERT_TRUE(OwnSettings::open(db));
    // Each case stores one raw value in one column. The check is a plain function pointer, so its
    // lambdas cannot capture anything. Numbers out of range are treated in two ways: a rate of 99
    // is cut to 10, whereas a colour of 0x1000000, one above 0xFFFFFF, falls back to the design
    // colour. A negative colour is read as unsigned 32-bit: -2147483643 + 4294967296 is
    // 0x80000005.
    struct Case {
        const char *column;
        QVariant stored;
        bool (*check)(const DictionarySettings &);
    } cases[] = {
        {"simplifiedchars", QVariant(), [](const DictionarySettings &s) { return s.simplified; }},
        {"simplifiedchars", "yes please", [](const DictionarySettings &s) { return s.simplified; }},
        {"simplifiedchars", "False", [](const DictionarySettings &s) { return !s.simplified; }},
        {"viewall", "True", [](const DictionarySettings &s) { return s.viewAll; }},
        {"viewall", -1, [](const DictionarySettings &s) { return s.viewAll; }},
        {"speechrate", "fast", [](const DictionarySettings &s) { return s.speechRate == 0; }},
        {"speechrate", 99, [](const DictionarySettings &s) { return s.speechRate == 10; }},
        {"speechrate", -99, [](const DictionarySettings &s) { return s.speechRate == -10; }},
        {"speechvolume", QVariant(), [](const DictionarySettings &s) { return s.speechVolume == 100; }},
        {"speechvolume", 250, [](const DictionarySettings &s) { return s.speechVolume == 100; }},
        {"speechvolume", -5, [](const DictionarySettings &s) { return s.speechVolume == 0; }},
        {"dictbackcolor", "red", [](const DictionarySettings &s) { return s.backColor == 0x80000001LL; }},
        {"dictbackcolor", -2147483643, [](const DictionarySettings &s) { return s.backColor == 0x80000005LL; }},
        {"dictbackcolor", 0x1000000, [](const DictionarySettings &s) { return s.backColor == 0x80000001LL; }},
        {"dicttextcolor", 0x123456, [](const DictionarySettings &s) { return s.textColor == 0x123456; }},
        {"chinesesize", QVariant(), [](const DictionarySettings &s) { return s.chineseSize.isEmpty(); }},
    };
    for (const Case &c : cases) {
        // A fresh row for each case keeps the value of the one before from deciding the result.
        ASSERT_TRUE(db.exec("DELETE FROM Settings"));
        ASSERT_TRUE(db.exec("INSERT INTO Settings DEFAULT VALUES"));
        // A column name cannot be a bound parameter, so it is put into the text; the value is
        // bound and keeps its type.
        ASSERT_TRUE(db.exec(QString("UPDATE Settings SET %1 = ?").arg(c.column), {c.stored}));
        auto s = DictionarySettingsStore::load(db);
        ASSERT_TRUE(s);
        EXPECT_TRUE(c.check(*s)) << c.column << " " << c.stored.toString().toStdString();
    }
}

TEST_F(DictionarySettingsTest, FontSizesAreTakenFromOneTo400)
{
    // The whole text must be a number once outer spaces are gone, so "16pt" fails. "nan" needs its
    // own case because comparisons with it are false, and a test for too small or too large would
    // let it through.
    struct Case {
        const char *text;
        std::optional<double> size;
    } cases[] = {
        {"12", 12}, {" 16 ", 16}, {"10.5", 10.5}, {"1", 1}, {"400", 400},
        {"0", std::nullopt}, {"-3", std::nullopt}, {"401", std::nullopt}, {"1e9", std::nullopt},
        {"16pt", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"nan", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DictionarySettings::fontSize(c.text), c.size) << c.text;
}
