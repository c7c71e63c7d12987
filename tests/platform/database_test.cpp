#include "platform/database.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

using namespace brivola;

class DatabaseTest : public test::TestEnv {};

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
