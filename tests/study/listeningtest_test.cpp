#include "input/pinyintrans.h"
#include "platform/randomsource.h"
#include "study/listeningtest.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"
#include "study_fixture.h"

#include <QSet>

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
        // A neutral 5 kept beside marks (as Update pinyin leaves it) is shown in no box.
        {"marks with a neutral 5", QStringLiteral("xie\u0300 xie5"), 0,
         {QStringLiteral("xie\u0300 xie"), QStringLiteral("xie\u0304 xie"), QStringLiteral("xie\u0301 xie"),
          QStringLiteral("xie\u030C xie")}},
        // ü written "v" or "u:", as pinyin keyboards and word lists write it.
        {"v for u with umlaut", QStringLiteral("nv3"), 2,
         {QStringLiteral("n\u00FC\u0304"), QStringLiteral("n\u00FC\u0301"), QStringLiteral("n\u00FC\u030C"),
          QStringLiteral("n\u00FC\u0300")}},
        {"u colon for u with umlaut", QStringLiteral("nu:3"), 1,
         {QStringLiteral("n\u00FC\u0304"), QStringLiteral("n\u00FC\u030C"), QStringLiteral("n\u00FC\u0301"),
          QStringLiteral("n\u00FC\u0300")}},
        // A name's capital vowel changes tone like a small one.
        {"capital vowel", QStringLiteral("A\u0300i"), 3,
         {QStringLiteral("A\u0304i"), QStringLiteral("A\u0301i"), QStringLiteral("A\u030Ci"), QStringLiteral("A\u0300i")}},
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

TEST_F(ListeningTestFixture, NoTwoBoxesReadAlike)
{
    // 的 "de" has no other tones to offer and "hm4" no vowel to change: their wrong boxes take
    // other words' readings, each reading once, none that reads like the word's own ("de5" and
    // "De" read as "de"; "nv3", "nu:3" and "nǚ" as one). A wrong pick counts wrong.
    addList(QStringLiteral("Words1"));
    const char *readings[] = {"de", "de5", "De", "hm4", "nv3", "nu:3", "n\u01DA", "ma1", "xie\u0300 xie5"};
    for (const char *r : readings)
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("的")), .pinyin = QString::fromUtf8(r)});
    for (int round = 0; round < 20; ++round) {
        ListeningTest test(db, front, random, &speaker);
        test.start(QStringLiteral("Words1"));
        ASSERT_EQ(test.questionCount(), 9);
        for (int q = 1; q <= test.questionCount(); ++q) {
            QSet<QString> read;
            for (const QString &box : test.answers()) {
                ASSERT_FALSE(box.isEmpty()) << "four readings to offer";
                EXPECT_FALSE(box.contains(QLatin1Char('5'))) << box.toStdString();
                EXPECT_FALSE(box.contains(QLatin1Char('v')) || box.contains(QLatin1Char(':'))) << box.toStdString();
                read.insert(comparedReading(box));
            }
            EXPECT_EQ(read.size(), 4) << test.answers()[0].toStdString() << " | " << test.answers()[1].toStdString() << " | "
                                      << test.answers()[2].toStdString() << " | " << test.answers()[3].toStdString();
            const QString wrongBefore = front.wrong;
            test.pick((test.rightBox() + 1) % 4);
            EXPECT_EQ(front.face, Face::Sad);
            EXPECT_NE(front.wrong, wrongBefore);
            test.pick(test.rightBox());
            EXPECT_EQ(front.face, Face::Happy);
            test.next();
        }
    }
}

TEST_F(ListeningTestFixture, AListWithTooFewReadingsOffersFewerBoxes)
{
    // A one-word list in the neutral tone has nothing else to offer: the right box alone, and a
    // press on an empty box is no pick.
    addList(QStringLiteral("Words1"));
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("的")), .pinyin = QStringLiteral("de5")});
    ListeningTest test(db, front, random, &speaker);
    test.start(QStringLiteral("Words1"));
    for (int box = 0; box < 4; ++box)
        EXPECT_EQ(test.answers()[box], box == test.rightBox() ? QStringLiteral("de") : QString()) << box;
    test.pick((test.rightBox() + 1) % 4);
    EXPECT_EQ(front.face, Face::None);
    EXPECT_EQ(front.wrong, QString::fromUtf8(studytexts::WrongLabel));
    test.pick(test.rightBox());
    EXPECT_EQ(front.face, Face::Happy);
    EXPECT_EQ(front.correct, QStringLiteral("Correct: 1"));
    EXPECT_TRUE(front.timer);
}
