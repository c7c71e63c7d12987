#include "platform/randomsource.h"
#include "study/listeningtest.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
const QString a1 = QStringLiteral("a\u0304"), a2 = QStringLiteral("a\u0301"), a3 = QStringLiteral("a\u030C"),
              a4 = QStringLiteral("a\u0300");

class FakeListenFront : public ListeningFrontEnd {
public:
    void showAnswers(const std::array<QString, 4> &a) override { answers = a; }
    void showFace(Face f) override { face = f; }
    void setCounters(const QString &c, const QString &w) override
    {
        correct = c;
        wrong = w;
    }
    void setTimer(bool on) override { timer = on; }
    std::array<QString, 4> answers;
    Face face = Face::None;
    QString correct, wrong;
    bool timer = false;
};
} // namespace

TEST(ListeningDistractorsTest, ToneTable)
{
    const QString table = ListeningTest::PinyinTrans();
    EXPECT_EQ(table.size(), 48);
    EXPECT_TRUE(table.startsWith(QStringLiteral("u\u0304u\u0301u\u030Cu\u0300e\u0304")));
    EXPECT_TRUE(table.endsWith(QStringLiteral("\u00FC\u0300")));
}

TEST(ListeningDistractorsTest, Table)
{
    const struct {
        const char *name;
        QString right;
        int box;
        std::array<QString, 4> boxes;
    } cases[] = {
        {"hao third tone in box 2", QStringLiteral("h") + a3 + QStringLiteral("o"), 2,
         {QStringLiteral("h") + a1 + QStringLiteral("o"), QStringLiteral("h") + a2 + QStringLiteral("o"),
          QStringLiteral("h") + a3 + QStringLiteral("o"), QStringLiteral("h") + a4 + QStringLiteral("o")}},
        {"two syllables, tones 1 and 4", QStringLiteral("m") + a1 + QStringLiteral("m") + a4, 0,
         {QStringLiteral("m") + a1 + QStringLiteral("m") + a4, QStringLiteral("m") + a2 + QStringLiteral("m") + a1,
          QStringLiteral("m") + a3 + QStringLiteral("m") + a2, QStringLiteral("m") + a4 + QStringLiteral("m") + a3}},
        {"no tone marks are copied", QStringLiteral("ma"), 3, {QStringLiteral("ma"), QStringLiteral("ma"), QStringLiteral("ma"), QStringLiteral("ma")}},
        // As the pinyin update stores them: the right box shows the stored text, the others
        // the other tones (four equal boxes would leave nothing to choose).
        {"precomposed letters change tone too", QStringLiteral("h\u01CEo"), 1,
         {QStringLiteral("h") + a1 + QStringLiteral("o"), QStringLiteral("h\u01CEo"), QStringLiteral("h") + a2 + QStringLiteral("o"),
          QStringLiteral("h") + a4 + QStringLiteral("o")}},
        {"precomposed u with umlaut and tone", QStringLiteral("l\u01DA"), 0,
         {QStringLiteral("l\u01DA"), QStringLiteral("l\u00FC\u0304"), QStringLiteral("l\u00FC\u0301"), QStringLiteral("l\u00FC\u0300")}},
        // As a list copied from the web service or imported from a text file may hold them:
        // every box in tone marks, the other tones in the wrong boxes.
        {"tone digits", QStringLiteral("ni3 hao3"), 0,
         {QStringLiteral("ni\u030C h") + a3 + QStringLiteral("o"), QStringLiteral("ni\u0304 h") + a1 + QStringLiteral("o"),
          QStringLiteral("ni\u0301 h") + a2 + QStringLiteral("o"), QStringLiteral("ni\u0300 h") + a4 + QStringLiteral("o")}},
        {"tone digits with a neutral syllable", QStringLiteral("xie4 xie5"), 3,
         {QStringLiteral("xie\u0304 xie"), QStringLiteral("xie\u0301 xie"), QStringLiteral("xie\u030C xie"),
          QStringLiteral("xie\u0300 xie")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListeningTest::BuildDistractors(c.right, c.box), c.boxes) << c.name;
}

class ListeningTestFixture : public StudyFixture {
protected:
    FakeListenFront front;
    RecordingSpeaker speaker;
    MersenneRandom random;
};

TEST_F(ListeningTestFixture, PicksCountAndNextStopsTheTimer)
{
    addList(QStringLiteral("Words1"));
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("好")), .pinyin = QStringLiteral("h") + a3 + QStringLiteral("o")});
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("妈")), .pinyin = QStringLiteral("m") + a1});
    ListeningTest test(db, front, random, &speaker);
    test.start(QStringLiteral("Words1"));
    ASSERT_EQ(test.questionCount(), 2);
    EXPECT_EQ(speaker.spoken.size(), 1);
    const QString first = test.readText();
    test.pick((test.rightBox() + 1) % 4);
    EXPECT_EQ(front.face, Face::Sad);
    EXPECT_EQ(front.wrong, QStringLiteral("Wrong: 1"));
    EXPECT_FALSE(front.timer);
    test.pick(test.rightBox());
    test.pick(test.rightBox());
    EXPECT_EQ(front.correct, QStringLiteral("Correct: 2"));
    EXPECT_TRUE(front.timer);
    test.next(); // during the wait: the timer stops, so no word is skipped
    EXPECT_FALSE(front.timer);
    EXPECT_EQ(test.questionNumber(), 2);
    EXPECT_NE(test.readText(), first);
    test.pick(test.rightBox());
    test.timerFired();
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ThatWasAll));
    EXPECT_EQ(front.face, Face::None);
    const QString counted = front.correct;
    test.pick(0);
    EXPECT_EQ(front.correct, counted); // picks after the end are ignored
}

TEST_F(ListeningTestFixture, EmptyListAsksNothing)
{
    addList(QStringLiteral("Nothing"));
    ListeningTest test(db, front, random, &speaker);
    test.start(QStringLiteral("Nothing"));
    EXPECT_TRUE(speaker.spoken.isEmpty());
    test.pick(0);
    EXPECT_EQ(front.face, Face::None);
    test.next();
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ThatWasAll));
}

TEST_F(ListeningTestFixture, ABoxShowingTheRightPinyinIsRight)
{
    // A word in the neutral tone alone has no other tones to offer: all four boxes read "de".
    addList(QStringLiteral("Words1"));
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("的")), .pinyin = QStringLiteral("de")});
    ListeningTest test(db, front, random, &speaker);
    test.start(QStringLiteral("Words1"));
    test.pick((test.rightBox() + 1) % 4);
    EXPECT_EQ(front.face, Face::Happy);
    EXPECT_EQ(front.correct, QStringLiteral("Correct: 1"));
    EXPECT_TRUE(front.timer);
}
