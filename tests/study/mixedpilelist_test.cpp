/*
 * Runs MixedPileList against two small word lists and checks which rows it copies into the
 * pilecombinations table. The fixture stores five rows that differ in list, pile and test date.
 * The tests hand build() a request, then compare its returned count with the texts that built()
 * reads back from the table. Bad dates and failing inserts must give an empty optional and leave
 * the rows of the last good build in place, so those tests make a successful build first.
 */
#include "input/wordstore.h"
#include "study/mixedpilelist.h"
#include "study/studytexts.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
// The letter and digit that open each translation name its list and pile (a2 is Alpha, pile 2), so
// an expected list shows at a glance which rows a filter let through.
class MixedPileListTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Alpha"));
        addList(QStringLiteral("Beta"), QStringLiteral("Other"));
        // Neither this entry nor the Ghost one below gets a table here. They must not add rows or
        // make a build fail: requests without a list selection still expect exactly the five rows
        // added below.
        ASSERT_TRUE(db.exec(QStringLiteral("insert into categories (categoryname, listname) values ('Empty', '@')")));
        ASSERT_TRUE(db.exec(QStringLiteral("insert into categories (categoryname, listname) values ('Words', 'Ghost')")));
        addRow(QStringLiteral("Alpha"), {.translations = QStringLiteral("a0-early"), .category = 0, .testdate = QStringLiteral("2026-01-01")});
        addRow(QStringLiteral("Alpha"), {.translations = QStringLiteral("a2-mid"), .category = 2, .testdate = QStringLiteral("2026-03-01")});
        addRow(QStringLiteral("Alpha"), {.translations = QStringLiteral("a1-late"), .category = 1, .testdate = QStringLiteral("2026-06-01")});
        // The apostrophe checks that text with an SQL quote in it survives the copy unchanged.
        addRow(QStringLiteral("Beta"), {.translations = QStringLiteral("b0-it's"), .category = 0, .testdate = QStringLiteral("2026-03-01")});
        addRow(QStringLiteral("Beta"), {.translations = QStringLiteral("b2-late"), .category = 2, .testdate = QStringLiteral("2026-06-01")});
    }
    // Reads the table itself rather than asking MixedPileList. Sorting by text makes the result
    // independent of the order of copying; a query that fails gives the same empty list as an
    // empty table.
    QStringList built()
    {
        QStringList out;
        if (auto q = db.query(QStringLiteral("select translations from pilecombinations order by translations")))
            while (q->next())
                out << q->value(0).toString();
        return out;
    }
};
} // namespace

TEST_F(MixedPileListTest, FiltersByPileAndDateRangeInclusively)
{
    MixedPileList mixed(db);
    struct Case {
        const char *name;
        MixedPileRequest request;
        // The texts must stand in sorted order, because built() returns them that way.
        QStringList expected;
    };
    // In a request, no list names means all lists, and the five flags stand for piles 0 to 4. In
    // the second case, piles 0 and 2 leave a0, a2, b0 and b2; the limit of 2026-03-01 then drops
    // b2-late of June but keeps the two rows of that very day.
    const Case cases[] = {
        {"all piles, no dates", {{}, {true, true, true, true, true}, {}, {}, DateOption::Before},
         {"a0-early", "a1-late", "a2-mid", "b0-it's", "b2-late"}},
        {"piles 0 and 2 before a date (inclusive)", {{}, {true, false, true, false, false}, "2026-03-01", {}, DateOption::Before},
         {"a0-early", "a2-mid", "b0-it's"}},
        {"after a date", {{}, {true, true, true, false, false}, "2026-03-01", {}, DateOption::After},
         {"a1-late", "a2-mid", "b0-it's", "b2-late"}},
        {"between two dates whatever the option", {{}, {true, true, true, true, true}, "2026-03-01", "2026-03-01", DateOption::Before},
         {"a2-mid", "b0-it's"}},
        {"only selected lists", {{"Beta"}, {true, true, true, true, true}, {}, {}, DateOption::Before}, {"b0-it's", "b2-late"}},
        {"no pile ticked", {{}, {}, {}, {}, DateOption::Before}, {}},
    };
    // All cases write to the same table, so each build has to replace the rows of the one before.
    // The last case must clear the table and return 0, which is a success and not an empty
    // optional.
    for (const Case &c : cases) {
        const auto count = mixed.build(c.request);
        ASSERT_TRUE(count.has_value()) << c.name;
        EXPECT_EQ(*count, c.expected.size()) << c.name;
        EXPECT_EQ(built(), c.expected) << c.name;
    }
}

TEST_F(MixedPileListTest, RowsRememberTheirSource)
{
    MixedPileList mixed(db);
    ASSERT_EQ(mixed.build({{"Beta"}, {true, false, false, false, false}, {}, {}, DateOption::Before}), 1);
    auto q = db.query(QStringLiteral("select list, listid, pinyin, category, testdate from pilecombinations"));
    QSqlQuery &row = *q;
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("Beta"));
    // This is the ID of the source row, the first one added to Beta. List name and ID together
    // lead from a mixed row back to its origin.
    EXPECT_EQ(row.value(1).toLongLong(), 1);
    EXPECT_EQ(row.value(3).toInt(), 0);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("2026-03-01"));
}

TEST_F(MixedPileListTest, BadDateChangesNothing)
{
    MixedPileList mixed(db);
    // Fills the table first, so that the refused build below has five rows it could lose.
    ASSERT_EQ(mixed.build({{}, {true, true, true, true, true}, {}, {}, DateOption::Before}), 5);
    EXPECT_FALSE(mixed.build({{}, {true, true, true, true, true}, "31st of never", {}, DateOption::Before}).has_value());
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::NotADate).arg(QStringLiteral("31st of never")));
    EXPECT_EQ(built().size(), 5);
}

TEST_F(MixedPileListTest, FailedBuildKeepsThePreviousList)
{
    MixedPileList mixed(db);
    ASSERT_EQ(mixed.build({{}, {true, true, true, true, true}, {}, {}, DateOption::Before}), 5);
    // A source whose rows cannot be copied: the insert fails half way.
    ASSERT_TRUE(db.exec(QStringLiteral("create trigger refuse before insert on pilecombinations "
                                       "when new.list = 'Beta' begin select raise(abort, 'refused'); end")));
    // In SQLite, raise(abort) undoes just the statement that fired the trigger. Work done by
    // earlier statements of the same build needs a rollback of its own for the old rows to
    // survive.
    EXPECT_FALSE(mixed.build({{}, {true, true, true, true, true}, {}, {}, DateOption::Before}).has_value());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The pile list could not be created")));
    EXPECT_EQ(built().size(), 5);
}

TEST_F(MixedPileListTest, NeverCopiesItselfNorPlaceholders)
{
    // SQLite ignores case in table names, so this entry points at the very table that build()
    // fills.
    ASSERT_TRUE(db.exec(QStringLiteral("insert into categories (categoryname, listname) values ('Words', 'PileCombinations')")));
    MixedPileList mixed(db);
    EXPECT_FALSE(mixed.sourceLists().contains(QStringLiteral("@")));
    EXPECT_FALSE(mixed.sourceLists().contains(QStringLiteral("PileCombinations")));
    // A real list has to remain, otherwise an empty answer would pass the two checks above.
    EXPECT_TRUE(mixed.sourceLists().contains(QStringLiteral("List1")));
    ASSERT_EQ(mixed.build({{}, {true, true, true, true, true}, {}, {}, DateOption::Before}), 5);
    // A second build sees the mixed rows of the first but does not copy them.
    ASSERT_EQ(mixed.build({{}, {true, true, true, true, true}, {}, {}, DateOption::Before}), 5);
}

TEST_F(MixedPileListTest, CompoundsTablesAreNoSources)
{
    ASSERT_TRUE(WordStore(db).createCompoundsTable(QStringLiteral("Alpha")));
    ASSERT_TRUE(db.exec(QStringLiteral("insert into Alpha_Compounds (Translations, Category) values ('compound', 0)")));
    MixedPileList mixed(db);
    EXPECT_FALSE(mixed.sourceLists().contains(QStringLiteral("Alpha_Compounds")));
    EXPECT_TRUE(mixed.sourceLists().contains(QStringLiteral("List1")));
    // Tries both ways in: the empty selection that takes all lists, and the compounds table asked
    // for by name. Both builds must succeed without the compound row.
    for (const QStringList &selection : {QStringList(), QStringList{QStringLiteral("Alpha_Compounds")}}) {
        ASSERT_TRUE(mixed.build({selection, {true, true, true, true, true}, {}, {}, DateOption::Before}).has_value());
        EXPECT_FALSE(built().contains(QStringLiteral("compound")));
    }
}

TEST(MixedPileDatesTest, ParsesIsoDates)
{
    // Blanks around the date are ignored.
    EXPECT_EQ(MixedPileList::parseDate(QStringLiteral(" 2026-02-28 ")), QDate(2026, 2, 28));
    // Well formed, but February 2026 has 28 days, so the shape of the text alone is not enough.
    EXPECT_FALSE(MixedPileList::parseDate(QStringLiteral("2026-02-30")).has_value());
    EXPECT_FALSE(MixedPileList::parseDate(QStringLiteral("soon")).has_value());
}
