// Small fixture copies of the reference databases, made with the schemas the data build uses.

#include "common/referencedatabases.h"

#include "testenv.h"

#include <gtest/gtest.h>
#include <memory>

using namespace brivola;
using Kind = ReferenceDatabases::Kind;

class ReferenceDatabasesTest : public test::TestEnv {};

TEST_F(ReferenceDatabasesTest, FilesAreFoundInTheProgramFolderInAnyCase)
{
    // Asked before the test has made any file, so opening must fail. The temporary Database lives
    // until the end of the whole expression, long enough for the call.
    EXPECT_FALSE(ReferenceDatabases::open(*std::make_unique<Database>(), Kind::Words));
    for (Kind kind : {Kind::Characters, Kind::Words, Kind::Radicals}) {
        Database db;
        // The file gets an upper-case name while ReferenceDatabases::open starts from
        // fileName(kind). Where file names are case-sensitive, it is found only if the search
        // ignores case; elsewhere this step passes either way.
        ASSERT_TRUE(db.open(home() + "/" + ReferenceDatabases::fileName(kind).toUpper(), true));
        QString error;
        ASSERT_TRUE(ReferenceDatabases::createSchema(db, kind, &error)) << error.toStdString();
        // Closed first, so that the second Database has to find the file by itself and read what
        // was really stored.
        db.close();
        Database reopened;
        EXPECT_TRUE(ReferenceDatabases::open(reopened, kind, &error)) << error.toStdString();
    }
}

// Compares the complete column list of each table, so a column that is added, renamed or moved
// fails here just as a lost one does.
TEST_F(ReferenceDatabasesTest, SchemasCarryTheColumnsTheReadersUse)
{
    struct Case {
        Kind kind;
        const char *table;
        QStringList columns;
    } cases[] = {
        {Kind::Characters, "chinese",
         {"nummer", "teckenkod", "forenklaform", "traditionellform", "chineseid", "kinesisktradikal", "summa",
          "strokeorder", "strokeanimation"}},
        {Kind::Characters, "pinyin", {"chineseid", "pinyin"}},
        {Kind::Characters, "transl", {"chineseid", "transls"}},
        {Kind::Characters, "on", {"chineseid", "on"}},
        {Kind::Characters, "tang", {"chineseid", "tang"}},
        {Kind::Words, "chinese",
         {"chinese", "pinyin", "chinaid", "pinyin3", "chineseunicode", "chineseunicodesimp", "chinesecode"}},
        {Kind::Words, "transl", {"chinaid", "transls"}},
        {Kind::Radicals, "radicals",
         {"id", "radical", "radicalpinyin", "radicalmeaning", "strokes", "altform1", "altform2"}},
    };
    for (const Case &c : cases) {
        Database db;
        ASSERT_TRUE(db.open(home() + "/" + ReferenceDatabases::fileName(c.kind), true));
        // Cases of the same kind share one file. The first case finds no table and makes the
        // schema; the later ones, such as pinyin after chinese, find their table already there.
        if (!db.tableExists(c.table)) {
            ASSERT_TRUE(ReferenceDatabases::createSchema(db, c.kind));
        }
        EXPECT_EQ(db.columns(c.table), c.columns) << c.table;
    }
}

// The codes and readings are stored in one letter case and asked for in another. SQLite's "="
// tells letter cases apart unless the column or the query says otherwise, so these lookups depend
// on the schema.
TEST_F(ReferenceDatabasesTest, TextComparesIgnoreLetterCase)
{
    Database words;
    ASSERT_TRUE(words.open(home() + "/kinesiskbig5kod.db", true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(words, Kind::Words));
    // The code mixes "&h" and "&H" and has lower-case digits, so it equals none of the spellings
    // asked for below.
    ASSERT_TRUE(words.exec("INSERT INTO chinese (chinese, pinyin, chinaid) VALUES ('&h4e2d&H570b', 'Zhong1 guo2', 7)"));
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (7, 'China')"));
    // A lookup that finds nothing would give 0, so the 7 shows that the row was found.
    EXPECT_EQ(words.scalar("SELECT chinaid FROM chinese WHERE chinese = ?", {"&H4E2D&H570B"}).toInt(), 7);
    // LIKE ignores the case of ASCII letters in SQLite by default, so this search for a part of a
    // word works apart from how "=" compares.
    EXPECT_EQ(words.scalar("SELECT count(*) FROM chinese WHERE chinese LIKE ?", {"%&H570B%"}).toInt(), 1);
    EXPECT_EQ(words.scalar("SELECT chinaid FROM chinese WHERE pinyin = ?", {"zhong1 guo2"}).toInt(), 7);
    EXPECT_EQ(words.scalar("SELECT chinaid FROM transl WHERE transls = ?", {"CHINA"}).toInt(), 7);

    Database chars;
    ASSERT_TRUE(chars.open(home() + "/qrndata.db", true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(chars, Kind::Characters));
    ASSERT_TRUE(chars.exec("INSERT INTO chinese (nummer, teckenkod, chineseid) VALUES (20013, '&H4E2D', 1)"));
    // The other way round: stored in upper case, asked for in lower case.
    EXPECT_EQ(chars.scalar("SELECT nummer FROM chinese WHERE teckenkod = ?", {"&h4e2d"}).toInt(), 20013);
    // A character is one row: a second row with the same CharNumber is refused.
    EXPECT_FALSE(chars.exec("INSERT INTO chinese (nummer, teckenkod, chineseid) VALUES (20013, '&H4E2D', 2)"));
}
