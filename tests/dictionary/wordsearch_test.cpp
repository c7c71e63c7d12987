// English and pinyin searches of the word dictionary, the result area they fill and saving the
// shown word to a study list.

#include "dictionary/dictionaryresults.h"
#include "common/radicals.h"
#include "common/referencedatabases.h"
#include "dictionary/studylistsaver.h"
#include "dictionary/wordsearch.h"
#include "dictionary_fixture.h"
#include "common/charcodelist.h"
#include "common/worddatabase.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Runs the searches against the fixture's words and characters databases, so the expected ids,
// codes and texts are tied to the rows stored there. Some tests call WordSearch directly and
// compare entry ids. Others set the options of a DictionaryResults, run a search and read the
// fields it filled; there the options must be set before the search, and a "search more" call
// continues from the search before it. The saving tests pass character codes, reading and meanings
// to StudyListSaver, and one test takes them straight from a search to check that both sides fit
// together.
class WordSearchTest : public test::DictionaryFixture {};

// Keeps the order and the duplicates of the rows, so an entry matched by two meanings appears
// twice. A failed search gives the same empty list as a search without matches; a test that must
// tell them apart has to check the optional first.
QList<qint64> ids(const std::optional<QList<WordRow>> &rows)
{
    QList<qint64> out;
    for (const WordRow &r : rows.value_or(QList<WordRow>{}))
        out.append(r.chinaid);
    return out;
}

// The code must be one that parseCode accepts, as its result is dereferenced at once, and the
// character must fit in a single QChar.
QString charOf(const QString &code) { return QString(QChar(*CharCode::parseCode(code))); }

} // namespace

TEST_F(WordSearchTest, EnglishExactAndContains)
{
    // The ids in found are in ascending order, one for each matching meaning and not one for each
    // entry. Entry 2 has the meanings "water" and "river water": "water" finds both, while "
    // water" finds just the second, where a blank comes before the word. The empty text matches
    // all seven meanings; entry 5 has none and so is missing from that row.
    struct Case {
        const char *text;
        bool exact;
        QList<qint64> found;
    } cases[] = {
        {"  water ", true, {2}},        // exact trims the typed text
        {"WATER", true, {2}},           // letter case ignored
        {"river", true, {}},            // exact needs the whole meaning
        {"water", false, {2, 2}},       // one row per matching meaning
        {" water", false, {2}},         // contains keeps the blanks typed
        {"king", false, {1}},
        {"100%", false, {4}},
        {"1_0", false, {4}},            // typed wildcards: "_" one character
        {"wat%r", false, {2, 2}},       // "%" any characters
        {"h%e", false, {3}},
        {"100'; DROP TABLE transl; --", false, {}}, // a bound value, never part of the statement
        {"", false, {1, 1, 2, 2, 3, 4, 4}},
    };
    for (const Case &c : cases) {
        auto rows = WordSearch::english(words, c.text, c.exact);
        ASSERT_TRUE(rows) << c.text;
        QList<qint64> got = ids(rows);
        // Sorted because this test is about which rows are found, not about their order; the
        // duplicates stay.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.found) << c.text;
    }
    auto rows = WordSearch::english(words, "China", true);
    ASSERT_TRUE(rows && rows->size() == 1);
    // Compares the whole row, not just the id: the characters are stored as a chain of codes in
    // their traditional form, and the reading keeps its tone digits.
    EXPECT_EQ(rows->first(), (WordRow{"&H4E2D&H570B", "zhong1 guo2", 1, {}}));
    // The DROP TABLE text from the cases above has been searched by now, so the table must still
    // be there.
    EXPECT_TRUE(words.tableExists("transl"));
}

TEST_F(WordSearchTest, PinyinExactAndContains)
{
    // Exact compares the whole stored reading, with tone digits and the blank between syllables:
    // "zhong1guo2" and "zhong guo" both miss "zhong1 guo2". "ZHONG1" finds entry 5 but not entry
    // 1, whose reading goes on after the first syllable. Blanks around the typed text and letter
    // case make no difference.
    struct Case {
        const char *text;
        bool exact;
        QList<qint64> found;
    } cases[] = {
        {" zhong1 guo2 ", true, {1}},
        {"zhongguo", true, {}},
        {"zhong1guo2", true, {}},
        {"zhong guo", true, {}},
        {"ZHONG1", true, {5}},
        {"zhong", false, {1, 5}},
        {"ma3", false, {3, 4}},
        {"ma%", false, {3, 4}},
        {"m_3", false, {3, 4}},
        {"zh%2", false, {1}},
    };
    for (const Case &c : cases) {
        QList<qint64> got = ids(WordSearch::pinyin(words, c.text, c.exact));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.found) << c.text;
    }
}

TEST_F(WordSearchTest, IndexedContainsSearchesFindWhatTheScanFinds)
{
    // Meanings with accents, repeated words and blanks, and an entry added after the first build.
    ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (6, '&H6C34', 'zhong4 shui3')"));
    // A meaning longer than the index's phrase: a long text is looked up by its beginning.
    const QString longMeaning = QStringLiteral("the water of the river, ").repeated(4) + QStringLiteral("and of the sea");
    // Chosen where an index and a plain scan could disagree: accents, a word inside a longer one,
    // quotes, a percent sign, the Kelvin sign U+212A, which Unicode folds to an ordinary k, and 𝄞,
    // which takes two UTF-16 units in a QString.
    for (const char *m : {"Water of Évian", "waterwater", "to eat", "WATER-proof", "the zhong of it", "say \"hi\" 100%",
                          "K\u212Aelvin 𝄞 clef"})
        ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (6, ?)", {QString::fromUtf8(m)}));
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (6, ?)", {longMeaning}));
    // Built after the inserts, so that the rows of entry 6 are already there when the indexes are
    // made.
    ASSERT_TRUE(ReferenceDatabases::buildSearchIndexes(words));
    // Without these tables there would be no index whose results could be compared with the scan.
    ASSERT_TRUE(words.tableExists("transl_search") && words.tableExists("pinyin_search"));
    const char *texts[] = {"water", "WATER", "ater", "to eat", " water", "évian", "ÉVIAN", "zhong", "ZHONG",
                           "ong1 g", "shui3", "ma3", "100%", "no such text", "wa", "", "river water",
                           "\"hi\"", "y \"h", "1_0", "% s", "kelvin", "kkelvin", "𝄞 c", "𝄞c", "a𝄞"};
    QStringList all;
    for (const char *t : texts)
        all << QString::fromUtf8(t);
    // Texts around the long meaning of 110 characters: in capitals, with more text than is stored,
    // and starting inside it. The repeated "the the " makes 3200 characters. In the last text the
    // leading "a" shifts the two-unit characters by one, so a cut after an even number of units,
    // such as 40, would fall in the middle of a 𝄞.
    all << longMeaning << longMeaning.toUpper() << longMeaning + QStringLiteral(" and") << longMeaning.mid(3)
        << QStringLiteral("the the ").repeated(400) << QStringLiteral("a") + QString::fromUtf8("𝄞").repeated(40);
    for (const QString &text : std::as_const(all)) {
        // Used only to label a failure, and shortened because one of the texts has 3200
        // characters.
        const std::string t = text.left(40).toStdString();
        const auto english = WordSearch::english(words, text, false);
        const auto englishScan = WordSearch::englishScan(words, text);
        ASSERT_TRUE(english && englishScan) << t;
        // Compares complete rows in their order, so the indexed search must also return them in
        // the same sequence as the scan.
        EXPECT_EQ(*english, *englishScan) << t;
        const auto pinyin = WordSearch::pinyin(words, text, false);
        const auto pinyinScan = WordSearch::pinyinScan(words, text);
        ASSERT_TRUE(pinyin && pinyinScan) << t;
        EXPECT_EQ(*pinyin, *pinyinScan) << t;
    }
    // The loop proves only that both ways agree; these lines pin the real hits. Entry 6 has four
    // meanings with "water": "Water of Évian", "waterwater", "WATER-proof" and the long one. Each
    // counts once, however often the word occurs in it.
    EXPECT_EQ(ids(WordSearch::english(words, "water", false)), QList<qint64>({2, 2, 6, 6, 6, 6}));
    EXPECT_EQ(ids(WordSearch::english(words, longMeaning, false)), QList<qint64>({6}));
    // The beginning of this text matches the long meaning and only the added " and" does not, so a
    // hit on the beginning alone must not count as a match.
    EXPECT_TRUE(ids(WordSearch::english(words, longMeaning + QStringLiteral(" and"), false)).isEmpty());
    EXPECT_EQ(ids(WordSearch::pinyin(words, "zhong", false)), QList<qint64>({1, 5, 6}));
}

// A search on a database that was never opened returns no value at all, which differs from an
// empty list. The result area doesn't pass that difference on: it shows the same text as for a
// word that isn't found.
TEST_F(WordSearchTest, ClosedDictionaryFailsAndShowsNoMatch)
{
    Database closed;
    EXPECT_FALSE(WordSearch::english(closed, "water", false));
    DictionaryResults results(closed, characters);
    results.searchEnglish("water");
    EXPECT_EQ(results.reading, DictionaryTexts::NoMatchStart + "water" + DictionaryTexts::NoMatchEnd);
    EXPECT_TRUE(results.resultText.isEmpty());
}

// Shows one entry in both scripts. The script changes the characters and the radical details, but
// not the recorded codes or the spoken text.
TEST_F(WordSearchTest, EnglishOneResultShowsEntryRadicalsAndSpeech)
{
    for (bool simplified : {false, true}) {
        DictionaryResults r(words, characters);
        r.options.exact = true;
        r.options.simplified = simplified;
        r.options.withSpaces = true;
        r.searchEnglish("china");
        const QString second = simplified ? ch(0x56FD) : ch(0x570B);
        EXPECT_EQ(r.resultText, ch(0x4E2D) + " " + second + " ");
        EXPECT_EQ(r.reading, "zhong1 guo2");
        EXPECT_EQ(r.markedReading, QString("zho\u0304ng guo\u0301"));
        // Only "China" matched, yet all meanings of the entry are shown. The first one ends with "
        // ," and the later ones with ",  ".
        EXPECT_EQ(r.translations, "China ,Middle Kingdom,  ");
        // The decimal codes of the stored traditional characters, 0x4E2D = 20013 and 0x570B =
        // 22283. They stay the same when the simplified script is shown, so whoever reads them
        // must convert them to the wanted script.
        EXPECT_EQ(r.infoCodes, QStringList({"20013", "22283"}));
        // One more than the number of recorded characters: two codes give 3.
        EXPECT_EQ(r.InfoCount(), 3);
        EXPECT_EQ(r.speechText, ch(0x4E2D) + ch(0x56FD)) << "speech always holds simplified forms";
        EXPECT_FALSE(r.startPictureVisible);
        // The index of the next column to fill: two characters have used columns 0 and 1.
        EXPECT_EQ(r.nextRadicalBox, 2);
        EXPECT_EQ(r.columns[0].radnr, "2.3");
        EXPECT_EQ(r.columns[0].strokesCode, "&H4E2D");
        // The number before the full stop is the radical and is the same in both scripts; the
        // strokes after it differ, 5 for the simplified form and 8 for the traditional one. The
        // radical character itself is looked up by that first number, in the table of the script
        // shown.
        EXPECT_EQ(r.columns[1].radnr, simplified ? "31.5" : "31.8");
        EXPECT_TRUE(r.columns[1].strokesCode.isEmpty()) << "blank animation shows no button";
        const QString table31 = simplified ? Radicals::RadicalCodeSimplified(31) : Radicals::RadicalCodeTraditional(31);
        EXPECT_EQ(r.columns[1].radical, charOf(table31));
        EXPECT_TRUE(r.columns[2].radnr.isEmpty());
    }
}

TEST_F(WordSearchTest, RadicalColumnsFollowTheOptionAndStopAtEleven)
{
    DictionaryResults r(words, characters);
    r.options.radicals = false;
    r.searchEnglish("immediately");
    EXPECT_EQ(r.resultText, ch(0x99AC) + ch(0x4E0A));
    for (const RadicalColumn &c : r.columns)
        EXPECT_TRUE(c.radnr.isEmpty() && c.strokesCode.isEmpty());

    r.options.radicals = true;
    r.searchEnglish("immediately");
    EXPECT_EQ(r.columns[1].radnr, "1") << "text without a full stop is shown as it is";
    EXPECT_TRUE(r.columns[1].radical.isEmpty());

    // Twelve characters are one more than the columns can take, so the last one must be passed
    // over without writing beyond them.
    ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (9, ?, 'x')", {QString("&H6C34").repeated(12)}));
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (9, 'twelve waters')"));
    r.searchEnglish("twelve");
    EXPECT_EQ(r.resultText, ch(0x6C34).repeated(12));
    // The counter goes on past the last column, so it must not be used as a column index without a
    // check. The recorded codes are not limited either: all twelve are kept, and saving the word
    // needs them.
    EXPECT_EQ(r.nextRadicalBox, 12);
    EXPECT_EQ(r.columns[10].radnr, "85.0");
    EXPECT_EQ(r.infoCodes.size(), 12);
}

TEST_F(WordSearchTest, EnglishAllResultsListsEveryMatchingMeaning)
{
    DictionaryResults r(words, characters);
    r.options.allResults = true;
    r.options.autoSpeak = true;
    r.searchEnglish("water");
    // Each matching meaning gives a line, and each line holds all meanings of its entry; the two
    // hits of "water" therefore give the same line twice. In this list every meaning ends with "
    // ,", unlike in the pinyin list.
    const QString line = ch(0x6C34) + " ,shui3 ,water ,river water ,\r\n";
    EXPECT_EQ(r.listText(), line + line);
    EXPECT_EQ(r.reading, "Found: 2 entries.");
    EXPECT_EQ(r.infoCodes, QStringList({"27700", "27700"}));
    // Automatic speech is switched on, but a list leaves no text to speak, so nothing is to be
    // spoken.
    EXPECT_TRUE(r.speechText.isEmpty());
    EXPECT_FALSE(r.wantsSpeech());
    EXPECT_TRUE(r.columns[0].radnr.isEmpty());

    // Already at the end: "Search more" only empties the window.
    r.searchMoreEnglish("water");
    EXPECT_TRUE(r.listText().isEmpty() && r.reading.isEmpty());

    // Fewer than three characters in the list view is refused, unless spelled exactly.
    r.searchEnglish("ox");
    EXPECT_TRUE(r.listText().isEmpty() && r.reading.isEmpty());
    r.options.exact = true;
    r.searchEnglish("ox");
    EXPECT_EQ(r.reading, DictionaryTexts::NoMatchStart + "ox" + DictionaryTexts::NoMatchEnd);
}

TEST_F(WordSearchTest, SearchMoreWalksTheMatchesOneByOne)
{
    DictionaryResults r(words, characters);
    r.searchEnglish("water");
    // The two matches belong to the same entry, so the next step shows the same character again.
    // Only the separators tell the views apart: the first search ends the first meaning with " ,",
    // while "search more" ends every meaning with ",  ".
    EXPECT_EQ(r.translations, "water ,river water,  ");
    r.searchMoreEnglish("water");
    EXPECT_EQ(r.resultText, ch(0x6C34));
    EXPECT_EQ(r.translations, "water,  river water,  ");
    EXPECT_EQ(r.infoCodes, QStringList({"27700"}));
    // Past the last match the message appears once; the next call leaves the reading empty, and so
    // does an empty text.
    r.searchMoreEnglish("water");
    EXPECT_EQ(r.reading, DictionaryTexts::NoMoreRecords);
    EXPECT_TRUE(r.resultText.isEmpty());
    r.searchMoreEnglish("water");
    EXPECT_TRUE(r.reading.isEmpty());
    r.searchMoreEnglish("");
    EXPECT_TRUE(r.reading.isEmpty());

    // Switching to the list view after a single result lists the rest.
    r.searchEnglish("water");
    r.options.allResults = true;
    r.searchMoreEnglish("water");
    // One line and not two, because the first match was already shown by the single search. This
    // list has two blanks before the commas around the reading.
    EXPECT_EQ(r.listText(), ch(0x6C34) + "  ,shui3  ,water,  river water,  \r\n");
}

TEST_F(WordSearchTest, PinyinSearchViews)
{
    DictionaryResults r(words, characters);
    r.options.allResults = true;
    r.options.simplified = true;
    r.options.withSpaces = true;
    r.searchPinyin("ma3");
    // The blanks option is on, yet the characters of the second line stand together: the pinyin
    // views ignore it, unlike the single English result.
    EXPECT_EQ(r.listText(), ch(0x9A6C) + " ,ma3 ,horse ,\r\n" + ch(0x9A6C) + ch(0x4E0A)
                                + " ,ma3 shang4 ,immediately ,at 100% speed,  \r\n");
    EXPECT_EQ(r.reading, "Found: 2 entries.");
    EXPECT_TRUE(r.infoCodes.isEmpty()) << "the pinyin list records nothing";

    r.searchPinyin("zhong1");
    EXPECT_TRUE(r.listText().endsWith(" ,zhong1 ,\r\n")) << "an entry without meanings is still listed";

    r.options.allResults = false;
    r.options.simplified = false;
    r.options.exact = true;
    r.searchPinyin("zhong1 guo2");
    EXPECT_EQ(r.resultText, ch(0x4E2D) + ch(0x570B)) << "no blanks after characters";
    // Differs from the English search, which speaks the simplified forms whatever script is shown.
    EXPECT_EQ(r.speechText, ch(0x4E2D) + ch(0x570B)) << "speech holds the characters shown";
    EXPECT_EQ(r.InfoCount(), 3);

    // An empty box changes nothing.
    r.searchPinyin("");
    EXPECT_EQ(r.resultText, ch(0x4E2D) + ch(0x570B));

    r.searchPinyin("nothing");
    EXPECT_EQ(r.reading, DictionaryTexts::NoMatchStart + "nothing" + DictionaryTexts::NoMatchEnd);

    r.options.exact = false;
    r.searchPinyin("ma3");
    EXPECT_EQ(r.resultText, ch(0x99AC));
    // Continues after entry 3, which the search above has shown, and reaches entry 4, the second
    // and last match for "ma3".
    r.searchMorePinyin("ma3");
    EXPECT_EQ(r.reading, "ma3 shang4");
    r.searchMorePinyin("ma3");
    EXPECT_EQ(r.reading, DictionaryTexts::NoMoreRecords);
}

TEST_F(WordSearchTest, ToneMarksOfTheShownReading)
{
    // Tones 1 to 4 become the combining marks U+0304, U+0301, U+030C and U+0300, placed right
    // after the vowel that carries them: after the "a" in "hao3", but after the "e" in "xie4" and
    // the "o" in "guo2".
    struct Case {
        const char *stored;
        QString marked;
    } cases[] = {
        {"zhong1 guo2", QString("zho\u0304ng guo\u0301")},
        {"xie4", QString("xie\u0300")},
        {"wo3 men5 hao3", QString("wo\u030C men ha\u030Co")}, // neutral syllables lose their digit
        {"ma1 ma5", QString("ma\u0304 ma")},
        {"ma5", QString("ma")},
    };
    for (const Case &c : cases) {
        // Clears pinyin3 as well, since a stored tone-mark form would be shown in place of the
        // converted one.
        ASSERT_TRUE(words.exec("UPDATE chinese SET pinyin = ?, pinyin3 = NULL WHERE chinaid = 2", {c.stored}));
        DictionaryResults r(words, characters);
        r.options.exact = true;
        r.searchEnglish("water");
        EXPECT_EQ(r.reading, c.stored);
        EXPECT_EQ(r.markedReading, c.marked) << c.stored;
    }
    // The dictionary's own tone-mark form wins over the conversion.
    ASSERT_TRUE(words.exec("UPDATE chinese SET pinyin = 'ma5', pinyin3 = 'ma' WHERE chinaid = 2"));
    DictionaryResults r(words, characters);
    r.searchEnglish("water");
    EXPECT_EQ(r.markedReading, "ma");
}

// Adds the database that holds the study lists to the two dictionary databases. It is a member of
// the fixture, so each test gets its own object.
class SaveToListTest : public test::DictionaryFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so without this call the dictionary
        // databases would not be prepared.
        DictionaryFixture::SetUp();
        ASSERT_TRUE(WordDatabase::open(dralmen));
    }
    Database dralmen;
};

TEST_F(SaveToListTest, SavesTheRecordedWordInTheChosenScript)
{
    struct Case {
        bool simplified;
        QString codes, chars;
    } cases[] = {
        {true, "20013:22269:", ch(0x4E2D) + ch(0x56FD)},
        {false, "20013:22283:", ch(0x4E2D) + ch(0x570B)},
    };
    for (const Case &c : cases) {
        // Empties the list left by the previous case, as the checks below expect exactly one row.
        ASSERT_TRUE(dralmen.exec("DELETE FROM List1"));
        // Recorded while showing the other script.
        const QStringList info = {"20013", c.simplified ? "22283" : "22269"};
        ASSERT_EQ(StudyListSaver::save(dralmen, "List1", characters, info, c.simplified, "zhōng guó", "China ,").status,
                  StudyListSaver::Outcome::Status::Saved);
        auto q = dralmen.query("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight, Category, Correct, Wrong FROM List1");
        ASSERT_TRUE(q && q->next());
        // The codes are stored in decimal, each followed by a colon, the last one included. The
        // characters themselves go into a column of their own.
        EXPECT_EQ(q->value(0).toString(), c.codes);
        EXPECT_EQ(q->value(1).toString(), c.chars);
        EXPECT_EQ(q->value(2).toString(), "zhōng guó");
        EXPECT_EQ(q->value(3).toString(), "China ,");
        EXPECT_EQ(q->value(4).toInt(), 1);
        EXPECT_EQ(q->value(5).toInt(), 0);
        EXPECT_FALSE(q->next());
    }
}

TEST_F(SaveToListTest, UnknownCharactersAndOddTablesLoseNothing)
{
    using Status = StudyListSaver::Outcome::Status;
    // The first four entries name no character that can be saved: an unknown code, an empty text,
    // something that is no number, and a number beyond 16 bits. They are left out, and only the
    // last one reaches the list.
    const QStringList info = {"12345", "", "x1", "99999", "-26196"};
    EXPECT_EQ(StudyListSaver::wordOf(characters, info, true).codes, "-25972:");
    EXPECT_EQ(StudyListSaver::wordOf(characters, {"12345"}, true).codes, "");

    ASSERT_EQ(StudyListSaver::save(dralmen, "List1", characters, info, false, "ma3", "horse").status, Status::Saved);
    // Codes above 0x7FFF are written as signed 16-bit numbers: 0x99AC is 39340, and 39340 - 65536
    // = -26196.
    EXPECT_EQ(dralmen.scalar("SELECT Chinese FROM List1").toString(), "-26196:");

    // Lists that are no study lists take no words.
    ASSERT_TRUE(dralmen.exec(WordDatabase::createStatement("Talk", ListKind::Dialogue)));
    for (const char *list : {"Talk", "Radicallist"}) {
        const auto refused = StudyListSaver::save(dralmen, list, characters, info, false, "ma3", "horse");
        EXPECT_EQ(refused.status, Status::NotStudyList) << list;
        EXPECT_EQ(refused.message(list), "The list you have choosen is not a study list, please chose another");
    }
    // The refusal comes before anything is written, so the dialogue list stays empty.
    EXPECT_EQ(dralmen.scalar("SELECT COUNT(*) FROM Talk").toInt(), 0);

    // Nothing is ever lost without a word to the learner.
    const auto nothing = StudyListSaver::save(dralmen, "List1", characters, {"12345"}, false, "", "");
    EXPECT_EQ(nothing.status, Status::NothingToSave);
    EXPECT_EQ(nothing.message("List1"), StudyListSaver::Texts::NothingToSave);
    // A list name that carries a statement of its own makes the save fail, and List1 survives. The
    // message uses the name handed to message(), here "Odd", followed by the reason.
    const auto odd = StudyListSaver::save(dralmen, "List1; DROP TABLE List1", characters, {"20013"}, false, "", "");
    EXPECT_EQ(odd.status, Status::Failed);
    EXPECT_TRUE(odd.message("Odd").startsWith(StudyListSaver::Texts::NotSavedStart + "Odd: "));
    EXPECT_TRUE(dralmen.tableExists("List1"));
    Database closed;
    EXPECT_EQ(StudyListSaver::save(closed, "List1", characters, {"20013"}, false, "", "").status, Status::Failed);
}

TEST_F(SaveToListTest, LongMeaningsAreCutAtAMeaningAndTheLearnerIsTold)
{
    using StudyListSaver::fitMeanings;
    // Starts as true so that the check below proves that fitMeanings resets it when nothing was
    // cut.
    bool cut = true;
    EXPECT_EQ(fitMeanings("water ,river water,  ", 255, &cut), "water ,river water,  ");
    EXPECT_FALSE(cut);
    // A meaning is kept only if its comma fits as well. "water ,river water," has 19 characters,
    // so a limit of 18 falls back to "water ,". At 24 the word "sea" would just fit, but its comma
    // would be the 25th character, so it is dropped. The blanks after a comma are kept as far as
    // there is room for them.
    struct Case {
        QString meanings;
        int limit;
        QString kept;
    } cases[] = {
        {"water ,river water,  sea,  ", 18, "water ,"},           // the separator stays with its meaning
        {"water ,river water,  sea,  ", 19, "water ,river water,"},
        {"water ,river water,  sea,  ", 24, "water ,river water,  "},
        {"waterfall ,", 5, "water"},                               // one meaning alone too long: cut at the limit
        // A comma with one blank after it, a comma before a letter, and " , " belong to a meaning.
        {"sea ,family, household ,", 20, "sea ,"},
        {"sea,  family, household,  ", 22, "sea,  "},
        {"sea ,1,2-benzoquinone ,", 20, "sea ,"},
        {"sea ,see 刀子嘴，豆腐心[dao1 zi5 zui3 , dou4 fu5 xin1] ,", 40, "sea ,"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fitMeanings(c.meanings, c.limit, &cut), c.kept) << c.meanings.toStdString() << c.limit;
        EXPECT_TRUE(cut);
    }

    // 家 as the translator shows it: its word entries' meanings, each followed by " ,", then the
    // character's own in brackets. The last meaning that fits whole is the fifth.
    const QStringList jia{"home", "family", "(polite) my (sister, uncle etc)", "classifier for families or businesses",
                          "refers to the philosophical schools of pre-Han China",
                          "noun suffix for a specialist in some activity, such as a musician or revolutionary, "
                          "corresponding to English -ist, -er, -ary or -ian",
                          "surname Jia"};
    const QString translator = jia.join(" ,") + " ,(home ,family)";
    // The first five meanings with their separators take 140 characters; the sixth has 132 and
    // would reach 272, above 255. The commas inside the sixth are followed by one blank and so
    // offer no place to cut.
    const QString fitted = fitMeanings(translator, 255, &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(fitted, QStringList(jia.mid(0, 5)).join(" ,") + " ,");
    // The same meanings one by one, as a clicked word on an annotated page joins them.
    EXPECT_EQ(fitMeanings(jia, ",", 255, &cut), QStringList(jia.mid(0, 5)).join(",") + ",");
    EXPECT_TRUE(cut);
    EXPECT_EQ(fitMeanings(jia.mid(0, 2), ",", 255, &cut), "home,family,");
    EXPECT_FALSE(cut);
    EXPECT_EQ(fitMeanings({"waterfall"}, ",", 5, &cut), "water");

    QStringList meanings;
    // Ten meanings of 16 characters and thirty of 17, each with a separator of three, make 790
    // characters.
    for (int i = 0; i < 40; ++i)
        meanings.append(QString("meaning number %1").arg(i));
    const QString shown = meanings.join(",  ") + ",  ";
    const auto outcome = StudyListSaver::save(dralmen, "List1", characters, {"27700"}, false, "shuǐ", shown);
    ASSERT_EQ(outcome.status, StudyListSaver::Outcome::Status::Saved);
    // Shortening is no failure: the word is saved and the status stays Saved, while this flag
    // selects the message for the learner.
    EXPECT_TRUE(outcome.meaningsCut);
    EXPECT_EQ(outcome.message("List1"), StudyListSaver::Texts::MeaningsCut);
    const QString stored = dralmen.scalar("SELECT Translations FROM List1").toString();
    EXPECT_LE(stored.size(), StudyListSaver::ColumnLimit);
    EXPECT_TRUE(shown.startsWith(stored));
    EXPECT_TRUE(stored.endsWith(",  ")) << "cut after a whole meaning";
}

TEST_F(WordSearchTest, OneResultSearchesFeedTheSave)
{
    Database dralmen;
    ASSERT_TRUE(WordDatabase::open(dralmen));
    DictionaryResults r(words, characters);
    r.options.exact = true;
    r.searchEnglish("China");
    EXPECT_EQ(r.saveState(), DictionaryResults::SaveState::Ready);
    // The search recorded the traditional codes, but the word is saved with the simplified script
    // chosen, so the characters read back below are the simplified ones.
    ASSERT_EQ(StudyListSaver::save(dralmen, "List1", characters, r.infoCodes, true, r.markedReading, r.translations).status,
              StudyListSaver::Outcome::Status::Saved);
    EXPECT_EQ(dralmen.scalar("SELECT ChineseChars || Translations FROM List1").toString(),
              ch(0x4E2D) + ch(0x56FD) + "China ,Middle Kingdom,  ");

    // Only a one-result view can be saved, and not once its boxes were emptied.
    r.clearShown();
    EXPECT_EQ(r.saveState(), DictionaryResults::SaveState::NothingShown);
    r.options.allResults = true;
    // The English list does record character codes, so it is the kind of view, and not an empty
    // code list, that rules out saving here.
    r.searchEnglish("water");
    EXPECT_EQ(r.saveState(), DictionaryResults::SaveState::NothingShown);
    r.options.allResults = false;
    r.searchPinyin("shui3");
    EXPECT_EQ(r.saveState(), DictionaryResults::SaveState::Ready);
}

TEST_F(WordSearchTest, ListLinesAreWrittenInAnyOrderAndGoWithTheNextSearch)
{
    // Thirty entries with no, one or two meanings each, by the remainder of i divided by 3, so
    // that lines of different shape lie next to each other. Entry 11, for example, gets "horse 11
    // 0" and "horse 11 1".
    for (int i = 10; i < 40; ++i) {
        ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, '&H6C34&H99AC', ?)",
                               {i, QString("shui3 ma3 %1").arg(i)}));
        for (int m = 0; m < i % 3; ++m)
            ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (?, ?)", {i, QString("horse %1 %2").arg(i).arg(m)}));
    }
    // The pinyin list: characters, reading, then the meanings, the first ended by " ," and the
    // others by ",  ".
    auto expected = [&](int i) {
        QString line = ch(0x6C34) + ch(0x9A6C) + QString(" ,shui3 ma3 %1 ,").arg(i);
        for (int m = 0; m < i % 3; ++m)
            line += QString("horse %1 %2").arg(i).arg(m) + (m == 0 ? " ," : ",  ");
        return line;
    };
    DictionaryResults r(words, characters);
    r.options.allResults = true;
    r.options.simplified = true;
    r.searchPinyin("shui3 ma3");
    ASSERT_EQ(r.listLineCount(), 30);
    EXPECT_EQ(r.reading, "Found: 30 entries.");
    // A line far down first (the learner drags the scroll bar), then the top and the middle.
    EXPECT_EQ(r.listLine(29), expected(39));
    EXPECT_EQ(r.listLine(0), expected(10));
    EXPECT_EQ(r.listLine(14), expected(24));
    // A line number outside the list gives an empty text and no failure, on either side.
    EXPECT_TRUE(r.listLine(30).isEmpty() && r.listLine(-1).isEmpty());
    QString whole;
    for (int i = 10; i < 40; ++i)
        whole += expected(i) + "\r\n";
    EXPECT_EQ(r.listText(), whole);

    // A new search lists only its own rows; emptying the window drops them.
    r.searchPinyin("zhong1 guo2");
    EXPECT_EQ(r.listLineCount(), 1);
    EXPECT_EQ(r.listLine(0), ch(0x4E2D) + ch(0x56FD) + " ,zhong1 guo2 ,China ,Middle Kingdom,  ");
    r.clearShown();
    EXPECT_EQ(r.listLineCount(), 0);
    EXPECT_TRUE(r.listLine(0).isEmpty());

    // The English list records the characters of every line before any line is written.
    r.searchEnglish("horse 1");
    const int lines = r.listLineCount();
    EXPECT_EQ(lines, 10) << "rows 10 to 19, one per matching meaning (12, 15 and 18 have none)";
    // Two characters for each line, which makes 20 codes, counted before any line of this list has
    // been asked for.
    EXPECT_EQ(r.infoCodes.size(), 2 * lines);
    EXPECT_EQ(r.infoCodes.first(), "27700");
}
