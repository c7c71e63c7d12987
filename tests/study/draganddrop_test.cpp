#include "platform/randomsource.h"
#include "study/draganddrop.h"
#include "study/studytexts.h"
#include "study_fixture.h"

#include <map>

using namespace brivola;
using namespace brivola::test;

namespace {
class FakeDragFront : public DragAndDropFrontEnd {
public:
    void resetPage() override { colours.clear(); ++resets; }
    void showPage(const std::array<QString, 15> &w, const std::array<QString, 15> &c) override
    {
        words = w;
        captions = c;
    }
    void setPageButtons(int count) override { pages = count; }
    void setButtonColour(int button, ButtonColour colour) override { colours[button] = colour; }
    void returnButton(int button) override { returned << button; }
    std::array<QString, 15> words, captions;
    QList<int> returned;
    std::map<int, ButtonColour> colours;
    int pages = -1, resets = 0;
};

constexpr std::array<bool, 6> kAll{true, false, false, false, false, false};

class DragAndDropFixture : public StudyFixture {
protected:
    void fill(int words)
    {
        addList(QStringLiteral("Words1"));
        for (int i = 0; i < words; ++i)
            addRow(QStringLiteral("Words1"), {.chinese = codes(QString(QChar(0x4E00 + i))), .pinyin = QStringLiteral("p%1").arg(i),
                                              .translations = QStringLiteral("t%1").arg(i)});
    }
    // The answer button that carries `translation`.
    int buttonFor(const DragAndDropTest &t, const QString &translation)
    {
        for (int b = 0; b < 15; ++b)
            if (t.buttonKeys()[b] == translation)
                return b;
        return -1;
    }
    FakeDragFront front;
    MersenneRandom random;
};
} // namespace

TEST_F(DragAndDropFixture, PageButtonsFollowTheWordCount)
{
    const struct {
        int words, pages;
    } cases[] = {{0, 1}, {15, 1}, {16, 2}, {61, 5}, {80, 5}};
    for (const auto &c : cases) {
        ASSERT_TRUE(db.exec(QStringLiteral("drop table if exists Words1")));
        ASSERT_TRUE(db.exec(QStringLiteral("delete from categories where listname = 'Words1'")));
        fill(c.words);
        DragAndDropTest test(db, front, random);
        ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll, true));
        EXPECT_EQ(front.pages, c.pages) << c.words;
    }
}

TEST_F(DragAndDropFixture, SecondPageShowsWordSixteenAlone)
{
    fill(16);
    DragAndDropTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll, false));
    int filled = 0;
    for (const QString &w : front.words)
        filled += !w.isEmpty();
    EXPECT_EQ(filled, 15);
    test.showPage(1, false);
    EXPECT_FALSE(front.words[0].isEmpty());
    for (int k = 1; k < 15; ++k)
        EXPECT_TRUE(front.words[k].isEmpty());
    int captions = 0;
    for (const QString &c : front.captions)
        captions += !c.isEmpty();
    EXPECT_EQ(captions, 1);
    EXPECT_TRUE(std::any_of(front.captions.begin(), front.captions.end(), [](const QString &c) { return c.startsWith(u'p'); }));
}

TEST_F(DragAndDropFixture, CheckColoursRightGreenAndWrongRed)
{
    fill(3);
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Translations = 'to be: or not' where ID = 1")));
    DragAndDropTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll, true));
    test.check(); // nothing placed: nothing changes
    EXPECT_TRUE(front.colours.empty());
    const int right = buttonFor(test, test.expected(0));
    const int other = buttonFor(test, test.expected(2));
    test.drop(0, right);      // right, translation with ":"
    test.drop(7, other);      // a place without a word is not judged ...
    test.drop(1, other);      // ... and the button moved on from it: wrong
    EXPECT_FALSE(test.pairing(7).has_value());
    test.check();
    EXPECT_EQ(front.colours.at(right), ButtonColour::Right);
    EXPECT_EQ(front.colours.at(other), ButtonColour::Wrong);
    EXPECT_TRUE(test.pairing(0).has_value());
    EXPECT_FALSE(test.pairing(1).has_value());
    EXPECT_TRUE(front.returned.isEmpty());
}

TEST_F(DragAndDropFixture, ADropOnAnOccupiedPlaceSendsTheOtherButtonBack)
{
    fill(3);
    DragAndDropTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll, true));
    const int wrong = buttonFor(test, test.expected(1));
    const int right = buttonFor(test, test.expected(0));
    test.drop(0, wrong);
    test.drop(0, right); // the wrong word goes back to the answer column
    EXPECT_EQ(front.returned, QList<int>{wrong});
    ASSERT_TRUE(test.pairing(0).has_value());
    EXPECT_EQ(test.pairing(0)->button, right);
    // Dropped again on its own place, a button stays without sending anything back.
    test.drop(0, right);
    EXPECT_EQ(front.returned, QList<int>{wrong});
    // Taken off to the window, it answers nothing.
    test.takeAway(right);
    EXPECT_FALSE(test.pairing(0).has_value());
    test.check();
    EXPECT_TRUE(front.colours.empty());
}

TEST_F(DragAndDropFixture, NoPileTickedAndEmptyWordsKeepTheirPlace)
{
    fill(4);
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Chinese = '' where ID in (1, 2)")));
    DragAndDropTest test(db, front, random);
    EXPECT_FALSE(test.start(QStringLiteral("Words1"), {false, false, false, false, false, false}, true));
    EXPECT_EQ(messages.last(), QString::fromUtf8(studytexts::SelectOneCategory));
    SequenceRandom stuck({0.0});
    DragAndDropTest again(db, front, stuck);
    ASSERT_TRUE(again.start(QStringLiteral("Words1"), kAll, true));
    QStringList keys;
    for (const QString &k : again.buttonKeys())
        if (!k.isEmpty())
            keys << k;
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("t0"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")}));
}

TEST_F(DragAndDropFixture, ButtonsShowingTheSamePinyinAreInterchangeable)
{
    // 他 "he" and 她 "she" are both "tā": with pinyin on the buttons the learner cannot tell
    // the two buttons apart, so either one on either word is right.
    fill(3);
    ASSERT_TRUE(db.exec(QStringLiteral("update Words1 set Pinyin = ? where ID in (1, 2)"), {QStringLiteral("tā")}));
    DragAndDropTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Words1"), kAll, false));
    QList<int> places, buttons;
    for (int k = 0; k < 3; ++k)
        if (test.expected(k) == QStringLiteral("t0") || test.expected(k) == QStringLiteral("t1"))
            places << k;
    ASSERT_EQ(places.size(), 2);
    // Each place gets the button of the other word.
    const int first = buttonFor(test, test.expected(places.at(1)));
    const int second = buttonFor(test, test.expected(places.at(0)));
    test.drop(places.at(0), first);
    test.drop(places.at(1), second);
    const int other = 3 - places.at(0) - places.at(1);
    test.check();
    EXPECT_EQ(front.colours.at(first), ButtonColour::Right);
    EXPECT_EQ(front.colours.at(second), ButtonColour::Right);
    EXPECT_TRUE(test.pairing(places.at(0)).has_value());
    // A button with other pinyin stays wrong.
    test.drop(other, first);
    test.check();
    EXPECT_EQ(front.colours.at(first), ButtonColour::Wrong);
}

TEST_F(DragAndDropFixture, PinyinWrittenTwoWaysReadsTheSame)
{
    // One word twice in a list with its pinyin written two ways (as Update pinyin, an import or
    // a shared list leave it), each with a meaning of its own: with pinyin on the buttons either
    // button on either word is right, and the buttons show the pinyin as the program shows it.
    addList(QStringLiteral("Twice"));
    const char *rows[][3] = {
        {"谢谢", "xie\u0300 xie5", "thanks"}, {"谢谢", "xie\u0300 xie", "thank you"},
        {"女", "n\u01DA", "woman"}, {"女", "nv3", "female"}, {"女", "nu:3", "girl"},
        {"奴", "nu\u0301", "slave"},
    };
    for (auto &r : rows)
        addRow(QStringLiteral("Twice"), {.chinese = codes(QString::fromUtf8(r[0])), .pinyin = QString::fromUtf8(r[1]),
                                         .translations = QString::fromUtf8(r[2])});
    DragAndDropTest test(db, front, random);
    ASSERT_TRUE(test.start(QStringLiteral("Twice"), kAll, false));
    QStringList shown;
    for (int b = 0; b < 6; ++b)
        shown << front.captions[b].normalized(QString::NormalizationForm_C);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("nú"), QStringLiteral("nǚ"), QStringLiteral("nǚ"), QStringLiteral("nǚ"),
                                   QStringLiteral("xiè xie"), QStringLiteral("xiè xie")}));
    // Every button on every box of the same characters: right unless it is 奴's "nú" on 女.
    auto place = [&](const QString &translation) {
        for (int k = 0; k < 6; ++k)
            if (test.expected(k) == translation)
                return k;
        return -1;
    };
    int right = 0, wrong = 0;
    for (auto &onto : rows) {
        for (auto &from : rows) {
            if (QString::fromUtf8(onto[0]) != QString::fromUtf8(from[0]) && QString::fromUtf8(from[0]) != QStringLiteral("奴"))
                continue;
            const int k = place(QString::fromUtf8(onto[2]));
            const int b = buttonFor(test, QString::fromUtf8(from[2]));
            ASSERT_GE(k, 0);
            ASSERT_GE(b, 0);
            front.colours.clear();
            test.drop(k, b);
            test.check();
            const bool same = QString::fromUtf8(onto[0]) == QString::fromUtf8(from[0]);
            EXPECT_EQ(front.colours.at(b), same ? ButtonColour::Right : ButtonColour::Wrong) << onto[1] << " <- " << from[1];
            (same ? right : wrong) += 1;
            test.takeAway(b);
        }
    }
    EXPECT_EQ(right, 2 * 2 + 3 * 3 + 1);
    EXPECT_EQ(wrong, 5);
}
