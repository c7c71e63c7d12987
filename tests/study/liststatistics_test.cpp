/*
 * Checks the text lines that ListStatistics produces for chosen lists, and which lists it offers
 * for choosing. The fixture registers lists under several categories and fills them with words in
 * different piles; expected() turns plain counts into the full set of lines, so a test compares
 * whole reports. An empty selection means all study lists. Known characters are counted through
 * the scratch table countnr, which has to be empty after a calculation and must not carry rows
 * into the next one.
 */
#include "input/wordstore.h"
#include "study/liststatistics.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
class ListStatisticsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Alpha"));
        addList(QStringLiteral("Beta"), QStringLiteral("Other"));
        addList(QStringLiteral("Sys"), QStringLiteral("System"));
        // A category without a list: the row holds "@" where a list name would stand, and it must
        // neither be counted nor offered.
        ASSERT_TRUE(db.exec(QStringLiteral("insert into categories (categoryname, listname) values ('Empty', '@')")));
        addRow(QStringLiteral("Alpha"), {.chinese = codes(QStringLiteral("你好")), .category = 1});
        addRow(QStringLiteral("Alpha"), {.chinese = codes(QStringLiteral("你们")), .category = 2});
        addRow(QStringLiteral("Alpha"), {.chinese = codes(QStringLiteral("猫")), .category = 4});
        // A word with a null category falls in no pile and is missing from the total too: the
        // lists hold seven words, but the report over all of them says six.
        addRow(QStringLiteral("Alpha"), {.chinese = codes(QStringLiteral("狗")), .category = QVariant()});
        addRow(QStringLiteral("Beta"), {.chinese = codes(QStringLiteral("好")), .category = 1});
        addRow(QStringLiteral("Beta"), {.chinese = codes(QStringLiteral("鱼")), .category = 0});
        addRow(QStringLiteral("Sys"), {.chinese = codes(QStringLiteral("马")), .category = 1});
    }
    // The word total is the sum of the five piles, so a word outside piles 0 to 4 cannot be
    // expressed here. The empty strings are the blank lines of the report and count in the
    // comparison.
    static QStringList expected(int lists, int p0, int p1, int p2, int p3, int p4, int known)
    {
        QStringList out{QStringLiteral("Total number of study lists: %1").arg(lists), QString(),
                        QStringLiteral("Total number of words in your study lists: %1").arg(p0 + p1 + p2 + p3 + p4)};
        const int piles[] = {p0, p1, p2, p3, p4};
        for (int i = 0; i < 5; ++i)
            out << QString() << QStringLiteral("Total number of category %1 words in your study lists: %2").arg(i).arg(piles[i]);
        out << QString() << QStringLiteral("Total number of known characters(category 1 & 2): %1").arg(known);
        return out;
    }
};
} // namespace

TEST_F(ListStatisticsTest, LinesOverChosenLists)
{
    ListStatistics stats(db);
    // Over all lists, pile 0 has 鱼, pile 1 has 你好, 好 and 马, pile 2 has 你们 and pile 4 has 猫. The
    // known characters come from piles 1 and 2 alone: 你, 好, 们 and 马 make 4, with 猫 and 鱼 left out.
    const struct {
        const char *name;
        QStringList selection;
        QStringList lines;
    } cases[] = {
        // All: Alpha, Beta, List1 and Sys (a study list filed under "System" counts like any
        // other, the placeholder and the reserved tables do not); 你 and 好 count once each.
        {"all study lists", {}, expected(4, 1, 3, 1, 0, 1, 4)},
        {"list under System alone", {QStringLiteral("Sys")}, expected(1, 0, 1, 0, 0, 0, 1)},
        {"two lists", {QStringLiteral("Beta"), QStringLiteral("Sys")}, expected(2, 1, 2, 0, 0, 0, 2)},
        {"reserved table", {QStringLiteral("Measure_words")}, expected(0, 0, 0, 0, 0, 0, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stats.CalculateStats(c.selection), c.lines) << c.name;
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from countnr")).toInt(), 0);
}

TEST_F(ListStatisticsTest, LeftoverScratchRowsDoNotCount)
{
    ListStatistics stats(db);
    stats.CalculateStats({});
    // Stands for a row left behind by an earlier calculation. If it were counted, the last line
    // would say 5 instead of 4.
    ASSERT_TRUE(db.exec(QStringLiteral("insert into countnr (countcode) values ('12345')")));
    EXPECT_EQ(stats.CalculateStats({}).last(), QStringLiteral("Total number of known characters(category 1 & 2): 4"));
}

TEST_F(ListStatisticsTest, OfferedListsLeaveOutNonStudyCategories)
{
    ListStatistics stats(db);
    const QStringList offered = stats.offeredLists();
    EXPECT_TRUE(offered.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Sys")));
    EXPECT_TRUE(offered.contains(QStringLiteral("List1")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Measure_words")));
    EXPECT_FALSE(offered.contains(QStringLiteral("PileCombinations")));
    EXPECT_FALSE(offered.contains(QStringLiteral("@")));
}

// The compound finder's table of a list is filed under "System" beside List1; it holds copies of
// dictionary words, no words of the learner's own: List1 with 3 words and List1_Compounds with 2
// are one list of 3 words.
TEST_F(ListStatisticsTest, CompoundsTablesAreNoStudyLists)
{
    // Takes the fixture's other lists out of the register, so that List1 is the one study list
    // left and the counts below depend on it alone.
    ASSERT_TRUE(db.exec(QStringLiteral("delete from categories where listname <> 'List1'")));
    for (const char *word : {"山", "水", "火"})
        addRow(QStringLiteral("List1"), {.chinese = codes(QString::fromUtf8(word)), .category = 0});
    ASSERT_TRUE(WordStore(db).createCompoundsTable(QStringLiteral("List1")));
    // The codes are those of 山 (23665) and 水 (27700), put in piles 1 and 2 while the words of
    // List1 are in pile 0. Were this table counted, the report would show 2 lists, 5 words and 2
    // known characters instead of 1, 3 and 0.
    ASSERT_TRUE(db.exec(QStringLiteral("insert into List1_Compounds (Chinese, Category) values ('23665:', 1), ('27700:', 2)")));
    ListStatistics stats(db);
    EXPECT_EQ(stats.offeredLists(), QStringList{QStringLiteral("List1")});
    EXPECT_EQ(stats.CalculateStats({}), expected(1, 3, 0, 0, 0, 0, 0));
    // Naming the table outright does not bring it in either: the selection is filtered as well,
    // not just the offered lists.
    EXPECT_EQ(stats.CalculateStats({QStringLiteral("List1_Compounds")}), expected(0, 0, 0, 0, 0, 0, 0));
}
