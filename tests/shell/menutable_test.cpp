/*
 * Checks which menu items are refused for the category of the chosen list, that item names are
 * unique and belong to a known menu, and where a few items lead. The refusal test finds an item by
 * name, turns the category into two flags through ListKinds and hands them to MenuTable::refusal
 * together with the item's guard. A last test covers the shortening of list names.
 */
#include "common/listkinds.h"
#include "shell/menutable.h"
#include "shell/shelltexts.h"

#include <gtest/gtest.h>

using namespace brivola;

TEST(MenuTable, GuardsRefuseWithTheirMessage)
{
    struct Case {
        const char *category; // category of the chosen list
        const char *item;
        const char *refusal;  // nullptr: allowed
    } cases[] = {
        {"Food", "EditDatabase", nullptr},
        {"Food", "dialogues", texts::NotDialogueList},
        {"Dialogues", "EditDatabase", texts::NotStudyList},
        {"Dialogues", "dialogues", nullptr},
        {"Dialogues", "dialog", nullptr},
        {"Texts", "multitest", texts::NotStudyList},
        {"Texts", "dialog", texts::NotDialogueList},
        {"Radicals", "translator", texts::NotStudyList},
        {"Radicals", "skarvel", nullptr},
        {"Texts", "Helpfile", nullptr},
    };
    for (const Case &c : cases) {
        const auto item = MenuTable::find(c.item);
        ASSERT_TRUE(item) << c.item;
        const QString cat = QString::fromLatin1(c.category);
        const auto refusal =
            MenuTable::refusal(item->guard, ListKinds::isStudyCategory(cat), ListKinds::isDialogueCategory(cat));
        // value_or turns a missing refusal into an empty text, so an item allowed by mistake fails
        // the comparison and the empty optional is not read.
        if (c.refusal)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal)) << c.category << " " << c.item;
        else
            EXPECT_FALSE(refusal) << c.category << " " << c.item;
    }
}

TEST(MenuTable, ItemsAreUniqueAndTheExportWindowIsShared)
{
    QStringList names;
    for (const MenuItem &i : MenuTable::items()) {
        // The check comes before the name is added, or each item would find itself.
        EXPECT_FALSE(names.contains(i.name)) << i.name.toStdString();
        names << i.name;
        EXPECT_TRUE(MenuTable::menus().contains(i.menu));
    }
    EXPECT_EQ(MenuTable::find("textfile")->target, MenuTable::find("impexp")->target);
    EXPECT_EQ(MenuTable::find("Helpfile")->target, QString("frmtrace.rtf"));
    EXPECT_EQ(MenuTable::find("translator")->action, MenuAction::Minimised);
}

TEST(ListKinds, ShortNameKeepsSeventeenCharacters)
{
    // The input has 21 letters, a to u; the 17th is q, so r to u are cut off.
    EXPECT_EQ(ListKinds::shortName("abcdefghijklmnopqrstu"), QString("abcdefghijklmnopq"));
}
