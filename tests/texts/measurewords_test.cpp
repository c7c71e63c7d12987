// Measure words and their examples: paging, the example lines and saving an example.

#include "common/worddatabase.h"
#include "texts/measurewords.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Runs against the shipped word database, restored before each test, so tests may add examples or
// drop tables.
class MeasureWordsTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Must be set before the restore and the open below; TearDown removes it so that later
        // tests in the same process do not inherit it.
        qputenv("BRIVOLA_DATA_DIR", QByteArray(BRIVOLA_BUILD_DATA_DIR)); // the shipped measure words
        WordDatabase::restoreShipped(WordDatabase::path());
        // Messages gathered so far are dropped, so a test starts with none.
        messages.messages.clear();
        ASSERT_TRUE(WordDatabase::open(db));
    }
    void TearDown() override
    {
        db.close();
        qunsetenv("BRIVOLA_DATA_DIR");
        TestEnv::TearDown();
    }
    Database db;
};

TEST_F(MeasureWordsTest, ShippedMeasureWordsHaveCharactersAndExamples)
{
    const auto words = MeasureWords::all(db);
    ASSERT_FALSE(words.isEmpty());
    int withExamples = 0;
    for (const MeasureWord &w : words) {
        EXPECT_EQ(w.character.size(), 1) << w.id;
        if (!MeasureWords::exampleLines(db, w.id).isEmpty())
            ++withExamples;
    }
    // Words without examples are allowed, but at least one must have some.
    EXPECT_GT(withExamples, 0);
}

TEST_F(MeasureWordsTest, ExampleLinesAndSaving)
{
    ExampleToSave e;
    e.mid = QStringLiteral("9001");
    // These codes are 一, 个 and 人. In the expected line, two tabs follow the characters, and a
    // comma with a tab separates pinyin from meaning.
    e.codes = {QStringLiteral("19968"), QStringLiteral("20010"), QStringLiteral("20154")};
    e.pinyin = QStringLiteral("p");
    e.meaning = QStringLiteral("m");
    const auto r = MeasureWords::saveExample(db, e);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    // The whole result is compared, so 9001 must be an ID without shipped examples.
    EXPECT_EQ(MeasureWords::exampleLines(db, 9001), QStringLiteral("一个人\t\tp,\tm\r\n"));
    EXPECT_TRUE(MeasureWords::exampleLines(db, 9002).isEmpty());
}

// Each attempt has a single fault. The table is dropped last, because the drop affects every later
// call.
TEST_F(MeasureWordsTest, RefusedExamplesSayWhy)
{
    ExampleToSave e;
    e.mid = QStringLiteral("1");
    EXPECT_EQ(MeasureWords::saveExample(db, e).message, MeasureWordTexts::NoCharacters);
    e.codes = {QStringLiteral("20010")};
    e.mid = QStringLiteral("one");
    EXPECT_EQ(MeasureWords::saveExample(db, e).message, MeasureWordTexts::BadId);
    e.mid = QStringLiteral("1");
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE Example")));
    EXPECT_EQ(MeasureWords::saveExample(db, e).message, MeasureWordTexts::NoTable);
    EXPECT_TRUE(MeasureWords::exampleLines(db, 1).isEmpty());
}

TEST_F(MeasureWordsTest, MissingTableGivesNoWords)
{
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE measure_words")));
    EXPECT_TRUE(MeasureWords::all(db).isEmpty());
}

TEST(MeasureWordCharacters, UnreadablePiecesGiveNothing)
{
    EXPECT_EQ(MeasureWords::characters(QStringLiteral("20010:")), QStringLiteral("个"));
    // Unreadable pieces are skipped without leaving a gap, unlike the empty cells of a dialogue
    // line.
    EXPECT_EQ(MeasureWords::characters(QStringLiteral("x:20010:99999:")), QStringLiteral("个"));
    EXPECT_TRUE(MeasureWords::characters(QString()).isEmpty());
}

// As in DialogueCursor, turning round repeats a word, but the ends differ: previous() before the
// first word gives nothing, while next() at the last word repeats it.
TEST(MeasureWordCursor, PagesLikeTheViewerButtons)
{
    MeasureWordCursor c(3);
    EXPECT_EQ(c.next(), 0); // shown at opening
    EXPECT_EQ(c.next(), 1);
    EXPECT_EQ(c.previous(), 1); // Previous right after Next: the same word
    EXPECT_EQ(c.previous(), 0);
    EXPECT_FALSE(c.previous());
    EXPECT_EQ(c.next(), 0);
    EXPECT_EQ(c.next(), 1);
    EXPECT_EQ(c.next(), 2);
    EXPECT_EQ(c.next(), 2); // the last word stays
    EXPECT_EQ(c.previous(), 2);
    EXPECT_EQ(c.next(), 2);

    // A default cursor has no words, so there is no last word to repeat and both directions give
    // nothing.
    MeasureWordCursor empty;
    EXPECT_FALSE(empty.next());
    EXPECT_FALSE(empty.previous());
}

} // namespace
