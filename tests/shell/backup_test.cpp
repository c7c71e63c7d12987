/*
 * Copies a word database to dated backup files and checks what lies on disk afterwards, using real
 * files below the home folder of the test environment. The fixture pins the clock and fills the
 * source with 50 known rows, so a test can predict the target's name and compare contents through
 * a separate connection. The cases run from a plain copy through a source in use, a blocked
 * folder, a size limit and a damaged source to the cleaning of part files. Several of them search
 * for "*.part-*" names at the end, because a finished or failed backup must not leave one behind.
 */
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "shell/backup.h"
#include "common/worddatabase.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace brivola;

namespace {

class BackupTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The pinned day appears in the file names the tests expect, such as dralmen2024-05-01.db.
        Clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
        // The table and all 50 rows go into one transaction, so they reach the file in a single
        // commit.
        Transaction tx(db);
        ASSERT_TRUE(db.exec("create table Words1 (Chinese text, Translations text)"));
        // Row i holds the number 20000 + i and the text "word i", so no two rows are alike and a
        // lost or swapped row shows. The last one reads back as "20049:=word 49".
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(db.exec("insert into Words1 values (?, ?)", {QString("%1:").arg(20000 + i), QString("word %1").arg(i)}));
        ASSERT_TRUE(tx.commit());
    }

    // Reads a file through a connection that lives only for this call. A file that cannot be
    // opened gives the single entry "cannot open", and a failed query gives an empty list, so two
    // unreadable files would compare as equal. Callers that compare two results need a check of
    // the size or of Result::ok beside it.
    static QStringList rows(const QString &path)
    {
        Database db;
        if (!db.open(path))
            return {"cannot open"};
        QStringList out;
        // The order by rowid gives the rows in the order of their insertion, which lets a test
        // look at last() for the newest row.
        auto q = db.query("select Chinese || '=' || Translations from Words1 order by rowid");
        while (q && q->next())
            out << q->value(0).toString();
        return out;
    }

    QString source() const { return home() + "/dralmen.db"; }
    // A folder that does not exist gives an empty list too, so an empty result alone does not
    // prove that a backup ran there.
    QStringList leftovers(const QString &folder) const
    {
        return QDir(folder).entryList({"*.part-*"}, QDir::Files);
    }
};

TEST_F(BackupTest, OneClickCopyOpensAndHoldsTheSameRows)
{
    const Backup::Result result = Backup::oneClick();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.target, home() + "/backup/dralmen2024-05-01.db") << "backup folder created, ISO date";
    EXPECT_EQ(rows(result.target), rows(source()));
    EXPECT_EQ(rows(result.target).size(), 50);
    Database copy;
    ASSERT_TRUE(copy.open(result.target));
    EXPECT_EQ(copy.scalar("pragma integrity_check").toString(), "ok");
    EXPECT_TRUE(leftovers(home() + "/backup").isEmpty());
}

TEST_F(BackupTest, SameDayBackupIsReplacedByTheLaterCopy)
{
    ASSERT_TRUE(Backup::oneClick().ok);
    {
        // The block drops this connection before the second backup runs. Rows 1 to 10 stay, so a
        // count of 10 tells the later copy from the first one with 50.
        Database db;
        ASSERT_TRUE(db.open(source()));
        ASSERT_TRUE(db.exec("delete from Words1 where rowid > 10"));
    }
    const Backup::Result again = Backup::oneClick();
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(rows(again.target).size(), 10);
    // The name holds the day but no time, so two backups of one day share a target, and no
    // numbered second file may appear.
    EXPECT_EQ(QDir(home() + "/backup").entryList(QDir::Files), QStringList({"dralmen2024-05-01.db"}));
}

TEST_F(BackupTest, CopyOfADatabaseInUseHoldsOnlyCommittedRows)
{
    Database writer;
    ASSERT_TRUE(writer.open(source()));
    // Committed while the database stays open: the row may still sit in the write-ahead log,
    // which a plain copy of the database file would miss.
    ASSERT_TRUE(writer.exec("insert into Words1 values ('2:', 'committed')"));
    // The transaction stays open across the backup and is rolled back only afterwards, so the copy
    // has to succeed beside an unfinished write.
    ASSERT_TRUE(writer.begin());
    ASSERT_TRUE(writer.exec("insert into Words1 values ('1:', 'uncommitted')"));
    const Backup::Result result = Backup::oneClick();
    writer.rollback();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QStringList copied = rows(result.target);
    // 50 rows from SetUp and the committed one. A copy that took in the open transaction would
    // hold 52.
    EXPECT_EQ(copied.size(), 51);
    EXPECT_EQ(copied.last(), "2:=committed");
}

TEST_F(BackupTest, CustomNameGetsDateAndExtensionAppended)
{
    // The date and ".db" go behind the chosen name as it was typed. An extension already there is
    // kept as part of the name, so "words.db" becomes "words.db2024-05-01.db".
    struct Case { const char *chosen; const char *target; };
    const Case cases[] = {
        {"/save/words", "/save/words2024-05-01.db"},
        {"/save/words.db", "/save/words.db2024-05-01.db"},
        {"/save/words.mdb", "/save/words.mdb2024-05-01.db"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Backup::customTarget(c.chosen, QDate(2024, 5, 1)), QString(c.target)) << c.chosen;

    // The table above only computes names; from here on a copy is really written, so its folder
    // has to exist.
    QDir().mkpath(home() + "/save");
    const Backup::Result result = Backup::toCustom(home() + "/save/words.db", Clock::today());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.target, home() + "/save/words.db2024-05-01.db");
    EXPECT_EQ(rows(result.target), rows(source()));
}

TEST_F(BackupTest, UnwritableTargetsAreReportedAndLeaveNothing)
{
    // A path below a regular file cannot be written, not even by root.
    QFile blocker(home() + "/backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    const Backup::Result oneClick = Backup::oneClick();
    EXPECT_FALSE(oneClick.ok);
    EXPECT_FALSE(oneClick.error.isEmpty());
    EXPECT_TRUE(Backup::failureText(oneClick).startsWith(Backup::FailedPrefix));

    const Backup::Result custom = Backup::toCustom(home() + "/backup/words", Clock::today());
    EXPECT_FALSE(custom.ok);
    EXPECT_FALSE(QFileInfo::exists(custom.target));
    // The search is in the home folder itself, since "backup" is a file here and has no entries to
    // list.
    EXPECT_TRUE(leftovers(home()).isEmpty());
}

// A backup that fills the disk names the copy that could not be written, not the word
// database, which is untouched (a file-size limit stands in for the full disk).
TEST_F(BackupTest, AFullDiskNamesTheBackupCopyThatFailed)
{
    {
        Database db;
        ASSERT_TRUE(db.open(source()));
        Transaction tx(db);
        // 200 texts of 1000 letters add at least 200000 bytes, twice the limit set below.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db.exec("insert into Words1 values (?, ?)", {QString("%1:").arg(30000 + i), QString(1000, 'w')}));
        ASSERT_TRUE(tx.commit());
    }
    const QStringList before = rows(source());
    // Guards the premise of the test: with a source smaller than the limit both copies could
    // succeed.
    ASSERT_GT(QFileInfo(source()).size(), 150000);
    // Both results are declared outside the next block so that they outlive the size limit, which
    // has to end before the checks open databases again.
    Backup::Result oneClick;
    Backup::Result custom;
    {
        // Room for the database's shared-memory file, not for a whole copy.
        test::FileSizeLimit limit(100000);
        oneClick = Backup::oneClick();
        custom = Backup::toCustom(home() + "/words", Clock::today());
    }
    for (const Backup::Result &r : {oneClick, custom}) {
        EXPECT_FALSE(r.ok);
        const QString text = Backup::failureText(r);
        // SQLite reports a write over the size limit as an I/O error, a full disk as such.
        EXPECT_TRUE(text.contains(QFileInfo(r.target).absoluteFilePath() + " could not be written")) << text.toStdString();
        // The source and the targets lie in the same home folder, so the message must carry the
        // target's full path to tell them apart.
        EXPECT_FALSE(text.contains("dralmen.db could not be written")) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.target));
    }
    EXPECT_TRUE(QFileInfo(oneClick.target).fileName().startsWith("dralmen2024-05-01"));
    EXPECT_TRUE(leftovers(home() + "/backup").isEmpty());
    EXPECT_TRUE(leftovers(home()).isEmpty());
    EXPECT_EQ(rows(source()), before);
}

TEST_F(BackupTest, FailedCopyKeepsTheEarlierBackup)
{
    const Backup::Result first = Backup::oneClick();
    ASSERT_TRUE(first.ok);
    QFile::remove(source());
    QFile broken(source());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A run of 4096 letters x has no SQLite file header, so the source exists but cannot be read
    // as a database.
    broken.write(QByteArray(4096, 'x'));
    broken.close();

    EXPECT_FALSE(Backup::oneClick().ok);
    // The failed backup aimed at the same name as the first one, because the day is the same. 50
    // rows here show that the target was not touched before the new copy was complete.
    EXPECT_EQ(rows(first.target).size(), 50);
    EXPECT_TRUE(leftovers(home() + "/backup").isEmpty());

    QFile::remove(source());
    const Backup::Result missing = Backup::oneClick();
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(QFileInfo::exists(source())) << "a missing database is not created by a backup";
}

} // namespace

TEST_F(BackupTest, LeftoversOfInterruptedBackupsAreCleanedAtTheNextBackupAndAtStart)
{
    const QString folder = home() + "/backup";
    QDir().mkpath(folder);
    QDir().mkpath(home() + "/save");
    // Writes a part file and sets its modification time back by ageSeconds. The age counts from
    // the real time, not from the pinned Clock, and flush() comes first because a later write of
    // buffered bytes would make the file new again.
    auto leave = [](const QString &path, int ageSeconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    };
    const QString stale = folder + "/dralmen2024-04-30.db.part-0123456789ab";
    leave(stale, 3600);
    // SQLite names its side files by adding a suffix such as -wal or -journal to the database
    // name, so a copy cut short can leave these behind as well.
    leave(stale + "-wal", 3600);
    leave(stale + "-journal", 3600);
    leave(folder + "/dralmen2024-04-29.db.part-ba9876543210", 3600);
    leave(folder + "/dralmen2024-04-28.db.part-ffffffffffff", 5); // another backup still running
    leave(folder + "/notes.txt", 3600);
    ASSERT_TRUE(Backup::oneClick().ok);
    // The four files aged an hour are gone, side files and other days' copies included. The one
    // aged 5 seconds stays, as it may belong to a running backup.
    EXPECT_EQ(leftovers(folder), QStringList{"dralmen2024-04-28.db.part-ffffffffffff"});
    EXPECT_TRUE(QFileInfo::exists(folder + "/notes.txt"));

    // A custom backup cleans the leftovers of its own name.
    leave(home() + "/save/words2024-05-01.db.part-00000000000a", 3600);
    leave(home() + "/save/other.db.part-00000000000b", 3600);
    ASSERT_TRUE(Backup::toCustom(home() + "/save/words", Clock::today()).ok);
    EXPECT_EQ(leftovers(home() + "/save"), QStringList{"other.db.part-00000000000b"});

    // The start-up cleans the backup folder.
    leave(folder + "/dralmen2024-04-27.db.part-0000000000cc-shm", 3600);
    // The result counts the removed files. The folder also holds the recent part file from above,
    // which is neither removed nor counted.
    EXPECT_EQ(Backup::removeLeftovers(), 1);
}
