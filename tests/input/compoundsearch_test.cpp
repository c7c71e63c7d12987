// The compound finder's walk and the compounds viewer's listing over a small dictionary.

#include "common/worddatabase.h"
#include "input/compoundsearch.h"
#include "input/wordstore.h"
#include "referencedata.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// 学习 is saved in simplified characters; the dictionary keys its words by 學 and 習.
class CompoundSearchTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        // The base class sets up first. A fatal failure further down in this method makes
        // GoogleTest skip the test's body, so no test runs on a half-filled dictionary.
        TestEnv::SetUp();
        ASSERT_TRUE(data.create());
        // Each row gives the character's number, the same number in &H form (23398 is &H5B66), its
        // simplified form and its traditional form. A character leaves its own kind empty, and 生
        // leaves out both.
        const test::CharacterRow rows[] = {
            {23398, "&H5B66", {}, "&H5B78"},          // 学
            {23416, "&H5B78", "&H5B66", {}},          // 學
            {20064, "&H4E60", {}, "&H7FD2"},          // 习
            {32722, "&H7FD2", "&H4E60", {}},          // 習
            {29983, "&H751F"},                        // 生 (no other form)
            {32244, "&H7DF4", "&H7EC3", {}},          // 練
            {32451, "&H7EC3", {}, "&H7DF4"},          // 练
        };
        for (const auto &r : rows)
            ASSERT_TRUE(data.addCharacter(r));
        ASSERT_TRUE(data.addWord(1, "&H5B78&H7FD2", "xue2 xi2", {"to learn", "to study"}));
        ASSERT_TRUE(data.addWord(2, "&H5B78&H751F", "xue2 sheng5", {"student"}));
        ASSERT_TRUE(data.addWord(3, "&H7DF4&H7FD2", "lian4 xi2", {"exercise", "drill", "practice"}));
        // A word without translations, which the viewer's listing has to pass over.
        ASSERT_TRUE(data.addWord(4, "&H751F", "sheng1", {}));
        search = std::make_unique<CompoundSearch>(data.characters, data.words);
    }

    // Declared before the search object so that it is destroyed after it.
    test::ReferenceData data;
    std::unique_ptr<CompoundSearch> search;
};

TEST_F(CompoundSearchTest, WalksTheWordsOfEachCharacterInSimplifiedCharacters)
{
    CompoundFinder finder(*search);
    // The codes are decimal numbers, each closed by a colon, and true asks for simplified
    // characters. 学 is looked up as 學, which finds words 1 and 2, and the results are turned back
    // into simplified form.
    finder.Findwords(QStringLiteral("23398:20064:"), true);
    ASSERT_TRUE(finder.current());
    EXPECT_EQ(finder.current()->characters, QStringLiteral("学习"));
    EXPECT_EQ(finder.current()->codeList, QStringLiteral("&H5B66:&H4E60:"));
    EXPECT_EQ(finder.current()->pinyin, QStringLiteral("xue\u0301 xi\u0301"));
    EXPECT_EQ(finder.current()->translations, QStringLiteral("to learn, to study"));
    // The status counts from 1, while characterIndex() counts from 0.
    EXPECT_EQ(finder.status(), QStringLiteral("学: character 1 of 2, word 1 of 2"));

    finder.nextEntry();
    ASSERT_TRUE(finder.current());
    EXPECT_EQ(finder.current()->characters, QStringLiteral("学生"));
    // The program's one tone-mark conversion: the neutral syllable keeps no digit.
    EXPECT_EQ(finder.current()->pinyin, QStringLiteral("xue\u0301 sheng"));
    finder.nextEntry(); // past the last word: nothing on show, and it stays so
    EXPECT_FALSE(finder.current());
    finder.nextEntry();
    EXPECT_FALSE(finder.current());

    // Moving on works even after the words of the first character have run out. 习 finds words 1
    // and 3, so 学习 comes up a second time: the walk doesn't skip words already shown under another
    // character.
    finder.nextCharacter();
    EXPECT_EQ(finder.characterIndex(), 1);
    ASSERT_TRUE(finder.current());
    EXPECT_EQ(finder.current()->characters, QStringLiteral("学习"));
    finder.nextEntry();
    ASSERT_TRUE(finder.current());
    EXPECT_EQ(finder.current()->characters, QStringLiteral("练习"));
    EXPECT_EQ(finder.current()->translations, QStringLiteral("exercise, drill, practice"));

    finder.nextCharacter(); // the last character: nothing on show, the character stays
    EXPECT_FALSE(finder.current());
    EXPECT_EQ(finder.characterIndex(), 1);
    EXPECT_EQ(finder.status(), CompoundTexts::NoMoreCharacters);
}

TEST_F(CompoundSearchTest, TraditionalCharactersShowAndStoreTheDictionaryCodes)
{
    CompoundFinder finder(*search);
    // Codes in &H form are accepted as well as decimal ones. With false, the entry keeps the
    // dictionary's own characters and codes instead of the simplified ones.
    finder.Findwords(QStringLiteral("&H5B78:"), false);
    ASSERT_TRUE(finder.current());
    EXPECT_EQ(finder.current()->characters, QStringLiteral("學習"));
    EXPECT_EQ(finder.current()->codeList, QStringLiteral("&H5B78:&H7FD2:"));
}

TEST_F(CompoundSearchTest, ACharacterOutsideTheCharacterDatabaseFindsNothing)
{
    CompoundFinder finder(*search);
    // "X" first: no word at all (never the whole dictionary); then 学 finds its own words only.
    finder.Findwords(QStringLiteral("88:23398:"), true);
    EXPECT_FALSE(finder.current());
    EXPECT_EQ(finder.wordCount(), 0);
    EXPECT_EQ(finder.status(), QStringLiteral("X: character 1 of 2 is not in the character database"));
    // An unknown character doesn't stop the walk, and it still counts in "1 of 2".
    finder.nextCharacter();
    EXPECT_EQ(finder.wordCount(), 2);

    // A known character followed by an unknown one: the unknown one does not reuse the last code.
    finder.Findwords(QStringLiteral("23398:88:"), true);
    finder.nextCharacter();
    EXPECT_EQ(finder.wordCount(), 0);
    EXPECT_FALSE(finder.current());

    // "%" matches any text in an SQL LIKE pattern, and an empty pattern between wildcards would do
    // the same. Both must find nothing rather than every word.
    EXPECT_TRUE(search->wordsContaining(QStringLiteral("%")).isEmpty());
    EXPECT_TRUE(search->wordsContaining(QString()).isEmpty());
    EXPECT_TRUE(search->listing(u'X').isEmpty());
}

TEST_F(CompoundSearchTest, NothingSavedLeavesTheFinderEmpty)
{
    CompoundFinder finder(*search);
    // No text, a lone separator and text that isn't a number. The same finder is used for all
    // three, and stepping through it must be harmless although there is nothing to step to.
    for (const QString &codes : {QString(), QStringLiteral(":"), QStringLiteral("abc:")}) {
        finder.Findwords(codes, true);
        finder.nextEntry();
        finder.nextCharacter();
        EXPECT_FALSE(finder.current()) << codes.toStdString();
    }
}

TEST_F(CompoundSearchTest, TheViewerListsEachWordOnceWithItsFirstTranslation)
{
    // The listing takes the character itself, not a code. Unlike the finder's entries, its words
    // stay in the dictionary's characters, and only the first of several translations is shown.
    const QList<ListedCompound> words = search->listing(u'\u4E60'); // 习, looked up as 習
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].characters, QStringLiteral("學習"));
    EXPECT_EQ(words[0].pinyin, QStringLiteral("xue\u0301 xi\u0301"));
    EXPECT_EQ(words[0].translation, QStringLiteral("to learn"));
    EXPECT_EQ(words[1].translation, QStringLiteral("exercise"));
    // A listed word is one line of three fields, followed by a blank line with Windows line ends.
    EXPECT_EQ(CompoundSearch::listingText(words.mid(0, 1)),
              QStringLiteral("學習 | xue\u0301 xi\u0301 | to learn\r\n\r\n"));
    // 生 alone has no translation: only 學生 is listed.
    EXPECT_EQ(search->listing(u'\u751F').size(), 1);
}

TEST_F(CompoundSearchTest, SavingAnEntryGoesIntoTheCompoundsTable)
{
    Database list;
    ASSERT_TRUE(WordDatabase::open(list));
    CompoundFinder finder(*search);
    finder.Findwords(QStringLiteral("23398:"), true);
    // A copy of the first word of 学, which is 学习. The saves below all use it.
    const CompoundEntry entry = *finder.current();

    // saveCompound returns the message to show, and an empty string means that the entry was
    // stored. The compounds table doesn't exist yet, so this save is refused; saving doesn't
    // create it.
    EXPECT_EQ(saveCompound(list, QStringLiteral("List1"), entry, entry.pinyin, entry.translations, QStringLiteral("2")),
              CompoundTexts::NoCompoundsTable.arg(QStringLiteral("List1")));
    ASSERT_TRUE(WordStore(list).createCompoundsTable(QStringLiteral("List1")));
    // The table is there now, so it is the empty weight that stops this save.
    EXPECT_EQ(saveCompound(list, QStringLiteral("List1"), entry, entry.pinyin, entry.translations, QString()),
              CompoundTexts::NoWeight);
    // SQL text inside a list name is treated as part of the name, so the answer is simply that no
    // such table exists.
    EXPECT_EQ(saveCompound(list, QStringLiteral("List1\"; DROP TABLE List1; --"), entry, entry.pinyin, entry.translations,
                           QStringLiteral("2")),
              CompoundTexts::NoCompoundsTable.arg(QStringLiteral("List1\"; DROP TABLE List1; --")));
    // An entry with nothing in it is refused even though the table and the weight are fine.
    EXPECT_EQ(saveCompound(list, QStringLiteral("List1"), CompoundEntry{}, QString(), QString(), QStringLiteral("1")),
              CompoundTexts::NoEntry);

    EXPECT_EQ(saveCompound(list, QStringLiteral("List1"), entry, entry.pinyin, entry.translations, QStringLiteral("2")),
              QString());
    EXPECT_EQ(saveCompound(list, QStringLiteral("List1"), entry, entry.pinyin, entry.translations, QStringLiteral("2")),
              QString());
    auto q = list.query(QStringLiteral("SELECT Chinese, Pinyin, Translations, Weight, chinesechars, Category FROM List1_Compounds"));
    ASSERT_TRUE(q && q->next());
    // The simplified codes are stored, as the finder was asked for simplified characters.
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("&H5B66:&H4E60:"));
    // The stored pinyin ends in a blank that the entry's own pinyin doesn't have.
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("xue\u0301 xi\u0301 "));
    EXPECT_EQ(q->value(2).toString(), QStringLiteral("to learn, to study"));
    EXPECT_EQ(q->value(3).toInt(), 2);
    EXPECT_EQ(q->value(4).toString(), QStringLiteral("学习"));
    EXPECT_EQ(q->value(5).toInt(), 0);
    EXPECT_TRUE(q->next()); // saved twice, stored twice
    // The list's table has survived, so the DROP TABLE text in the name above was not run.
    EXPECT_TRUE(list.tableExists(QStringLiteral("List1")));
}

} // namespace
