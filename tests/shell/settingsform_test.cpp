/*
 * Checks how the settings form moves values between its text boxes, the row in settings.db and the
 * shared state. load() fills the form from the shared state; save() cleans and checks the texts,
 * stores the columns and updates the shared address and day limits, and the test environment
 * collects the messages shown. Other tests cover a save that succeeds only in part and the tips
 * choice, which goes through SettingsStore.
 */
#include "common/settingsdatabase.h"
#include "shell/settingsform.h"
#include "common/sharedstate.h"
#include "shell/tipsatstartup.h"
#include "platform/settingsstore.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

using namespace brivola;

class SettingsFormTest : public test::TestEnv {
protected:
    // Opens its own connection for each read, so it sees what was really stored. If the database
    // does not open, the empty result equals no number and the comparison fails.
    static std::optional<int> column(const char *name)
    {
        Database db;
        if (!SettingsDatabase::open(db))
            return std::nullopt;
        return SettingsDatabase::readInt(db, name);
    }
};

TEST_F(SettingsFormTest, LoadShowsZeroForUnknownDays)
{
    shared().ServerIP = "example.org";
    SettingsFormValues v = SettingsForm::load();
    EXPECT_EQ(v.ip, "example.org");
    EXPECT_EQ(v.d1Text, "0");
    EXPECT_EQ(v.d2Text, "0");
    shared().DowngradeDays1 = 12;
    shared().NoDowngrade = 1;
    v = SettingsForm::load();
    EXPECT_EQ(v.d1Text, "12");
    EXPECT_TRUE(v.noDowngrade);
}

TEST_F(SettingsFormTest, SaveWritesTheRowAndTheSharedValues)
{
    SettingsFormValues v;
    // The blanks here and in " 7" must be gone from both the stored row and the shared state.
    v.ip = "  host.example:8080 ";
    v.d1Text = " 7";
    v.d2Text = "45";
    v.noDowngrade = true;
    v.rate = -3;
    v.volume = 80;
    EXPECT_TRUE(SettingsForm::save(v));
    EXPECT_TRUE(messages.messages.isEmpty());
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "ip"), QString("host.example:8080"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "d1"), 7);
    EXPECT_EQ(SettingsDatabase::readInt(db, "d2"), 45);
    // The column holds 1 when downgrading is switched off, the reverse of what its name suggests.
    EXPECT_EQ(SettingsDatabase::readInt(db, "Usedowngrade"), 1);
    EXPECT_EQ(SettingsDatabase::readInt(db, "viewspeed"), -3);
    EXPECT_EQ(SettingsDatabase::readInt(db, "voicevolume"), 80);
    const SharedState &s = shared();
    EXPECT_EQ(s.ServerIP, "host.example:8080");
    EXPECT_EQ(s.DowngradeDays1, 7);
    EXPECT_EQ(s.DowngradeDays2, 45);
    EXPECT_EQ(s.NoDowngrade, 1);
    // Rate and volume reach the shared state by the sliders, not by the close.
    EXPECT_EQ(s.SpeakRate, 0);
}

TEST_F(SettingsFormTest, BadDayBoxIsNamedAndTheRestIsStillStored)
{
    // These are the numbers in force before the save. A bad first box must leave 30 in place,
    // while the valid second box replaces 90 with 14.
    shared().DowngradeDays1 = 30;
    shared().DowngradeDays2 = 90;
    struct Case {
        const char *d1;
        const char *d2;
    };
    // A word, a negative number, one that is too large, an empty box and a fraction: each must be
    // refused, not cut down to a usable number.
    const Case cases[] = {{"abc", "14"}, {"-1", "14"}, {"40000", "14"}, {"", "14"}, {"3.5", "14"}};
    for (const Case &c : cases) {
        // Messages pile up over the passes, so without this the check for exactly one would fail
        // from the second pass on.
        messages.messages.clear();
        SettingsFormValues v;
        v.ip = "h";
        v.d1Text = c.d1;
        v.d2Text = c.d2;
        v.volume = 33;
        EXPECT_FALSE(SettingsForm::save(v)) << c.d1;
        ASSERT_EQ(messages.messages.size(), 1) << c.d1;
        EXPECT_TRUE(messages.last().startsWith(SettingsForm::BadDaysMessage));
        EXPECT_EQ(messages.last(), QString(SettingsForm::BadDaysMessage) + "30") << c.d1; // the number kept
        EXPECT_EQ(shared().DowngradeDays1, 30) << c.d1;
        EXPECT_EQ(shared().DowngradeDays2, 14);
        EXPECT_EQ(column("d1"), 30) << c.d1;
        EXPECT_EQ(column("d2"), 14);
        EXPECT_EQ(column("voicevolume"), 33);
    }
}

TEST_F(SettingsFormTest, TipsChoiceDefaultsToShown)
{
    // Nothing has been stored at this point, so a missing entry must count as "shown".
    EXPECT_TRUE(TipsAtStartup::enabled());
    TipsAtStartup::setEnabled(false);
    EXPECT_FALSE(TipsAtStartup::enabled());
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "0");
    TipsAtStartup::setEnabled(true);
    EXPECT_EQ(SettingsStore::get("Options", "Show Tips at Startup"), "1");
}

TEST_F(SettingsFormTest, ColumnsSettingsDbLacksAreSaidAndTheOthersStored)
{
    {
        // The inner block ends this connection's life before save() runs.
        Database db;
        ASSERT_TRUE(SettingsDatabase::open(db));
        ASSERT_TRUE(db.exec("alter table settings drop column viewspeed"));
    }
    SettingsFormValues v;
    v.ip = "host.example";
    v.d1Text = "8";
    v.d2Text = "60";
    v.rate = 4;
    v.volume = 55;
    // The result is false as soon as one value is not stored, even though the columns checked
    // below were written.
    EXPECT_FALSE(SettingsForm::save(v));
    EXPECT_EQ(messages.last(), QString::fromLatin1(SettingsDatabase::MissingColumnsMessage).arg("speech rate (viewspeed)"));
    EXPECT_EQ(column("d1"), 8);
    EXPECT_EQ(column("d2"), 60);
    EXPECT_EQ(column("voicevolume"), 55);

    // A settings.db that is not a database is named too, and left as it is.
    QFile file(SettingsDatabase::path());
    // SQLite does not accept 2048 letters x as a database. The same size afterwards shows that
    // save() did not replace the file with a new one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(2048, 'x'));
    file.close();
    EXPECT_FALSE(SettingsForm::save(v));
    EXPECT_TRUE(messages.last().startsWith("Your settings could not be stored in settings.db: ")) << messages.last().toStdString();
    EXPECT_EQ(QFileInfo(SettingsDatabase::path()).size(), 2048);
}
