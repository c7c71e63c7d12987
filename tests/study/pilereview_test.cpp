/*
 * Steps PileReview through the cards of one pile and checks the view sent to the front end, the
 * row stored in the list and the number of change notices. StartTest() decides which cards belong
 * to the review; next(), previous() and the marks then move within that fixed set. A mark sends
 * the word to pile 1 or 4, stamps the date and goes on to the next card; in a mixed list it
 * changes the mixed row and its source row together. The last tests cover two StudyRows helpers
 * that decode stored characters and build the pile filter.
 */
#include "platform/clock.h"
#include "study/pilereview.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"
#include "study_fixture.h"

using namespace brivola;
using namespace brivola::test;

namespace {
class RecordingFront : public PileReviewFrontEnd {
public:
    void showCard(const PileCardView &v) override { last = v; ++shown; }
    PileCardView last;
    int shown = 0;
};

// Two words lie in pile 3 and one in pile 0, so a review of pile 3 has two cards and has to leave
// the third word out.
class PileReviewTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        addList(QStringLiteral("Words1"));
        // Correct and Wrong differ, so labels that swapped the two counts would be noticed.
        a = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("你好")), .pinyin = QStringLiteral("nǐhǎo"),
                                              .translations = QStringLiteral("hello"), .category = 3, .correct = 2, .wrong = 5});
        b = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("猫")), .pinyin = QStringLiteral("māo"),
                                              .translations = QStringLiteral("cat"), .category = 3});
        c = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("狗")), .category = 0});
    }
    // A table name cannot be bound as a parameter, so it is joined into the text; the pile number
    // is bound.
    int pileCount(const QString &list, int pile)
    {
        return db.scalar(QStringLiteral("select count(*) from ") + list + QStringLiteral(" where category = ?"), {pile}).toInt();
    }
    qint64 a = 0, b = 0, c = 0;
    RecordingFront front;
    RecordingSpeaker speaker;
};
} // namespace

TEST_F(PileReviewTest, ShowsTheCardsOfThePile)
{
    PileReview review(db, front, &speaker);
    ASSERT_TRUE(review.StartTest(QStringLiteral("Words1"), 3));
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 2"));
    EXPECT_EQ(front.last.chinese, QStringLiteral("你好"));
    EXPECT_EQ(front.last.correctLabel, QStringLiteral("Correct:2"));
    EXPECT_EQ(front.last.wrongLabel, QStringLiteral("Wrong :5"));
    EXPECT_FALSE(front.last.pinyinVisible);
    review.revealPinyin();
    EXPECT_TRUE(front.last.pinyinVisible);
    EXPECT_EQ(front.last.pinyin, QStringLiteral("nǐhǎo"));
    // Showing the reading holds for one card; the next card starts with it hidden again.
    review.next();
    EXPECT_EQ(front.last.chinese, QStringLiteral("猫"));
    EXPECT_FALSE(front.last.pinyinVisible);
    review.next();
    EXPECT_FALSE(front.last.hasCard);
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 0"));
    review.next(); // stays past the end
    // One step back reaches the last card. Had the extra next() above been counted, this would
    // still be past the end.
    review.previous();
    EXPECT_EQ(front.last.chinese, QStringLiteral("猫"));
}

TEST_F(PileReviewTest, MarksMoveTheWordAndStampTheDate)
{
    PileReview review(db, front, &speaker);
    review.StartTest(QStringLiteral("Words1"), 3);
    review.markKnown();
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Category")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Testdate")).toString(), QStringLiteral("2026-12-17"));
    // A mark changes pile and date but is not scored as an answer, so the count stays at 2.
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Correct")).toInt(), 2);
    EXPECT_EQ(hooks.listChanged, 1);
    // The mark has already moved on to the next card, without a call to next().
    EXPECT_EQ(front.last.chinese, QStringLiteral("猫"));
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 1"));
    review.markUnknown();
    EXPECT_EQ(value(QStringLiteral("Words1"), b, QStringLiteral("Category")).toInt(), 4);
    EXPECT_EQ(hooks.listChanged, 2);
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 0"));
    // The two cards went to piles 1 and 4, which leaves pile 3 empty; the word in pile 0 is not
    // touched.
    EXPECT_EQ(pileCount(QStringLiteral("Words1"), 3), 0);
    EXPECT_EQ(pileCount(QStringLiteral("Words1"), 1), 1);
    EXPECT_EQ(pileCount(QStringLiteral("Words1"), 4), 1);
    // Past the end nothing is marked.
    review.markKnown();
    EXPECT_EQ(hooks.listChanged, 2);
    // The membership was fixed at start: the marked card is still reachable.
    review.previous();
    EXPECT_EQ(front.last.chinese, QStringLiteral("猫"));
}

TEST_F(PileReviewTest, EmptyPileShowsNothingAndMarksNothing)
{
    PileReview review(db, front, &speaker);
    review.StartTest(QStringLiteral("Words1"), 2);
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 0"));
    // The reading can be switched on without a card; the view then says visible with an empty
    // text.
    review.setViewReading(true);
    EXPECT_TRUE(front.last.pinyinVisible);
    EXPECT_TRUE(front.last.pinyin.isEmpty());
    // Without a current card, marking and speaking must do nothing at all.
    review.markUnknown();
    review.speak();
    EXPECT_EQ(hooks.listChanged, 0);
    EXPECT_TRUE(speaker.spoken.isEmpty());
}

TEST_F(PileReviewTest, AutoSpeakSpeaksEachCard)
{
    PileReview review(db, front, &speaker);
    review.StartTest(QStringLiteral("Words1"), 3);
    // Switching this on speaks the card already on show. That is why one next() is enough for two
    // spoken words.
    review.setAutoSpeak(true);
    review.next();
    EXPECT_EQ(speaker.spoken, (QStringList{QStringLiteral("你好"), QStringLiteral("猫")}));
}

TEST_F(PileReviewTest, MixedListWritesThroughToTheSourceRow)
{
    ASSERT_TRUE(StudyRows::ensureStudyTables(db));
    // The mixed row is a copy of the first word, also in pile 3, and names Words1 and the row's ID
    // as its source.
    ASSERT_TRUE(db.exec(QStringLiteral("insert into pilecombinations (chinese, category, list, listid) values (?, 3, 'Words1', ?)"),
                        {codes(QStringLiteral("你好")), a}));
    const qint64 mixedId = db.scalar(QStringLiteral("select max(id) from pilecombinations")).toLongLong();
    PileReview review(db, front, &speaker);
    review.StartTest(QStringLiteral("PileCombinations"), 3);
    EXPECT_TRUE(review.isMixedList());
    EXPECT_EQ(front.last.caption, QStringLiteral("Words left: 1"));
    review.markUnknown();
    // Both rows must move. If just one did, the mixed list and its source would disagree about the
    // pile.
    EXPECT_EQ(value(QStringLiteral("pilecombinations"), mixedId, QStringLiteral("category")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Category")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Testdate")).toString(), QStringLiteral("2026-12-17"));
    // A later ordinary review in the same engine writes only its own rows.
    review.StartTest(QStringLiteral("Words1"), 3);
    EXPECT_FALSE(review.isMixedList());
    // The first word went to pile 4 through the mixed list, so the second word is now the first
    // card of pile 3.
    review.markKnown();
    EXPECT_EQ(value(QStringLiteral("Words1"), b, QStringLiteral("Category")).toInt(), 1);
    // Starting an ordinary review has to drop the link to the mixed list, otherwise this mark
    // could have changed the mixed row again.
    EXPECT_EQ(value(QStringLiteral("pilecombinations"), mixedId, QStringLiteral("category")).toInt(), 4);
}

TEST_F(PileReviewTest, MissingSourceListIsReportedAndNothingChanges)
{
    ASSERT_TRUE(StudyRows::ensureStudyTables(db));
    // The row names a source list that is not created here, so there is nowhere to write the mark.
    ASSERT_TRUE(db.exec(QStringLiteral("insert into pilecombinations (chinese, category, list, listid) values ('20320:', 0, 'Gone', 1)")));
    PileReview review(db, front, &speaker);
    review.StartTest(QStringLiteral("pilecombinations"), 0);
    review.markKnown();
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::SourceListGone).arg(QStringLiteral("Gone")));
    // The mixed row keeps its pile too: a mark is stored in both places or in neither.
    EXPECT_EQ(db.scalar(QStringLiteral("select category from pilecombinations")).toInt(), 0);
    EXPECT_EQ(hooks.listChanged, 0);
    // The card stays on show, because the review moves on after a successful mark.
    EXPECT_TRUE(front.last.hasCard);
}

TEST_F(PileReviewTest, UnreadableListIsReported)
{
    PileReview review(db, front, &speaker);
    EXPECT_FALSE(review.StartTest(QStringLiteral("NoSuchList"), 0));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::ListUnreadable).arg(QStringLiteral("NoSuchList")));
    EXPECT_FALSE(front.last.hasCard);
}

TEST(StudyRowsTest, WordCharactersDropTheTextAfterTheLastColon)
{
    // Each code ends with a colon, and codes are decimal or hexadecimal after &H, in either letter
    // case. A negative number is a 16-bit code read as signed: 65536 - 27073 = 38463, which is 阿.
    // A part that is no number is skipped.
    const struct {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"20320:22909:", "你好"},
        {"20320:22909", "你"},        // no final ":" loses the last character
        {"&H4F60:&h597d:", "你好"},
        {"-27073:", "阿"},
        {"x:20320:", "你"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StudyRows::wordCharacters(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

TEST(StudyRowsTest, PileCondition)
{
    // The first flag gives a condition that fits any pile from 0 up.
    EXPECT_EQ(StudyRows::pileCondition({true, false, false, false, false, false}), QStringLiteral(" category >-1"));
    // Flag n stands for pile n - 1, so the flags at 2 and 4 ask for piles 1 and 3. The comparison
    // is exact, blanks included.
    EXPECT_EQ(StudyRows::pileCondition({false, false, true, false, true, false}),
              QStringLiteral(" category = 1  or category = 3 "));
    // With no flag set there is no condition at all, and the caller has to treat the empty text as
    // nothing chosen.
    EXPECT_TRUE(StudyRows::pileCondition({false, false, false, false, false, false}).isEmpty());
}
