/*
 * Checks how tone digits in Pinyin become accented letters, first on bare strings and then across
 * the lists of a word database. The string test is a table of inputs and expected outputs. The
 * database tests fill lists, run the update over the whole catalogue and compare three things: the
 * outcome it returns, the messages shown and the rows left in the tables.
 */
#include "listfiles_fixture.h"

#include "common/worddatabase.h"
#include "webservice/listfiletexts.h"
#include "webservice/pinyinupdate.h"

using namespace brivola;
using test::WordRow;

TEST(MarkTones, DigitsBecomePrecomposedMarks)
{
    // The mark goes on the e in "xie4" and "nüe4", on the last vowel in "liu2" and on the o in
    // "gou3". A 5 stays, and so does a digit with no vowel before it: "m2ni3" gives "m2nǐ". Text
    // that already has marks, precomposed or combining, comes back unchanged.
    const QList<QPair<QString, QString>> cases{
        {"ni3hao3", "nǐhǎo"},
        {"Ai4", "Ài"},
        {"hao3 ma5", "hǎo ma5"},
        {"lü4", "lǜ"},
        {"nüe4", "nüè"},
        {"lu:4 se4", "lǜ sè"},
        {"xie4", "xiè"},
        {"liu2", "liú"},
        {"gou3", "gǒu"},
        {"ni3 hao", "nǐ hao"},
        {"nǐhǎo", "nǐhǎo"},
        {"m2", "m2"},
        {"m2ni3", "m2nǐ"},
        {"Shanghai da4", "Shanghai dà"},
        {"", ""},
        {"zho\u0304ng", "zho\u0304ng"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PinyinUpdate::MarkTones(c.first), c.second) << c.first.toStdString();
}

class PinyinUpdateTest : public test::ListFilesFixture {};

TEST_F(PinyinUpdateTest, UpdatesEveryStudyListAndLeavesTheOthers)
{
    makeList("Mine", {{"你好", "ni3hao3", "hello"}, {"吗", "ma5", "?"}, {"猫", QVariant(), "cat"}});
    ASSERT_TRUE(words.exec("INSERT INTO categories VALUES ('Empty', '@')"));
    // This test creates no table called NoTable; such a catalogue entry must not keep the other
    // lists from being updated.
    ASSERT_TRUE(words.exec("INSERT INTO categories VALUES ('Mine', 'NoTable')"));
    ASSERT_TRUE(words.exec(WordDatabase::createStatement("Talk", ListKind::Dialogue)));
    ASSERT_TRUE(words.exec("INSERT INTO categories VALUES ('Dialogues', 'Talk')"));
    ASSERT_TRUE(words.exec("INSERT INTO Talk (Chinese, Pinyin) VALUES ('x', 'ni3')"));
    ASSERT_TRUE(words.exec("INSERT INTO List1 (ChineseChars, Pinyin) VALUES ('好', 'hao3')"));

    const auto outcome = PinyinUpdate::run(words);
    EXPECT_TRUE(outcome.catalogueRead);
    // One row of Mine and one of List1. The neutral "ma5" and the NULL Pinyin are not counted.
    EXPECT_EQ(outcome.rowsChanged, 2);
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::PinyinUpdateDone});
    EXPECT_EQ(rowsOf("Mine"), (QList<WordRow>{{"你好", "nǐhǎo", "hello"}, {"吗", "ma5", "?"}, {"猫", QVariant(), "cat"}}));
    EXPECT_EQ(words.scalar("SELECT Pinyin FROM List1").toString(), "hǎo");
    EXPECT_EQ(words.scalar("SELECT Pinyin FROM Talk").toString(), "ni3");
}

TEST_F(PinyinUpdateTest, ReportsWhatCouldNotBeDone)
{
    makeList("Good", {{"你", "ni3", "you"}});
    makeList("Locked", {{"好", "hao3", "good"}, {"马", "ma3", "horse"}});
    ASSERT_TRUE(words.exec("CREATE TRIGGER no_horses BEFORE UPDATE ON Locked WHEN new.Pinyin = 'mǎ' "
                           "BEGIN SELECT RAISE(ABORT, 'no horses'); END"));
    const auto outcome = PinyinUpdate::run(words);
    EXPECT_EQ(outcome.failedLists, QStringList{"Locked"});
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::ListsNotUpdated).arg("Locked")});
    EXPECT_EQ(rowsOf("Good").at(0)[1].toString(), "nǐ");
    // One transaction per list: the row before the failing one keeps its digits too.
    EXPECT_EQ(rowsOf("Locked").at(0)[1].toString(), "hao3");

    // Drops the first run's message, so the count of one below belongs to the second run alone.
    messages.messages.clear();
    ASSERT_TRUE(words.exec("DROP TABLE categories"));
    EXPECT_FALSE(PinyinUpdate::run(words).catalogueRead);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("The list catalogue cannot be read")) << messages.last().toStdString();
}
