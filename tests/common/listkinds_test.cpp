#include "common/listkinds.h"
#include "common/worddatabase.h"
#include "shell/listtree.h"
#include "shell/piles.h"
#include "shell/studylistreset.h"
#include "study/liststatistics.h"
#include "study/mixedpilelist.h"
#include "testenv.h"
#include "webservice/listfiles.h"

#include <QDate>

using namespace brivola;

TEST(ListKinds, OneRuleFromCategoryAndName)
{
    struct Case {
        const char *category, *list;
        ListKind kind;
    } cases[] = {
        {"Food", "Fruit", ListKind::Study},
        {"System", "List1", ListKind::Study},
        {"frequency", "Top100", ListKind::Study},
        {"Dialogues", "Talk", ListKind::Dialogue},
        {"dialogues", "Talk", ListKind::Dialogue},
        {"Texts", "Story", ListKind::Text},
        {"texts", "Story", ListKind::Text},
        {"TEXTS ", "Story", ListKind::Text},
        {"Radicals", "Radicallist", ListKind::Radical},
        {"System", "Measure_words", ListKind::Reserved},
        {"System", "pilecombinations", ListKind::Reserved},
        {"Food", "Measure_words", ListKind::Reserved},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListKinds::kindOf(c.category, c.list), c.kind) << c.category << "/" << c.list;
    EXPECT_EQ(WordDatabase::kindForCategory("texts"), ListKind::Text);
}

namespace {
class ListKindCallers : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ASSERT_TRUE(WordDatabase::open(db));
        // A category spelt in lower case, a study list, a dialogue and an empty category.
        add("texts", "Story", ListKind::Text);
        add("Food", "Fruit", ListKind::Study);
        add("Dialogues", "Talk", ListKind::Dialogue);
        ASSERT_TRUE(db.exec("insert into categories (categoryname, listname) values ('Empty', '@')"));
        for (const char *list : {"List1", "Fruit"})
            ASSERT_TRUE(db.exec(QStringLiteral("insert into %1 (Chinese, Category, Testdate, Correct) "
                                               "values ('20320:', 2, '2020-01-01', 3)").arg(quoteIdentifier(list))));
    }
    void add(const char *category, const char *list, ListKind kind)
    {
        ASSERT_TRUE(db.exec(WordDatabase::createStatement(list, kind)));
        ASSERT_TRUE(db.exec("insert into categories (categoryname, listname) values (?, ?)", {category, list}));
    }
    Database db;
};
} // namespace

TEST_F(ListKindCallers, EveryToolTakesTheSameStudyLists)
{
    const QStringList study{"Fruit", "List1"};
    EXPECT_EQ(ListKinds::listsOfKind(db, ListKind::Study), study);
    EXPECT_EQ(ListStatistics(db).offeredLists(), study);
    EXPECT_EQ(MixedPileList(db).sourceLists(), study);

    // The tools that change piles take the mixed pile list as well.
    EXPECT_EQ(ListKinds::listsWithPiles(db), study + QStringList{"PileCombinations"});
    EXPECT_EQ(ListFiles::lists(db).value_or(QStringList()), ListKinds::listsWithPiles(db));
    StudyListReset::Result reset = StudyListReset::run(db, StudyListReset::Change::Counters);
    ASSERT_TRUE(reset.ok);
    EXPECT_EQ(reset.changed, ListKinds::listsWithPiles(db));
    EXPECT_TRUE(reset.passedOver.isEmpty()) << reset.passedOver.join(",").toStdString();

    // Ageing moves the old words of both study lists and touches nothing else.
    EXPECT_EQ(Piles::age(db, QDate(2026, 1, 1), 10, 20), 2);

    ListChoice choice;
    choice.chooseList("texts");
    EXPECT_FALSE(choice.isStudyList);
    choice.chooseList("System");
    EXPECT_TRUE(choice.isStudyList);
    choice.chooseCategory("TEXTS");
    EXPECT_FALSE(choice.isStudyList);
}

// A name is taken by any list or category that has the same name once both are normalised
// (NFC) and their letter case ignored: "Café" typed as one character or as "e" and an accent.
TEST_F(ListKindCallers, NamesThatAreTheSameAfterNormalisationAreTaken)
{
    add("Food", "Caf\u00e9", ListKind::Study);
    for (const QString &name : {QStringLiteral("Cafe\u0301"), QStringLiteral("CAF\u00c9"), QStringLiteral("CAFE\u0301"),
                                QStringLiteral("food")})
        EXPECT_TRUE(ListKinds::nameTaken(db, name)) << name.toStdString();
    for (const QString &name : {QStringLiteral("Cafe"), QStringLiteral("Caf\u00e8")})
        EXPECT_FALSE(ListKinds::nameTaken(db, name)) << name.toStdString();
}
