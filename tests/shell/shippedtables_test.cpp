// The tables that ship inside the word database and their catalogue rows.

#include "platform/database.h"
#include "shell/listcatalogue.h"
#include "common/worddatabase.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brivola;

class ShippedTablesTest : public test::TestEnv {};

TEST_F(ShippedTablesTest, FreshDatabaseHasTheShippedTablesAndTheirLists)
{
    Database db;
    QString error;
    ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    for (const char *table : {"pilecombinations", "countnr", "radicallist", "measure_words", "Example", "shorttexts"})
        EXPECT_TRUE(db.tableExists(table)) << table;
    ListCatalogue cat(db);
    EXPECT_EQ(cat.categoryOf("Radicallist"), QString("Radicals"));
    EXPECT_EQ(cat.categoryOf("Measure_words"), QString("System"));
    EXPECT_EQ(cat.categoryOf("PileCombinations"), QString("System"));

    // The mixed pile list reads like a study list and remembers its source row.
    EXPECT_EQ(db.columns("pilecombinations"),
              (QStringList{"id", "chinesechars", "chinese", "pinyin", "translations", "weight", "category", "testdate",
                           "correct", "wrong", "list", "listid"}));
    ASSERT_TRUE(db.exec("INSERT INTO PileCombinations (chinese, list, listid) VALUES ('20013:', 'Food', 4)"));
    auto q = db.query("SELECT id, Weight, Category, Correct, Wrong, length(Testdate) FROM pilecombinations");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
    EXPECT_EQ(q->value(1).toInt(), 1);
    EXPECT_EQ(q->value(2).toInt(), 0);
    EXPECT_EQ(q->value(3).toInt() + q->value(4).toInt(), 0);
    EXPECT_EQ(q->value(5).toInt(), 10);

    // countnr holds each code once.
    ASSERT_TRUE(db.exec("INSERT INTO countnr (countcode) VALUES ('20013')"));
    EXPECT_FALSE(db.exec("INSERT INTO countnr (countcode) VALUES ('20013')"));
    // Example rows keep the column order the entry window writes in.
    EXPECT_EQ(db.columns("example"), (QStringList{"ID", "mid", "word", "pinyin", "meaning"}));
    EXPECT_EQ(db.columns("measure_words"), (QStringList{"id", "chinese", "chinesechars", "pinyin", "translations"}));
}

TEST_F(ShippedTablesTest, OlderDatabaseGetsTheMissingTablesAndCatalogueRows)
{
    Database db;
    ASSERT_TRUE(db.open(WordDatabase::path(), true));
    ASSERT_TRUE(db.exec("CREATE TABLE categories (categoryname TEXT COLLATE NOCASE, listname TEXT COLLATE NOCASE)"));
    for (const char *row : {"Radicals|@", "System|List1", "Texts|@", "Food|Fruit"})
        ASSERT_TRUE(db.exec("INSERT INTO categories VALUES (?, ?)",
                            {QString(row).section('|', 0, 0), QString(row).section('|', 1, 1)}));
    ASSERT_TRUE(db.exec(WordDatabase::createStatement("List1", ListKind::Study)));
    ASSERT_TRUE(db.exec(WordDatabase::createStatement("Fruit", ListKind::Study)));

    for (int run = 0; run < 2; ++run) { // the second run changes nothing
        QString error;
        ASSERT_TRUE(WordDatabase::ensureSchema(db, &error)) << error.toStdString();
        QStringList rows;
        if (auto q = db.query("SELECT categoryname || '/' || listname FROM categories ORDER BY 1"))
            while (q->next())
                rows << q->value(0).toString();
        EXPECT_EQ(rows, (QStringList{"Food/Fruit", "Radicals/Radicallist", "System/List1", "System/Measure_words",
                                     "System/PileCombinations", "Texts/@"}))
            << run;
    }
    EXPECT_TRUE(db.tableExists("radicallist"));
    EXPECT_TRUE(db.tableExists("pilecombinations"));
}

TEST_F(ShippedTablesTest, EmptyOrMissingWordDatabaseGetsItsShippedRowsBackAndADamagedOneIsKept)
{
    // The installed copy the program folder is seeded from.
    qputenv("BRIVOLA_DATA_DIR", QByteArray(BRIVOLA_BUILD_DATA_DIR));
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(BRIVOLA_BUILD_DATA_DIR) + "/dralmen.db"));
    const QString file = WordDatabase::path();
    auto shippedRows = [&] {
        Database db;
        EXPECT_TRUE(db.open(file));
        return db.scalar("select count(*) from radicallist").toInt() + db.scalar("select count(*) from measure_words").toInt();
    };
    // Zero bytes (a crash while it was first written): made anew on open, and said.
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_EQ(QFileInfo(file).size(), 0);
    {
        Database db;
        QString error;
        ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    }
    EXPECT_EQ(messages.last(), WordDatabase::RestoredEmptyMessage);
    EXPECT_GT(shippedRows(), 200);

    // Missing in a folder that was in use: the start-up restores it.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(WordDatabase::restoreShipped(file));
    EXPECT_EQ(messages.last(), WordDatabase::RestoredMissingMessage);
    EXPECT_GT(shippedRows(), 200);

    // Damaged: never overwritten, the open says why.
    messages.messages.clear();
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    EXPECT_FALSE(WordDatabase::restoreShipped(file));
    Database db;
    QString error;
    EXPECT_FALSE(WordDatabase::open(db, &error));
    EXPECT_TRUE(error.contains("not a readable database")) << error.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), 4096);
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A new word database that cannot get its tables (the disk fills up; a file-size limit stands in
// for it) is not left behind: the next start would take a database without tables for the
// learner's own and never give it the shipped lists. (On a full disk the message says so in
// plain words; SQLite calls a file-size limit a disk I/O error.)
TEST_F(ShippedTablesTest, AWordDatabaseThatCannotBeMadeIsNotLeftBehind)
{
    const QString file = WordDatabase::path();
    ASSERT_FALSE(QFileInfo::exists(file));
    QString error;
    {
        test::FileSizeLimit limit(40 * 1024); // room for the journal's index, not for the tables
        Database db;
        EXPECT_FALSE(WordDatabase::open(db, &error));
    }
    EXPECT_TRUE(error.startsWith("The word database " + file + " could not be made: ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("Nothing was lost, and no half-made file was left behind.")) << error.toStdString();
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({"dralmen.db*"}, QDir::Files | QDir::Hidden), QStringList{});

    Database db;
    ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    EXPECT_TRUE(db.tableExists("List1"));
}
