#include "platform/database.h"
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
