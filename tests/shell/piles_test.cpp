/*
 * Follows the piles of a study list from the stored words to the screen: counting words per pile,
 * turning counts into bar widths and labels, and moving words that have not been tested for long
 * to a later pile. The database tests share a fixture with a fixed clock; they add words with a
 * chosen pile and test date, run the count or the ageing, and read the piles back by row id. The
 * last test checks the index on the pile column, which ageing must keep working with.
 */
#include "platform/clock.h"
#include "shell/listcatalogue.h"
#include "shell/piles.h"
#include "common/worddatabase.h"
#include "testenv.h"

using namespace brivola;

namespace {
// A value's position in the braces is its pile number. The loop does not check the length, so a
// caller must not give more values than PileCounts holds.
PileCounts counts(std::initializer_list<int> c)
{
    PileCounts out{};
    int i = 0;
    for (int v : c)
        out[i++] = v;
    return out;
}
} // namespace

TEST(PileBars, WidthsShareTheTotalAndLabelsShowCounts)
{
    struct Case {
        const char *name;
        PileCounts counts;
        // The bars of a list with words share a width of 250 by count: 2, 3 and 5 out of 10 words
        // give 50, 75 and 125. A pile with no words gets width 0 and is hidden, but keeps its
        // label.
        std::array<float, 5> widths; // 0 = hidden
        std::array<const char *, 5> labels;
    } cases[] = {
        {"two three five", counts({2, 3, 0, 0, 5}), {50, 75, 0, 0, 125},
         {"0\r\n(2)", "1\r\n(3)", "2\r\n(0)", "3\r\n(0)", "4\r\n(5)"}},
        {"one pile holds all", counts({0, 0, 7, 0, 0}), {0, 0, 250, 0, 0},
         {"0\r\n(0)", "1\r\n(0)", "2\r\n(7)", "3\r\n(0)", "4\r\n(0)"}},
        {"two equal piles", counts({0, 4, 0, 4, 0}), {0, 125, 0, 125, 0},
         {"0\r\n(0)", "1\r\n(4)", "2\r\n(0)", "3\r\n(4)", "4\r\n(0)"}},
        {"empty list", counts({0, 0, 0, 0, 0}), {0, 0, 0, 0, 0},
         {"0\r\n(0)", "1\r\n(0)", "2\r\n(0)", "3\r\n(0)", "4\r\n(0)"}},
        {"no list chosen", Piles::noList(), {0, 0, 0, 0, 0}, {"0\r\n()", "1\r\n()", "2\r\n()", "3\r\n()", "4\r\n(0)"}},
    };
    for (const Case &c : cases) {
        const auto bars = Piles::bars(c.counts);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(bars[i].visible, c.widths[i] > 0) << c.name << " pile " << i;
            EXPECT_FLOAT_EQ(bars[i].width, c.widths[i]) << c.name << " pile " << i;
            EXPECT_EQ(bars[i].label, QString::fromLatin1(c.labels[i])) << c.name << " pile " << i;
        }
    }
}

TEST(PileTexts, TooltipsAndColours)
{
    EXPECT_EQ(Piles::text(2), QString("Known words/characters"));
    // The frame text has two blanks after "Known" and the tooltip has one, so the two cannot be
    // swapped for each other.
    EXPECT_EQ(Piles::frameText(2), QString("Known  words/characters"));
    EXPECT_EQ(Piles::text(0), QString("Unmarked(neutral) words/characters"));
    EXPECT_EQ(Piles::color(3), 0x004080FF);
    EXPECT_EQ(Piles::color(4), 0x00800080);
    // The array holds pile numbers in the order they are shown: pile 0, the unmarked words, stands
    // third, between piles 2 and 3.
    EXPECT_EQ(Piles::DisplayOrder, (std::array<int, 5>{1, 2, 0, 3, 4}));
}

class PileDbTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ASSERT_TRUE(WordDatabase::open(db));
        // A fixed day keeps Clock::today() the same through a whole test, so a run over midnight
        // cannot shift the day limits.
        Clock::setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    }
    // The pile is a QVariant so that a test can also store NULL or a fraction. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void addWord(const QString &list, const QVariant &pile, const QDate &tested)
    {
        // A table name cannot be bound to a placeholder in SQL, so it is quoted into the statement
        // while the values are bound.
        ASSERT_TRUE(db.exec("insert into " + quoteIdentifier(list) + " (Chinese, Category, Testdate) values ('20320:', ?, ?)",
                            {pile, Clock::isoDate(tested)}))
            << db.error().toStdString();
    }
    // Callers count ids from 1 in the order the rows were added, so a row put in between shifts
    // the ids of those after it.
    int pileOf(const QString &list, qint64 id)
    {
        return db.scalar("select Category from " + quoteIdentifier(list) + " where ID = ?", {id}).toInt();
    }
    Database db;
};

TEST_F(PileDbTest, CountIgnoresRowsOutsideThePilesAndFailsOnOtherTables)
{
    const QDate today = Clock::today();
    for (int p : {0, 0, 1, 1, 1, 4, 4, 4, 4, 4})
        addWord("List1", p, today);
    addWord("List1", QVariant(), today); // no pile
    addWord("List1", 7, today);
    addWord("List1", 2.5, today); // between two piles: in none
    const auto c = Piles::count(db, "List1");
    ASSERT_TRUE(c);
    // Thirteen rows are stored and ten counted. Had 2.5 been rounded, pile 2 or 3 would show 1
    // here.
    EXPECT_EQ(*c, counts({2, 3, 0, 0, 5}));
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createList("Talk", "Dialogues"));
    EXPECT_FALSE(Piles::count(db, "Talk")) << "a dialogue list has no piles";
    // A table that does not exist gives no result at all, so a failed count can be told from an
    // empty list, whose counts are all 0.
    EXPECT_FALSE(Piles::count(db, "Gone"));
}

TEST_F(PileDbTest, AgeingMovesOnlyStaleWellKnownWordsStrictlyBeforeTheCutOff)
{
    const QDate today = Clock::today();
    struct Row {
        int pile;
        int daysAgo;
        // With limits of 30 and 90 days, a pile-1 word moves to pile 2 after more than 30 days,
        // and a pile-2 word to pile 3 after more than 90. A word exactly 30 or 90 days old is not
        // yet past that limit. Piles 0, 3 and 4 do not age, however old the date.
        int expected;
    } rows[] = {
        {1, 30, 1}, {1, 31, 2}, {1, 90, 2}, {1, 91, 3}, {2, 91, 3}, {2, 89, 2},
        {0, 400, 0}, {4, 400, 4}, {3, 400, 3}, {1, 0, 1},
    };
    for (const Row &r : rows)
        addWord("List1", r.pile, today.addDays(-r.daysAgo));
    const int moved = Piles::ageAtStart(db, today, 0, 30, 90);
    // The result counts moves, not words: the rows of 31, 90 and 91 days leave pile 1, then the
    // two 91-day rows leave pile 2.
    EXPECT_EQ(moved, 3 + 2); // the 91-day pile-1 row moves twice
    qint64 id = 1;
    for (const Row &r : rows) {
        EXPECT_EQ(pileOf("List1", id), r.expected) << "pile " << r.pile << ", " << r.daysAgo << " days";
        ++id;
    }
}

TEST_F(PileDbTest, AgeingReadsTestDatesAsDatesAcrossAYearAndLeavesOtherFormsAlone)
{
    // Today is 2 January: a pile-1 word tested on New Year's Eve stays, one tested 32 days ago
    // falls. Stored dates with a time of day count by their day; a test date after today (the
    // clock was set back) moves nothing; a date stored in another form is never taken for an
    // old one.
    const QDate today(2027, 1, 2);
    // The limits fall on 2026-12-03 and 2026-10-04. Compared as plain text, "12/31/2026" and the
    // empty date would sort before both and be aged, so these rows show that the form of the date
    // is checked too.
    const struct {
        const char *testdate;
        int expected;
    } rows[] = {
        {"2026-12-31", 1},          {"2026-12-01", 2},          {"2026-10-01", 3},
        {"2026-12-31 23:59:00", 1}, {"2026-11-01T08:00:00", 2}, {"2027-03-01", 1},
        {"31.12.2026", 1},          {"12/31/2026", 1},          {"", 1},
    };
    for (const auto &r : rows)
        ASSERT_TRUE(db.exec("insert into List1 (Chinese, Category, Testdate) values ('20320:', 1, ?)",
                            {QString::fromLatin1(r.testdate)}));
    ASSERT_TRUE(db.exec("insert into List1 (Chinese, Category, Testdate) values ('20320:', 1, NULL)"));
    // The day is passed in, so ageing works from 2 January 2027 although the fixture's clock
    // stands in June 2026.
    Piles::ageAtStart(db, today, 0, 30, 90);
    qint64 id = 1;
    for (const auto &r : rows)
        EXPECT_EQ(pileOf("List1", id++), r.expected) << r.testdate;
    // The loop left id one past the rows of the table above, which is the row stored with NULL.
    EXPECT_EQ(pileOf("List1", id), 1) << "no test date";
}

TEST_F(PileDbTest, AgeingSkipsTextsDialoguesRadicalsMeasureWordsAndUnknownSettings)
{
    // 500 days is past both limits, so an aged pile-1 word ends in pile 3 and a skipped one stays
    // in pile 1.
    const QDate old = Clock::today().addDays(-500);
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createList("Rad", "Radicals"));
    // A measure-word table that has piles all the same is still left alone.
    ASSERT_TRUE(db.exec("DROP TABLE Measure_words"));
    ASSERT_TRUE(db.exec(WordDatabase::createStatement("Measure_words", ListKind::Study)));
    // Dropping the table left its catalogue row in place. It is listed under "System" like List1,
    // which does age, so its category cannot be what keeps it out.
    ASSERT_TRUE(cat.categoryOf("Measure_words") == "System");
    ASSERT_TRUE(cat.createCategory("Food"));
    ASSERT_TRUE(cat.createList("Fruit", "Food"));
    for (const char *l : {"List1", "Rad", "Measure_words", "Fruit"})
        addWord(l, 1, old);

    // Settings that could not be read, or ageing switched off: nothing moves.
    EXPECT_EQ(Piles::ageAtStart(db, Clock::today(), std::nullopt, 30, 90), 0);
    EXPECT_EQ(Piles::ageAtStart(db, Clock::today(), 0, std::nullopt, std::nullopt), 0);
    // The third argument switches ageing off when it is 1; 0 lets it run, as the call further down
    // shows.
    EXPECT_EQ(Piles::ageAtStart(db, Clock::today(), 1, 30, 90), 0);
    EXPECT_EQ(pileOf("List1", 1), 1);

    Piles::ageAtStart(db, Clock::today(), 0, 30, 90);
    EXPECT_EQ(pileOf("List1", 1), 3);
    EXPECT_EQ(pileOf("Fruit", 1), 3);
    EXPECT_EQ(pileOf("Rad", 1), 1);
    EXPECT_EQ(pileOf("Measure_words", 1), 1);
}

TEST_F(PileDbTest, StudyListsGetThePileIndexOnceAndOnlyThey)
{
    auto pileIndexes = [this](const QString &table) {
        return db.scalar("select count(*) from pragma_index_list(?) i, pragma_index_info(i.name) c "
                         "where c.seqno = 0 and c.name = 'Category'", {table}).toInt();
    };
    ListCatalogue catalogue(db);
    ASSERT_TRUE(catalogue.createList("Fresh", "System"));
    ASSERT_TRUE(catalogue.createList("Talk", "Dialogues"));
    EXPECT_EQ(pileIndexes("List1"), 1);
    EXPECT_EQ(pileIndexes("Fresh"), 1);
    // A list made before the index existed gets it at start, and only once.
    ASSERT_TRUE(db.exec("create table Older(" + WordDatabase::columnList(ListKind::Study)));
    EXPECT_EQ(pileIndexes("Older"), 0);
    EXPECT_TRUE(WordDatabase::ensurePileIndexes(db));
    EXPECT_TRUE(WordDatabase::ensurePileIndexes(db));
    for (const char *table : {"List1", "Fresh", "Older"})
        EXPECT_EQ(pileIndexes(table), 1) << table;
    EXPECT_EQ(pileIndexes("Talk"), 0) << "dialogues have no piles";
    // Names with a slash cannot be list names, so the index never blocks one.
    EXPECT_FALSE(isPlainTableName("Older/piles"));
    ASSERT_TRUE(db.exec("insert into categories (categoryname, listname) values ('System', 'Older')"));
    addWord("Older", 1, QDate(2020, 1, 1));
    // Piles::age takes the two limits without the on/off switch. Each move changes the indexed
    // column, so this also shows that ageing works with the index in place.
    Piles::age(db, Clock::today(), 30, 90);
    EXPECT_EQ(pileOf("Older", 1), 3);
}
