#include "input/tonekeys.h"
#include "platform/randomsource.h"
#include "study/studytexts.h"
#include "study/writingtest.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
class FakeWriteFront : public WritingTestFrontEnd {
public:
    void showTest(const WriteTestView &v) override { last = v; }
    void focusEntry() override { ++focused; }
    WriteTestView last;
    int focused = 0;
};

class WritingTestFixture : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Words1"));
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("你好")), .pinyin = QStringLiteral("ni\u030Cha\u030Co"),
                                          .translations = QStringLiteral("hello")});
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("猫")), .pinyin = QStringLiteral("ma\u0304o"),
                                          .translations = QStringLiteral("cat")});
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("狗")), .pinyin = QStringLiteral("go\u030Cu"),
                                          .translations = QStringLiteral("dog")});
    }
    // Types `keys` into the answer entry as the window would.
    static void type(WritingTest &t, const QString &keys)
    {
        for (QChar k : keys)
            if (!t.PinyinAnswerKeyPress(k))
                t.setEntry(t.view().entry + k);
    }
    // Write Pinyin on a one-word list whose reading is `stored`: the answer typed key by key, or
    // pasted into the entry as it is, and sent with Enter. Returns the counts shown, "right/wrong".
    std::string answerOnce(const char *stored, const char *answer, bool typed = true)
    {
        addList(QStringLiteral("Once"));
        addRow(QStringLiteral("Once"), {.chinese = codes(QStringLiteral("北京")), .pinyin = QString::fromUtf8(stored),
                                        .translations = QStringLiteral("word")});
        WritingTest test(WriteMode::Pinyin, front, random);
        test.open(db, QStringLiteral("Once"));
        test.setRandomized(false);
        test.StartWriteTest();
        if (typed)
            type(test, QString::fromUtf8(answer));
        else
            test.setEntry(QString::fromUtf8(answer));
        type(test, QStringLiteral("\r"));
        EXPECT_TRUE(db.exec(QStringLiteral("DROP TABLE Once")));
        EXPECT_TRUE(db.exec(QStringLiteral("DELETE FROM categories WHERE listname = 'Once'")));
        return (front.last.correctCount + QLatin1Char('/') + front.last.wrongCount).toStdString();
    }
    FakeWriteFront front;
    MersenneRandom random;
};
} // namespace

TEST_F(WritingTestFixture, ToneDigitsBecomeMarksAndEnterChecks)
{
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Words1"));
    EXPECT_TRUE(front.last.prompt.isEmpty());
    test.setRandomized(false);
    test.StartWriteTest();
    EXPECT_EQ(front.last.prompt, QStringLiteral("你好"));
    // The tone keys of the word entry: the digit after the syllable or after the marked vowel.
    type(test, QStringLiteral("ni3hao3"));
    EXPECT_EQ(test.view().entry, QStringLiteral("ni\u030Cha\u030Co"));
    EXPECT_EQ(test.view().entry, ToneKeys::applyToneDigit("ni\u030Chao", 6, u'3')->text);
    test.setEntry(QString());
    type(test, QStringLiteral("ni3ha3o"));
    EXPECT_EQ(test.view().entry, QStringLiteral("ni\u030Cha\u030Co"));
    type(test, QStringLiteral("\r"));
    EXPECT_EQ(front.last.correctCount, QStringLiteral("1"));
    EXPECT_EQ(front.last.prompt, QStringLiteral("猫"));
    EXPECT_TRUE(front.last.entry.isEmpty());
    // A wrong answer keeps the word and shows the stored pinyin.
    type(test, QStringLiteral("mao5\r"));
    EXPECT_EQ(front.last.wrongCount, QStringLiteral("1"));
    EXPECT_EQ(front.last.prompt, QStringLiteral("猫"));
    EXPECT_EQ(front.last.rightAnswer, QStringLiteral("ma\u0304o"));
    EXPECT_EQ(front.last.yourAnswer, QStringLiteral("mao")); // 5, the neutral tone, adds no mark
    EXPECT_TRUE(front.last.entry.isEmpty());
    // Normal order cycles without a message.
    test.SkipWord();
    test.SkipWord();
    EXPECT_EQ(front.last.prompt, QStringLiteral("你好"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(WritingTestFixture, WriteChineseChecksTheComposedCharacters)
{
    WritingTest test(WriteMode::Chinese, front, random);
    test.open(db, QStringLiteral("Words1"));
    test.setRandomized(false);
    test.StartWriteTest();
    EXPECT_EQ(front.last.prompt, QStringLiteral("hello"));
    EXPECT_EQ(front.focused, 1);
    test.setYourAnswer(QStringLiteral("你"));
    test.setEntry(QStringLiteral("hao")); // pinyin left in the input method's box
    test.CheckAnswer();
    EXPECT_EQ(front.last.wrongCount, QStringLiteral("1"));
    EXPECT_TRUE(front.last.entry.isEmpty()); // the pinyin box is not filled again
    EXPECT_EQ(front.last.rightAnswer, QStringLiteral("你好"));
    EXPECT_EQ(front.last.yourAnswer, QStringLiteral("你")); // kept for correcting
    test.setYourAnswer(QStringLiteral(" 你好 "));
    test.CheckAnswer();
    EXPECT_EQ(front.last.correctCount, QStringLiteral("1"));
    EXPECT_EQ(front.last.prompt, QStringLiteral("cat"));
}

TEST_F(WritingTestFixture, RandomizedPassEndsWithTheMessage)
{
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Words1"));
    test.StartWriteTest(); // the first word of the order
    test.SkipWord();
    test.SkipWord();
    EXPECT_TRUE(messages.messages.isEmpty());
    test.SkipWord();
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ThatWasAllRestart));
    EXPECT_EQ(test.order().OrderCursor(), 0);
}

TEST_F(WritingTestFixture, EmptyListCountsAnEmptyAnswerRight)
{
    addList(QStringLiteral("Nothing"));
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Nothing"));
    test.setRandomized(false);
    test.StartWriteTest();
    test.CheckAnswer();
    EXPECT_EQ(front.last.correctCount, QStringLiteral("1"));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ThatWasAllRestart));
}

TEST(WritingCountTest, CounterTextPlusOne)
{
    const struct {
        const char *text, *next;
    } cases[] = {{"0", "1"}, {"41", "42"}, {"abc", "1"}, {"7x", "8"}, {"", "1"}, {" 3", "4"}};
    for (const auto &c : cases)
        EXPECT_EQ(WritingTest::advanceCount(QString::fromUtf8(c.text)), QString::fromUtf8(c.next)) << c.text;
}

TEST_F(WritingTestFixture, PinyinStoredWithToneDigitsIsAnsweredByItsMarks)
{
    // A list imported from a text file may hold "ni3 hao3": the digits the learner types turn
    // into marks, so the answer is checked against the marked form of the stored pinyin.
    addList(QStringLiteral("Digits"));
    addRow(QStringLiteral("Digits"), {.chinese = codes(QStringLiteral("你好")), .pinyin = QStringLiteral("ni3 hao3"), .translations = QStringLiteral("hello")});
    addRow(QStringLiteral("Digits"), {.chinese = codes(QStringLiteral("绿")), .pinyin = QStringLiteral("lu:4"), .translations = QStringLiteral("green")});
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Digits"));
    test.setRandomized(false);
    test.StartWriteTest();
    type(test, QStringLiteral("ni3 hao3\r"));
    EXPECT_EQ(front.last.correctCount, QStringLiteral("1"));
    EXPECT_EQ(front.last.prompt, QStringLiteral("绿"));
    type(test, QStringLiteral("lu:4\r"));
    EXPECT_EQ(front.last.correctCount, QStringLiteral("2"));
    // A wrong tone is still wrong, and the stored text is what the window shows.
    type(test, QStringLiteral("ni2 hao3\r"));
    EXPECT_EQ(front.last.wrongCount, QStringLiteral("1"));
    EXPECT_EQ(front.last.rightAnswer, QStringLiteral("ni3 hao3"));
}

TEST_F(WritingTestFixture, PinyinIsComparedWithoutCapitalsAndSpaces)
{
    // What the learner reads as the same pinyin is right: the dictionary saves names with
    // capitals and a space between syllables, lists hold them either way.
    const struct {
        const char *stored, *typed;
        bool right;
    } cases[] = {
        {"Be\u030Ci ji\u0304ng Da\u0300 xue\u0301", "bei3jing1da4xue2", true},
        {"B\u011Bi j\u012Bng D\u00E0 xu\u00E9", "bei3jing1da4xue2", true}, // precomposed, as saved
        {"bei3jing1 da4xue2", "Bei3 Jing1 Da4 Xue2", true},                // digits, through the marks
        {"ni\u030Cha\u030Co", " Ni3  hao3 ", true},
        {"Be\u030Ci ji\u0304ng", "bei3jing2", false}, // a wrong tone stays wrong
        {"Be\u030Ci ji\u0304ng", "beijing", false},    // and so does a missing one
    };
    for (const auto &c : cases)
        EXPECT_EQ(answerOnce(c.stored, c.typed), c.right ? "1/0" : "0/1") << c.stored << " / " << c.typed;
}

TEST_F(WritingTestFixture, NeutralToneIsTheSameWithItsFiveOrWithout)
{
    // Update pinyin and the shared conversion leave a neutral syllable's 5 in the stored reading
    // ("xie\u0300 xie5"), while the tone keys drop the 5 the learner types: either way of writing
    // the neutral tone answers the other, and a wrong tone stays wrong.
    const struct {
        const char *stored, *answer;
        bool typed; // typed key by key through the tone keys, or pasted into the entry as it is
        bool right;
    } cases[] = {
        {"xie\u0300 xie5", "xie4 xie5", true, true},
        {"xie\u0300 xie5", "xie4 xie", true, true},
        {"xi\u00E8 xie5", "xie4 xie5", true, true}, // precomposed mark
        {"xie\u0300 xie", "xie4 xie5", true, true},
        {"xie\u0300 xie", "xie\u0300 xie5", false, true},
        {"xie\u0300 xie5", "xie\u0300 xie", false, true},
        {"xie4 xie5", "xie4 xie", true, true},
        {"xie4 xie", "xie\u0300 xie5", false, true},
        {"do\u0304ngxi5", "dong1xi", true, true},
        {"ma5", "ma5", true, true}, // a reading with neutral syllables only
        {"ma5", "ma", false, true},
        {"le", "le5", false, true},
        {"xie\u0300 xie5", "xie4 xie4", true, false},
        {"xie\u0300 xie5", "xie xie", true, false},
        {"ma5", "ma1", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answerOnce(c.stored, c.answer, c.typed), c.right ? "1/0" : "0/1") << c.stored << " / " << c.answer;
}

TEST_F(WritingTestFixture, WritePinyinPutsTheCursorInTheEntryForEachNewWord)
{
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Words1"));
    test.setRandomized(false);
    test.StartWriteTest();
    EXPECT_EQ(front.focused, 1);
    test.SkipWord();
    EXPECT_EQ(front.focused, 2);
    type(test, QStringLiteral("mao1\r"));
    EXPECT_EQ(front.focused, 3);
}

TEST_F(WritingTestFixture, UmlautWrittenAsVOrUColonIsTheSameU)
{
    // Pinyin keyboards write ü as "v", imported and shared lists as "u:" (or "v"): 女 is answered
    // whichever way it is stored and typed, also by exactly what the window shows as the answer.
    const char *stored[] = {"n\u01DA", "nu\u0308\u030C", "nv3", "nu:3", "nü3"};
    const char *typed[] = {"nv3", "nu:3", "nü3", "NV3"};
    for (const char *s : stored) {
        for (const char *t : typed)
            EXPECT_EQ(answerOnce(s, t), "1/0") << s << " / " << t;
        EXPECT_EQ(answerOnce(s, s, false), "1/0") << s << " pasted as stored";
        EXPECT_EQ(answerOnce(s, "nu3"), "0/1") << s << " / nu3 (奴 is another word)";
        EXPECT_EQ(answerOnce(s, "nv4"), "0/1") << s << " / nv4";
    }
    EXPECT_EQ(answerOnce("l\u01DC", "lv4"), "1/0");
    EXPECT_EQ(answerOnce("lv4", "lu:4"), "1/0");
    EXPECT_EQ(answerOnce("lu:e4", "lve4"), "1/0");

    // What the entry shows while "nv3" is typed is the ǚ the list holds, not a v with a mark.
    addList(QStringLiteral("Shown"));
    addRow(QStringLiteral("Shown"), {.chinese = codes(QStringLiteral("女")), .pinyin = QStringLiteral("nv3")});
    WritingTest test(WriteMode::Pinyin, front, random);
    test.open(db, QStringLiteral("Shown"));
    test.StartWriteTest();
    type(test, QStringLiteral("nv3"));
    EXPECT_EQ(front.last.entry.normalized(QString::NormalizationForm_C), QStringLiteral("n\u01DA"));
}
