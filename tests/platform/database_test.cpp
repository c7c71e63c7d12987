#include "platform/database.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

using namespace brivola;

class DatabaseTest : public test::TestEnv {};

TEST(TableNames, PlainIdentifiersOnly)
{
    struct Case { const char *name; bool ok; };
    const Case cases[] = {
        {"List1", true}, {"my_words", true}, {"_x", true}, {"HSK3", true},
        {"", false}, {"1abc", false}, {"two words", false}, {"x\"; drop table categories; --", false},
        {"a-b", false}, {"select", false}, {"Table", false}, {"Counter", false}, {"\xc3\xa4ord", false},
        {"a'b", false}, {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcd", true},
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
