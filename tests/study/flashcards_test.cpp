/*
 * Drives FlashCards without a window or real timers: a fake front end records the latest view and
 * timer settings, a recording speaker collects what is spoken, and the tests call showTick() and
 * revealTick() by hand. The flow is open() on a list, then a start, then ticks or navigation
 * calls, with the recorded state read after a step. The fixture builds the word list and a small
 * character database anew for each test, so the expected cards follow from its three rows and
 * their weights.
 */
#include "platform/randomsource.h"
#include "common/charcodelist.h"
#include "study/flashcards.h"
#include "study/studyspeaker.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
class FakeCardFront : public FlashCardFrontEnd {
public:
    void showCard(const FlashCardView &v) override { last = v; }
    void setShowTimer(bool on) override { showTimer = on; }
    void setRevealTimer(bool on, int ms) override
    {
        revealTimer = on;
        revealMs = ms;
    }
    // Overwritten by each showCard(), so a test that compares two cards has to copy the text
    // before the next tick.
    FlashCardView last;
    // No time passes here: a timer that is on does nothing until the test calls the matching tick
    // itself.
    bool showTimer = false, revealTimer = false;
    int revealMs = 0;
};

class FlashCardsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Cards"));
        addRow(QStringLiteral("Cards"), {.chinese = codes(QStringLiteral("這")), .pinyin = QStringLiteral("zhe"),
                                         .translations = QStringLiteral("this")});
        addRow(QStringLiteral("Cards"), {.chinese = codes(QStringLiteral("好")), .pinyin = QStringLiteral("hao"),
                                         .translations = QStringLiteral("good"), .weight = 2});
        // Without characters this card gives the speaker nothing to say. Weight 0 keeps it out of
        // the randomized pass, while list order still reaches it.
        addRow(QStringLiteral("Cards"), {.pinyin = QStringLiteral("ma"), .translations = QStringLiteral("question"), .weight = 0});
        // A character database that knows the simplified form of 這 and has a row without one for 好.
        ASSERT_TRUE(chars.open(home() + QStringLiteral("/qrndata.db"), true));
        ASSERT_TRUE(chars.exec(QStringLiteral("create table chinese (nummer INTEGER, forenklaform TEXT)")));
        // Keys are stored as signed 16-bit numbers: 這 is U+9019, 36889, and becomes 36889 - 65536
        // = -28647. 好 is U+597D, 22909, which fits below 32768 and needs no conversion.
        ASSERT_TRUE(chars.exec(QStringLiteral("insert into chinese values (?, '&H8FD9')"), {int(toSigned16(u'這'))}));
        ASSERT_TRUE(chars.exec(QStringLiteral("insert into chinese values (?, '')"), {int(QChar(u'好').unicode())}));
    }
    Database chars;
    FakeCardFront front;
    RecordingSpeaker speaker;
};
} // namespace

TEST_F(FlashCardsTest, NormalOrderShowRunsThroughTheListAndWraps)
{
    SequenceRandom random({0.5});
    FlashCards cards(front, random);
    cards.open(db, &chars, QStringLiteral("Cards"), &speaker);
    EXPECT_TRUE(front.last.chinese.isEmpty()); // nothing before the first start
    EXPECT_EQ(front.last.navCaption, QStringLiteral("Cards"));
    // Random order is on after open(), so it has to be switched off before the start for the cards
    // to come in list order.
    cards.setRandomized(false);
    cards.startButton();
    EXPECT_TRUE(front.showTimer);
    EXPECT_TRUE(front.last.running);
    EXPECT_EQ(front.last.chinese, QStringLiteral("這"));
    // Pinyin and translation are held back while the show runs.
    EXPECT_FALSE(front.last.pinyinVisible);
    EXPECT_TRUE(front.revealTimer);
    // Three seconds is the delay when setRevealSeconds() has not been called.
    EXPECT_EQ(front.revealMs, 3000);
    cards.revealTick();
    EXPECT_TRUE(front.last.pinyinVisible);
    EXPECT_TRUE(front.last.translationVisible);
    // Spoken as the simplified form, shown as stored.
    EXPECT_EQ(speaker.spoken.last(), QStringLiteral("这"));
    cards.showTick();
    EXPECT_EQ(front.last.chinese, QStringLiteral("好"));
    EXPECT_EQ(speaker.spoken.last(), QStringLiteral("好"));
    const int before = speaker.spoken.size();
    cards.showTick();
    EXPECT_TRUE(front.last.chinese.isEmpty()); // a word without characters is not spoken
    EXPECT_EQ(front.last.pinyin, QStringLiteral("ma"));
    EXPECT_EQ(speaker.spoken.size(), before);
    // The list has three cards, so the tick after the third comes back to the first: 這, 好, ma, 這.
    cards.showTick();
    EXPECT_EQ(front.last.chinese, QStringLiteral("這"));
    // Pause keeps the card; with the show paused pinyin shows at once.
    cards.startButton();
    EXPECT_FALSE(front.showTimer);
    cards.next();
    EXPECT_TRUE(front.last.pinyinVisible);
    EXPECT_FALSE(front.revealTimer);
}

TEST_F(FlashCardsTest, CharacterWithoutRowIsSpokenItself)
{
    // 猫 has no row at all in the character table, while 好 has one with an empty simplified form;
    // both cases must fall back to the character itself. Added last, it is the card that last()
    // reaches.
    addRow(QStringLiteral("Cards"), {.chinese = codes(QStringLiteral("猫"))});
    SequenceRandom random({0.5});
    FlashCards cards(front, random);
    cards.open(db, &chars, QStringLiteral("Cards"), &speaker);
    cards.setRandomized(false);
    cards.startButton();
    cards.last();
    EXPECT_EQ(speaker.spoken.last(), QStringLiteral("猫"));
    // Without a character database every character is spoken as shown.
    FlashCards plain(front, random);
    plain.open(db, nullptr, QStringLiteral("Cards"), &speaker);
    plain.manualRandom();
    plain.first();
    EXPECT_EQ(speaker.spoken.last(), QStringLiteral("這"));
}

TEST_F(FlashCardsTest, RandomizedShowWalksTheWeightedOrder)
{
    SequenceRandom random({0.0, 0.4, 0.9});
    FlashCards cards(front, random);
    cards.open(db, &chars, QStringLiteral("Cards"), &speaker);
    cards.startButton();
    QStringList shown{front.last.chinese};
    cards.showTick();
    shown << front.last.chinese;
    cards.showTick();
    shown << front.last.chinese;
    // Weight sets how often a card comes up in one pass: 好 with 2 twice, 這 once, the card with 0
    // not at all. Sorting drops the drawn order, so only these counts are compared.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("好"), QStringLiteral("好"), QStringLiteral("這")}));
    // The pass is used up: one tick leaves the card, the next starts the order again.
    const QString lastCard = front.last.chinese;
    cards.showTick();
    EXPECT_EQ(front.last.chinese, lastCard);
    EXPECT_EQ(cards.order().OrderCursor(), 0);
}

TEST_F(FlashCardsTest, ShowStartedOutlivesAReopeningButControlsReset)
{
    SequenceRandom random({0.5});
    FlashCards cards(front, random);
    cards.open(db, &chars, QStringLiteral("Cards"), &speaker);
    cards.setRevealSeconds(0);
    cards.setRandomized(false);
    cards.menuStart();
    EXPECT_TRUE(front.last.chinese.isEmpty()); // empty until the first tick
    EXPECT_EQ(speaker.spoken.last(), QStringLiteral("这"));
    // Opening again keeps the started flag but turns random order back on and leaves the view not
    // running, so showStarted() alone does not tell that cards are advancing.
    cards.open(db, &chars, QStringLiteral("Cards"), &speaker);
    EXPECT_TRUE(cards.showStarted());
    EXPECT_TRUE(cards.randomized());
    EXPECT_FALSE(front.last.running);
    EXPECT_EQ(front.last.chinese, QStringLiteral("這")); // the first card is built at load
}
