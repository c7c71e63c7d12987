/*
 * Plays MultipleChoiceTest on a list of four words and checks both sides of each click: what the
 * front end is told and what is written to the row of the word. A test starts a round, reads
 * questionKey() for the word asked and rightBox() for its box, then calls answer() or next(). The
 * order of words and boxes may be random, so the tests work out the box to click from rightBox()
 * instead of fixing it. The clock is set to a known day because answers stamp the test date.
 */
#include "platform/clock.h"
#include "platform/randomsource.h"
#include "study/multiplechoice.h"
#include "study/studyrows.h"
#include "study/studytexts.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
// Keeps the last value of each call and nothing older, so a check has to come before the next
// engine call that overwrites it. The fixture's one object also serves several engines in the
// tests that loop, and values of an earlier round stay until replaced.
class FakeChoiceFront : public MultipleChoiceFrontEnd {
public:
    void showQuestion(const QString &t) override { question = t; }
    void showAnswers(const QStringList &a) override { answers = a; }
    void showSolution(int box, const QString &text, int size) override
    {
        solutionBox = box;
        solution = text;
        solutionSize = size;
    }
    void setAnswerSize(int size) override { answerSize = size; }
    void showFace(Face f) override { face = f; }
    void setCounters(const QString &c, const QString &w) override
    {
        correct = c;
        wrong = w;
    }
    // The delay is stored even when the timer is switched off, so armedMs has to be read together
    // with armed.
    void armAdvance(bool on, int ms) override
    {
        armed = on;
        armedMs = ms;
    }
    QString question, solution, correct, wrong;
    QStringList answers;
    int solutionBox = -1, solutionSize = 0, answerSize = 30, armedMs = 0;
    Face face = Face::None;
    bool armed = false;
};

// The first flag takes every pile. The flags after it stand for piles 0 to 4, so {false, true,
// false, ...} asks for pile 0.
constexpr std::array<bool, 6> kAll{true, false, false, false, false, false};

class MultipleChoiceTestFixture : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        // Answers given in the tests must be stamped 2026-12-17, which differs from the 2026-01-01
        // that the rows start with.
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        addList(QStringLiteral("Words1"));
        const char *words[][3] = {{"你", "nǐ", "you"}, {"好", "hǎo", "good"}, {"猫", "māo", "cat"}, {"狗", "gǒu", "dog"}};
        // ids follows the order of the table above: ids.at(0) is 你 and ids.at(3) is 狗. Tests that
        // change single words depend on these positions.
        for (auto &w : words)
            ids << addRow(QStringLiteral("Words1"), {.chinese = codes(QString::fromUtf8(w[0])), .pinyin = QString::fromUtf8(w[1]),
                                                     .translations = QString::fromUtf8(w[2]), .category = 0});
    }
    // The row asked by the current question.
    qint64 asked(const MultipleChoiceTest &t) { return t.questionKey().toLongLong(); }
    QList<qint64> ids;
    FakeChoiceFront front;
};
} // namespace

TEST_F(MultipleChoiceTestFixture, WrongThenRightWithUpdatesTicked)
{
    MersenneRandom random;
    MultipleChoiceTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
    const qint64 id = asked(test);
    // Adding 1 and wrapping at 4 gives a different box from any start, for example box 0 when the
    // right one is 3. The four words have different characters, so that box is truly wrong.
    const int wrongBox = (test.rightBox() + 1) % 4;
    test.answer(wrongBox);
    EXPECT_EQ(front.face, Face::Sad);
    EXPECT_EQ(front.wrong, QStringLiteral("Wrong: 1"));
    // A miss moves the word to pile 4 at once, without waiting for the next question.
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), 4);
    // The question stays open after a miss, so this second click is scored on the same word.
    test.answer(test.rightBox());
    EXPECT_EQ(front.face, Face::Happy);
    EXPECT_EQ(front.correct, QStringLiteral("Correct: 1"));
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), 4); // stays in pile 4
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Wrong")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Correct")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Testdate")).toString(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(hooks.listChanged, 1); // only the wrong answer moved a pile
    EXPECT_TRUE(front.armed);
    // No interval was set, so this is the default of three seconds in milliseconds.
    EXPECT_EQ(front.armedMs, 3000);
    EXPECT_EQ(front.solutionBox, test.rightBox());
    EXPECT_EQ(front.solutionSize, 22);
}

// Having missed a word must not affect the scoring of the next one. Here the miss is left behind
// with next(), without a right click in between, and the following word still has to reach pile 1
// on its first right answer.
TEST_F(MultipleChoiceTestFixture, MissGivenUpWithNextDoesNotBlockTheNextWord)
{
    MersenneRandom random;
    MultipleChoiceTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
    const qint64 missed = asked(test);
    test.answer((test.rightBox() + 1) % 4);
    test.next();
    const qint64 id = asked(test);
    // If the same word came up twice, the checks below would read one row for both questions and
    // prove nothing.
    ASSERT_NE(id, missed);
    test.answer(test.rightBox());
    EXPECT_EQ(value(QStringLiteral("Words1"), missed, QStringLiteral("Category")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), 1);
}

TEST_F(MultipleChoiceTestFixture, ScoringTable)
{
    struct Case {
        const char *name;
        bool updates;
        // Values put in the row before the round starts; the three numbers in the last line of the
        // struct are those expected after the clicks.
        int correctBefore, wrongBefore;
        QList<bool> clicks; // true: the right box
        int category, correct, wrong;
    };
    // A right click raises Correct first, and the word moves to pile 1 when Correct is then
    // greater than Wrong. From 0 and 0 it becomes 1 against 0 and moves; from 0 and 3 it becomes 1
    // against 3 and stays. With updates cleared, a miss leaves the pile alone as well, but both
    // counts are still written.
    const Case cases[] = {
        {"right first try moves to pile 1", true, 0, 0, {true}, 1, 1, 0},
        {"right but not more right than wrong", true, 0, 3, {true}, 0, 1, 3},
        {"right as often as wrong stays", true, 0, 1, {true}, 0, 1, 1},
        {"two right clicks count twice", true, 0, 0, {true, true}, 1, 2, 0},
        {"updates cleared: no pile change", false, 0, 0, {false, true}, 0, 1, 1},
    };
    for (const Case &c : cases) {
        // Resets all four rows, since the word to be asked is not known yet and the rows still
        // carry the results of the case before.
        ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Category = 0, Correct = ?, Wrong = ?"), {c.correctBefore, c.wrongBefore}));
        MersenneRandom random;
        MultipleChoiceTest test(db, front, random);
        test.setUpdatePiles(c.updates);
        ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
        const qint64 id = asked(test);
        // The box two further on is another one from any start: from 3 it is 1.
        for (bool right : c.clicks)
            test.answer(right ? test.rightBox() : (test.rightBox() + 2) % 4);
        EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), c.category) << c.name;
        EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Correct")).toInt(), c.correct) << c.name;
        EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Wrong")).toInt(), c.wrong) << c.name;
    }
}

TEST_F(MultipleChoiceTestFixture, RefusalsAndTheEnd)
{
    MersenneRandom random;
    MultipleChoiceTest test(db, front, random);
    EXPECT_FALSE(test.start(QStringLiteral("Words1"), {false, false, false, false, false, false}));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::SelectOneCategory));
    // Moves one word out of pile 0, which leaves three there: one too few for a round.
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Category = 2 where ID = ?"), {ids.first()}));
    EXPECT_FALSE(test.start(QStringLiteral("Words1"), {false, true, false, false, false, false}));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::AtLeastFour));
    // No round is running after the refusals, so this click must not stamp a date on any word; the
    // second word serves as the sample.
    test.answer(0);
    EXPECT_EQ(value(QStringLiteral("Words1"), ids.at(1), QStringLiteral("Testdate")).toString(), QStringLiteral("2026-01-01"));
    // Four words: every question offers the answers of all four.
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
    QStringList seen;
    // Calls next() four times for four words, so the last call runs past the final question and
    // brings the closing message.
    for (int q = 0; q < 4; ++q) {
        QStringList offered = front.answers;
        // The boxes are shuffled, so they are compared as a sorted set. QString sorts by character
        // code, which puts 狗 before 猫.
        offered.sort();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("你"), QStringLiteral("好"), QStringLiteral("狗"), QStringLiteral("猫")}));
        seen << front.question;
        test.next();
    }
    // Sorted as well, this shows that each word was asked exactly once in the round.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("cat"), QStringLiteral("dog"), QStringLiteral("good"), QStringLiteral("you")}));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ThatWasAll));
    // A click after the last question must not bring the round back to life.
    test.answer(0);
    EXPECT_FALSE(test.running());
}

TEST_F(MultipleChoiceTestFixture, TooFewAnswersLeaveBoxesEmptyAndEmptyWordsKeepTheirPlace)
{
    // Two of the four words have no pinyin; one has no characters.
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Pinyin = '' where ID in (?, ?)"), {ids.at(2), ids.at(3)}));
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Chinese = '' where ID = ?"), {ids.at(1)}));
    SequenceRandom random({0.0}); // always the first slot: only the fallback finds the others
    MultipleChoiceTest test(db, front, random);
    test.setAnswerColumn(AnswerColumn::Pinyin);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
    // This local list hides the fixture's asked() method, which is why the loop calls
    // questionKey() directly.
    QList<qint64> asked;
    for (int q = 0; q < 4; ++q) {
        asked << test.questionKey().toLongLong();
        // There are four boxes whatever the list can supply. Only two words still have pinyin, so
        // at least one box has to stay empty.
        EXPECT_EQ(front.answers.size(), 4);
        EXPECT_GE(front.answers.count(QString()), 1) << q;
        test.next();
    }
    // The order of asking is up to the random source, while ids rises because the rows were added
    // in turn. After sorting, equality means that the words without pinyin or characters were
    // asked too, once each.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, ids);
}

TEST_F(MultipleChoiceTestFixture, MixedListWritesTheSourceRowsOnly)
{
    // The table has to exist before the rows are inserted into it.
    ASSERT_TRUE(StudyRows::ensureStudyTables(db));
    for (qint64 id : ids)
        ASSERT_TRUE(db.exec(QStringLiteral("insert into pilecombinations (chinese, pinyin, translations, category, list, listid) "
                                           "select Chinese, Pinyin, Translations, 0, 'Words1', ID from Words1 where ID = ?"), {id}));
    MersenneRandom random;
    MultipleChoiceTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("PileCombinations"), kAll));
    // In a mixed list the key is the ID of the mixed row. The word's own row in Words1 has to be
    // found through listid.
    const qint64 mixedId = test.questionKey().toLongLong();
    const qint64 source = db.scalar(QStringLiteral("select listid from pilecombinations where id = ?"), {mixedId}).toLongLong();
    test.answer(test.rightBox());
    EXPECT_EQ(value(QStringLiteral("Words1"), source, QStringLiteral("Category")).toInt(), 1);
    // The score goes to the source row, which is in pile 1 by now; the count in the mixed row
    // stays at 0.
    EXPECT_EQ(db.scalar(QStringLiteral("select correct from pilecombinations where id = ?"), {mixedId}).toInt(), 0);
    // The source row changed its pile, yet no list change is announced for a mixed list, unlike in
    // a round on the list itself.
    EXPECT_EQ(hooks.listChanged, 0);
}

TEST(MultipleChoiceIntervalTest, IntervalText)
{
    // The text is in seconds and the result in milliseconds, so 1.5 gives 1500. Zero becomes 1 ms
    // instead of 0; negative numbers, 50 and text that is no number fall back to 3000, while 49 is
    // still accepted.
    const struct {
        const char *text;
        int interval;
    } cases[] = {{"0", 1}, {"49", 49000}, {"50", 3000}, {"-2", 3000}, {"abc", 3000}, {"1.5", 1500}};
    for (const auto &c : cases) {
        // The engine takes its front end by reference, so one is needed even though this test does
        // not look at what it is told.
        class NoFront : public MultipleChoiceFrontEnd {
            void showQuestion(const QString &) override {}
            void showAnswers(const QStringList &) override {}
            void showSolution(int, const QString &, int) override {}
            void setAnswerSize(int) override {}
            void showFace(Face) override {}
            void setCounters(const QString &, const QString &) override {}
            void armAdvance(bool, int) override {}
        } front;
        Database db;
        MersenneRandom random;
        MultipleChoiceTest test(db, front, random);
        test.setIntervalText(QString::fromUtf8(c.text));
        EXPECT_EQ(test.interval(), c.interval) << c.text;
    }
}

TEST_F(MultipleChoiceTestFixture, ABoxShowingTheRightTextIsRight)
{
    // 他 and 她 are both "tā": when one is asked the other's box shows the same text, and the
    // learner who clicks it has answered right.
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Pinyin = ? where ID in (?, ?)"), {QStringLiteral("tā"), ids.at(0), ids.at(1)}));
    MersenneRandom random;
    MultipleChoiceTest test(db, front, random);
    test.setAnswerColumn(AnswerColumn::Pinyin);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
    // Skips the words that have no twin. The loop ends because a round of all four words reaches
    // one of the two.
    while (asked(test) != ids.at(0) && asked(test) != ids.at(1))
        test.next();
    const qint64 word = asked(test);
    int twin = -1;
    // With four words all of them are offered, so the twin is in one of the other boxes. Positions
    // in the answer list are the box numbers that answer() takes.
    for (int box = 0; box < 4; ++box)
        if (box != test.rightBox() && front.answers.at(box) == QStringLiteral("tā"))
            twin = box;
    ASSERT_GE(twin, 0);
    test.answer(twin);
    // The row of the word asked gets the credit, although the box clicked belongs to the other
    // word.
    EXPECT_EQ(value(QStringLiteral("Words1"), word, QStringLiteral("Correct")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("Words1"), word, QStringLiteral("Wrong")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("Words1"), word, QStringLiteral("Category")).toInt(), 1);
    EXPECT_EQ(front.face, Face::Happy);
    EXPECT_TRUE(front.armed);
}

TEST_F(MultipleChoiceTestFixture, PinyinWrittenAnotherWayIsTheSameAnswer)
{
    // 女 stored as "nv3" beside a 女 stored as "nǚ", and 谢谢 with and without its neutral 5: the
    // box of the other one reads the same, so it is right; a box of other pinyin stays wrong.
    const std::pair<const char *, const char *> twins[] = {{"nv3", "n\u01DA"}, {"nu:3", "nv3"}, {"xie\u0300 xie5", "xie4 xie"}};
    // Each pair goes to the first two words. In the first pair v is a way to type ü and 3 is the
    // third tone, so nv3 reads the same as nǚ although the two texts share little more than the n.
    for (auto [stored, other] : twins) {
        // Clears the counts of the round before. The pile may still be 4 from the last miss, but
        // kAll takes every pile, so the word is asked all the same.
        ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Pinyin = ?, Correct = 0, Wrong = 0 where ID = ?"), {QString::fromUtf8(stored), ids.at(0)}));
        ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Pinyin = ?, Correct = 0, Wrong = 0 where ID = ?"), {QString::fromUtf8(other), ids.at(1)}));
        MersenneRandom random;
        MultipleChoiceTest test(db, front, random);
        test.setAnswerColumn(AnswerColumn::Pinyin);
        ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll));
        while (asked(test) != ids.at(0))
            test.next();
        int twin = -1, stranger = -1;
        for (int box = 0; box < 4; ++box) {
            if (box == test.rightBox())
                continue;
            // The boxes show pinyin as it is stored, so the twin is found by its exact text.
            // Whatever else is not the right box is good enough as the stranger.
            if (front.answers.at(box) == QString::fromUtf8(other))
                twin = box;
            else
                stranger = box;
        }
        ASSERT_GE(twin, 0) << stored;
        ASSERT_GE(stranger, 0) << stored;
        // The wrong box comes first: it proves that different pinyin is still refused, and the
        // question stays open for the twin.
        test.answer(stranger);
        EXPECT_EQ(front.face, Face::Sad) << stored;
        test.answer(twin);
        EXPECT_EQ(front.face, Face::Happy) << stored << " / " << other;
        EXPECT_EQ(value(QStringLiteral("Words1"), ids.at(0), QStringLiteral("Correct")).toInt(), 1) << stored;
    }
}
