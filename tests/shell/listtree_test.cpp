/*
 * Turns catalogue rows of category and list name into a tree and checks the result, first with
 * rows written by hand, then with rows read from a real word database. describe() flattens a tree
 * into one line of text, so a whole tree is compared with a single string. A separate test walks
 * one ListChoice through lists and categories and checks its two kind flags after each step.
 */
#include "common/worddatabase.h"
#include "shell/listtree.h"
#include "testenv.h"

using namespace brivola;

namespace {
// "Category: list, list | Category: ..." for a short comparison.
QString describe(const QList<ListTreeCategory> &tree)
{
    // A category without lists still prints its name and ": ", so an empty one before Food reads
    // "Empty:  | Food: Fruit", with one blank from ": " and one from " | ".
    QStringList parts;
    for (const ListTreeCategory &c : tree)
        parts << c.name + ": " + c.lists.join(", ");
    return parts.join(" | ");
}
} // namespace

TEST(ListTree, BuildsCategoriesWithTheirLists)
{
    struct Case {
        const char *what;
        QList<CatalogueRow> rows;
        const char *tree;
    };
    const Case cases[] = {
        {"nothing", {}, ""},
        {"lists below their category", {{"Food", "Fruit"}, {"Food", "Meat"}, {"System", "List1"}},
         "Food: Fruit, Meat | System: List1"},
        {"an empty category keeps its node", {{"Empty", "@"}, {"Food", "Fruit"}}, "Empty:  | Food: Fruit"},
        {"the empty mark is never a list, wherever it sorts", {{"Food", "1st"}, {"Food", "@"}, {"Food", "Meat"}},
         "Food: 1st, Meat"},
        {"blanks around names are dropped", {{" Food ", " Fruit "}, {"Food", "Meat"}}, "Food: Fruit, Meat"},
        {"rows without a category are left out", {{"", "Lost"}, {"  ", "Lost2"}, {"Food", "Fruit"}}, "Food: Fruit"},
        {"a list may carry its category's name", {{"Words", "Words"}}, "Words: Words"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(ListTree::build(c.rows)), QString(c.tree)) << c.what;
}

TEST(ListTree, ChoiceSetsTheListKind)
{
    struct Step {
        ListTreeKind kind;
        const char *name; // the category of a list, or the chosen category
        bool study, dialogue;
    };
    // One walk through the tree: each step starts from the kind the step before left.
    const Step steps[] = {
        {ListTreeKind::List, "System", true, false},      {ListTreeKind::Category, "Food", true, false},
        {ListTreeKind::Category, "Dialogues", false, true}, {ListTreeKind::Category, "Food", false, true},
        {ListTreeKind::List, "Dialogues", false, true},   {ListTreeKind::Category, "Texts", false, false},
        {ListTreeKind::List, "Food", true, false},         {ListTreeKind::List, "Texts", false, false},
        {ListTreeKind::List, "Radicals", false, false},
    };
    // One object must serve all steps, because choosing an ordinary category keeps the flags it
    // finds: "Food" leaves study on in step 1 but dialogue on in step 3, after "Dialogues". A
    // fresh object in each step would lose that difference.
    ListChoice choice;
    int i = 0;
    for (const Step &s : steps) {
        if (s.kind == ListTreeKind::List)
            choice.chooseList(s.name);
        else
            choice.chooseCategory(s.name);
        EXPECT_EQ(choice.isStudyList, s.study) << "step " << i;
        EXPECT_EQ(choice.isDialogueList, s.dialogue) << "step " << i;
        ++i;
    }
}

class ListTreeDatabaseTest : public test::TestEnv {};

TEST_F(ListTreeDatabaseTest, ReadsTheCatalogue)
{
    Database db;
    ASSERT_TRUE(WordDatabase::open(db));
    ListCatalogue cat(db);
    ASSERT_TRUE(cat.createCategory("Food"));
    ASSERT_TRUE(cat.createList("Fruit", "Food"));
    ASSERT_TRUE(cat.createCategory("Empty"));
    const auto tree = ListTree::read(db);
    QStringList names;
    for (const ListTreeCategory &c : tree)
        names << c.name;
    // Only "Food" and "Empty" are made above; the other four come with a new database. The indexes
    // 1 and 2 below rely on this alphabetical order.
    EXPECT_EQ(names, (QStringList{"Dialogues", "Empty", "Food", "Radicals", "System", "Texts"}));
    EXPECT_EQ(tree[2].lists, QStringList{"Fruit"});
    EXPECT_TRUE(tree[1].lists.isEmpty());
}
