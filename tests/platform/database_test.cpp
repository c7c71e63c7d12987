#include "platform/database.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <thread>

using namespace brivola;

class DatabaseTest : public test::TestEnv {
protected:
    // A new database file with a table t holding one row.
    static void makeTable(Database &db, const QString &file)
    {
        ASSERT_TRUE(db.open(file, true));
        ASSERT_TRUE(db.exec("create table t (x)"));
        ASSERT_TRUE(db.exec("insert into t values (1)"));
    }
};

TEST(TableNames, AnyQuotableNameOfAtMost64Characters)
{
    struct Case { const char *name; bool ok; };
    const Case cases[] = {
        {"List1", true}, {"my_words", true}, {"_x", true}, {"HSK 1", true}, {"1abc", true}, {"select", true},
        {"\xe5\x8a\xa8\xe7\x89\xa9", true}, {"a-b", true}, {"\xc3\xa4ord", true},
        {"", false}, {"x\"; drop table categories; --", false}, {"a'b", false}, {"a`b", false}, {"a/b", false},
        {"a\\b", false}, {"tab\there", false}, {"line\nbreak", false}, {"sqlite_x", false}, {"SQLITE_master", false},
        {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcd", true},
        {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcde", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isPlainTableName(QString::fromUtf8(c.name)), c.ok) << c.name;
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(quoteSqlText(QStringLiteral("it's")), QStringLiteral("it''s"));
}

TEST_F(DatabaseTest, MissingAndCorruptFilesAreReportedNotCrashed)
{
    Database db;
    EXPECT_FALSE(db.open(home() + "/missing.db"));
    EXPECT_FALSE(db.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home() + "/missing.db"));

    QFile junk(home() + "/junk.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(db.open(home() + "/junk.db"));
    EXPECT_TRUE(db.error().contains("not a readable database")) << db.error().toStdString();
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    Database db;
    ASSERT_TRUE(db.open(home() + "/t.db", true));
    ASSERT_TRUE(db.exec("create table t (v text)"));
    {
        Transaction tx(db);
        ASSERT_TRUE(db.exec("insert into t values (?)", {"a"}));
    }
    EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 0);
    {
        Transaction tx(db);
        ASSERT_TRUE(db.exec("insert into t values (?)", {"x'); drop table t; --"}));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(db.scalar("select v from t").toString(), QString("x'); drop table t; --"));
    EXPECT_TRUE(db.tableExists("T"));
    EXPECT_EQ(db.columns("t"), QStringList{"v"});
}

TEST_F(DatabaseTest, FullDiskAndReadOnlyFilesAreNamedAsSuch)
{
    Database db;
    ASSERT_TRUE(db.open(home() + "/full.db", true));
    ASSERT_TRUE(db.exec("create table t (x)"));
    // A database that may not grow stands in for a full disk.
    ASSERT_TRUE(db.exec("pragma max_page_count = " + db.scalar("pragma page_count").toString()));
    EXPECT_FALSE(db.exec("insert into t values (?)", {QString(100000, 'x')}));
    EXPECT_EQ(db.failure(), Database::Failure::DiskFull);
    EXPECT_EQ(db.failureText(), "The disk is full: full.db could not be written. Make room on the disk and try again.");

    ASSERT_TRUE(db.exec("pragma query_only = 1"));
    EXPECT_FALSE(db.exec("insert into t values (1)"));
    EXPECT_EQ(db.failure(), Database::Failure::ReadOnly);
    EXPECT_TRUE(db.failureText().startsWith("full.db is read-only")) << db.failureText().toStdString();
    ASSERT_TRUE(db.exec("pragma query_only = 0"));
    EXPECT_TRUE(db.exec("select count(*) from t"));
    EXPECT_EQ(db.failure(), Database::Failure::None);
}

// Opening a database in write-ahead mode writes its shared-memory file beside it. When that
// cannot be written (a full disk; here a file-size limit stands in for it) the file is still
// sound: the learner is told that it could not be opened for writing and that the data is
// intact, never that the file is not a readable database.
TEST_F(DatabaseTest, ADatabaseThatCannotBeOpenedForWritingIsSaidToBeIntact)
{
    const QString file = home() + "/dralmen.db";
    {
        Database db;
        makeTable(db, file);
        ASSERT_EQ(db.scalar("pragma journal_mode").toString(), QStringLiteral("wal"));
    }
    ASSERT_FALSE(QFileInfo::exists(file + "-shm"));
    QString error;
    {
        test::FileSizeLimit limit(1000);
        Database db;
        EXPECT_FALSE(db.open(file));
        error = db.error();
    }
    EXPECT_TRUE(error.startsWith(file + " could not be opened for writing")) << error.toStdString();
    EXPECT_TRUE(error.contains("The data in it is intact")) << error.toStdString();
    EXPECT_FALSE(error.contains("not a readable database")) << error.toStdString();

    Database db;
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 1);
}

TEST_F(DatabaseTest, SecondProgramWaitsForTheFirstOnesWrite)
{
    const QString file = home() + "/shared.db";
    {
        Database setup;
        makeTable(setup, file);
    }
    // The first program writes in a transaction that lasts a moment, on a thread of its own.
    std::atomic<bool> writing{false};
    std::thread first([&] {
        Database db;
        if (!db.open(file))
            return;
        Transaction tx(db);
        db.exec("insert into t values (2)");
        writing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        tx.commit();
    });
    while (!writing)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The second reads, then writes, in one transaction: it waits instead of "database is locked".
    Database second;
    ASSERT_TRUE(second.open(file));
    {
        Transaction tx(second);
        ASSERT_TRUE(tx.active()) << second.error().toStdString();
        const int count = second.scalar("select count(*) from t").toInt();
        EXPECT_TRUE(second.exec("insert into t values (?)", {count + 1})) << second.error().toStdString();
        EXPECT_TRUE(tx.commit()) << second.error().toStdString();
    }
    first.join();
    EXPECT_EQ(second.scalar("select max(x) from t").toInt(), 3);
}

TEST_F(DatabaseTest, DatabaseWritableAgainIsWrittenWithoutRemovingFilesByHand)
{
    const QString file = home() + "/again.db";
    Database first;
    makeTable(first, file);
    // Journal files made while the database was read-only carry read-only permissions.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char *side : {"-wal", "-shm"}) {
        ASSERT_TRUE(QFileInfo::exists(file + side)) << side;
        ASSERT_TRUE(QFile::setPermissions(file + side, readOnly));
    }
    Database again;
    ASSERT_TRUE(again.open(file));
    for (const char *side : {"-wal", "-shm"})
        EXPECT_TRUE(QFileInfo(file + side).permissions() & QFileDevice::WriteOwner) << side;
    EXPECT_TRUE(again.exec("insert into t values (2)")) << again.error().toStdString();
    EXPECT_EQ(again.scalar("select count(*) from t").toInt(), 2);
}

TEST_F(DatabaseTest, KeptStatementsFollowSchemaChangesLocksAndNesting)
{
    Database db;
    ASSERT_TRUE(db.open(home() + "/kept.db", true));
    ASSERT_TRUE(db.exec("create table t (a integer, b text)"));
    const QString insert = "insert into t (a, b) values (?, ?)";
    const QString lookup = "select b from t where a = ?";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db.exec(insert, {i, QString("v%1").arg(i)}));
    EXPECT_EQ(db.scalar(lookup, {2}).toString(), QString("v2"));
    EXPECT_FALSE(db.scalar(lookup, {7}).isValid()) << "no row: nothing left over from the last call";

    // A kept statement neither holds the table nor a transaction: it can be dropped and rebuilt
    // with other columns, and the same text then works on the new table.
    ASSERT_TRUE(db.exec("drop table t"));
    EXPECT_FALSE(db.exec(insert, {1, "x"}));
    EXPECT_TRUE(db.error().contains("no such table")) << db.error().toStdString();
    ASSERT_TRUE(db.exec("create table t (b text, a integer, c integer)"));
    ASSERT_TRUE(db.exec(insert, {5, "five"}));
    EXPECT_EQ(db.scalar(lookup, {5}).toString(), QString("five"));

    // Rolled-back writes through kept statements are gone; a query handed out while the same
    // text runs through scalar() reads on undisturbed.
    {
        Transaction tx(db);
        ASSERT_TRUE(db.exec(insert, {6, "six"}));
    }
    EXPECT_FALSE(db.scalar(lookup, {6}).isValid());
    for (int i = 10; i < 15; ++i)
        ASSERT_TRUE(db.exec(insert, {i, QString("v%1").arg(i)}));
    auto outer = db.query("select a from t where a >= ? order by a", {10});
    ASSERT_TRUE(outer);
    QStringList seen;
    while (outer->next())
        seen << db.scalar(lookup, {outer->value(0)}).toString();
    EXPECT_EQ(seen, QStringList({"v10", "v11", "v12", "v13", "v14"}));

    // Another connection can write once ours is idle (WAL, no reader left open).
    Database other;
    ASSERT_TRUE(other.open(home() + "/kept.db"));
    EXPECT_TRUE(other.exec("drop table t"));
    db.close();
    EXPECT_FALSE(db.exec(insert, {1, "x"}));
}
