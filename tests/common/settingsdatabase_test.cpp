/*
 * Checks the way of the settings between the single row in settings.db and the shared state.
 * loadIntoSharedState copies the row into the shared state, update changes columns of an existing
 * row, and store also makes a missing row and reports what it could not write. Each kind of
 * unreadable value has its own outcome: unknown, a default or the value held before.
 */
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "testenv.h"

using namespace brivola;

class SettingsTest : public test::TestEnv {};

TEST_F(SettingsTest, FreshRowLoadsIntoSharedState)
{
    SettingsDatabase::loadIntoSharedState();
    const SharedState &s = shared();
    EXPECT_EQ(s.ChineseDisplayFont, QString("Noto Sans CJK SC"));
    EXPECT_EQ(s.DowngradeDays1, 30);
    EXPECT_EQ(s.DowngradeDays2, 90);
    EXPECT_EQ(s.NoDowngrade, 0);
    EXPECT_EQ(s.SpeakVolume, 100);
}

TEST_F(SettingsTest, ASettingsFileAnotherBrivolaHasOnlyJustMadeGetsItsRow)
{
    // Two brivolas started at once on a new program folder: the second finds settings.db already
    // made by the first, but not yet its table. It waits for the table instead of going on
    // without settings.
    {
        // Opening makes the file but no table, and the block ends this connection before the load
        // begins.
        Database first;
        ASSERT_TRUE(first.open(SettingsDatabase::path(), true));
    }
    SettingsDatabase::loadIntoSharedState();
    EXPECT_EQ(shared().DowngradeDays1, 30);
    EXPECT_EQ(shared().ChineseDisplayFont, QString("Noto Sans CJK SC"));
    EXPECT_TRUE(SettingsDatabase::store({{"d2", 60}}).complete());
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    // The load has already made the row, so store must change it and not add a second one.
    EXPECT_EQ(db.scalar("select count(*) from settings").toInt(), 1);
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 60);
}

TEST_F(SettingsTest, WritesChangeOnlyTheirColumnsAndBindValues)
{
    // The value holds both kinds of quotes, so it comes back whole only if it is bound and not
    // pasted into the SQL text.
    ASSERT_TRUE(SettingsDatabase::update({{"ip", "host'with\"quotes"}, {"d1", 7}}));
    ASSERT_TRUE(SettingsDatabase::update({{"chinesefontname", "AR PL UKai"}}));
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "ip"), QString("host'with\"quotes"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "d1"), 7);
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 90);
    // Read with a capital letter although it was written as chinesefontname: the letter case of a
    // column name does not matter.
    EXPECT_EQ(SettingsDatabase::readText(db, "Chinesefontname"), QString("AR PL UKai"));
    // Unknown column: refused, nothing changes.
    EXPECT_FALSE(SettingsDatabase::update(db, {{"d2", 1}, {"nosuch; drop table settings", 1}}));
    // d2 is a valid column and comes first in the list, yet it keeps 90: one unknown name refuses
    // the whole update.
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 90);
}

TEST_F(SettingsTest, UnreadableRowLeavesAgeingDaysUnknown)
{
    {
        Database db;
        ASSERT_TRUE(SettingsDatabase::open(db));
        ASSERT_TRUE(db.exec("update settings set d1 = 'abc', ip = NULL"));
    }
    // Set before the load to show the difference: a NULL ip leaves the old value standing, while
    // an unreadable d1 clears its days to unknown.
    shared().ServerIP = "before";
    SettingsDatabase::loadIntoSharedState();
    EXPECT_FALSE(shared().DowngradeDays1.has_value());
    EXPECT_EQ(shared().DowngradeDays2, 90);
    EXPECT_EQ(shared().ServerIP, QString("before"));
    {
        Database db;
        ASSERT_TRUE(SettingsDatabase::open(db));
        ASSERT_TRUE(db.exec("delete from settings"));
        EXPECT_TRUE(SettingsDatabase::update(db, {{"d1", 3}})); // changes no row
        EXPECT_FALSE(SettingsDatabase::readInt(db, "d1").has_value());
    }
    // Forgets the 90 loaded above, so that the checks below see only what a load without a row
    // gives: no value, and not the 30 or 90 of a fresh row.
    SharedState::reset();
    SettingsDatabase::loadIntoSharedState();
    EXPECT_FALSE(shared().DowngradeDays2.has_value());
    EXPECT_FALSE(shared().NoDowngrade.has_value());
}

TEST_F(SettingsTest, EveryColumnThatExistsIsStoredAndTheMissingOnesAreNamed)
{
    {
        Database db;
        ASSERT_TRUE(SettingsDatabase::open(db));
        ASSERT_TRUE(db.exec("alter table settings drop column voicevolume"));
    }
    // The missing column stands between two good ones. Unlike update, store leaves it out and
    // still writes both ip before it and d1 after it.
    const SettingsDatabase::StoreResult r = SettingsDatabase::store({{"ip", "example.org"}, {"voicevolume", 40}, {"d1", 5}});
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.missing, QStringList{"voicevolume"});
    EXPECT_EQ(r.message(), "settings.db has no place for some settings, so they were not stored: speech volume (voicevolume). "
                           "The other settings were stored.");
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "ip"), QString("example.org"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "d1"), 5);

    // A volume that cannot be read is the designed volume, not silence.
    SettingsDatabase::loadIntoSharedState();
    EXPECT_EQ(shared().SpeakVolume, 100);
    EXPECT_EQ(shared().SpeakRate, 0);
    ASSERT_TRUE(db.exec("update settings set viewspeed = 'fast'"));
    // Any value but 0 will do here: it shows that an unreadable speed is set to 0 and does not
    // keep the old value, as the server address does.
    shared().SpeakRate = 7;
    SettingsDatabase::loadIntoSharedState();
    EXPECT_EQ(shared().SpeakRate, 0);

    // A settings table without its row gets one; a file that cannot be written is said.
    ASSERT_TRUE(db.exec("delete from settings"));
    // With no row, update reports success and changes nothing; store has to add the row first, or
    // the 9 would be lost.
    EXPECT_TRUE(SettingsDatabase::store(db, {{"d2", 9}}).complete());
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 9);
    // This makes only the present connection refuse writes, not the file, so the store below must
    // be given this same db.
    ASSERT_TRUE(db.exec("pragma query_only = 1"));
    const auto readOnly = SettingsDatabase::store(db, {{"d2", 10}});
    EXPECT_TRUE(readOnly.message().startsWith("Your settings could not be stored in settings.db: settings.db is read-only"))
        << readOnly.message().toStdString();
    // The failed store leaves the earlier value in place.
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 9);
}
