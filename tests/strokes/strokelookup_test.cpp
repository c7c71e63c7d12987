// Finding characters by drawn strokes: the candidate query, the rebuild of the stored codes, the
// pad state with its guards, the practice targets, and 十, 口 and 中 drawn through the model.

#include "common/charcodelist.h"
#include "strokes/calligraphytargets.h"
#include "strokes/strokelookup.h"
#include "strokes_fixture.h"

#include <QLineF>

using namespace brivola;

namespace {

// Stored animations as the data build makes them (a héng turning down is a héng combined with the
// next stroke followed by the part after its corner).
const char *const Shi = "#1PO:31,130;50,135;106,126;232,112;246,114;264,120;#3PO:129,25;137,27;148,38;145,87;144,264;";
// The second piece ends at 215,97 and the third begins there: together they are one pen stroke
// with a corner. 口 is therefore drawn in three strokes but stored as four codes, 3;1n;3;1;.
const char *const Kou = "#3PO:65,89;77,100;81,108;93,197;99,212;#1NO:86,94;94,99;138,92;188,83;198,83;204,86;215,97;"
                        "#3PO:215,97;215,99;197,171;187,178;#1PO:105,202;112,197;184,187;201,188;211,191;";
const char *const Zhong = "#3PO:55,86;65,93;67,98;84,163;#1NO:74,88;80,91;133,82;204,73;210,74;220,86;"
                          "#3PO:220,86;207,125;199,129;#1PO:89,156;93,152;195,139;212,140;218,142;"
                          "#3PR:127,22;135,24;145,34;143,69;141,258;";

// Gives the lookup seven characters with known codes and one, 文, without an animation. The helpers
// imitate a pen: drag makes the points of a stroke and write sends them through press, move and
// release.
class StrokeLookupTest : public test::StrokesFixture {
protected:
    void SetUp() override
    {
        StrokesFixture::SetUp();
        addCharacter(u'十', page(QString::fromLatin1(Shi)));
        addCharacter(u'口', page(QString::fromLatin1(Kou)));
        addCharacter(u'中', page(QString::fromLatin1(Zhong)));
        addCharacter(u'丁', page(QStringLiteral("#1PO:40,60;250,60;#3PO:150,60;150,250;#6PO:150,250;120,230;")));
        addCharacter(u'土', page(QStringLiteral("#1PO:60,100;230,100;#3PO:145,40;145,250;#1PO:30,250;260,250;")));
        addCharacter(u'日', page(QStringLiteral("#3PO:60,40;60,250;#1NO:60,40;230,40;#3PO:230,40;230,250;"
                                                "#1PO:60,145;230,145;#1PO:60,250;230,250;")));
        addCharacter(u'一', page(QStringLiteral("#1PO:30,145;260,145;")));
        addCharacter(u'文', QVariant(QMetaType(QMetaType::QString)));
        // addCharacter leaves the strokeorder column unset, so the rebuild has to follow the last
        // of them. A test that adds characters later must rebuild again before it can find them by
        // strokes.
        const StrokeOrderRebuild rebuilt = RebuildStrokeOrders(characters);
        ASSERT_TRUE(rebuilt.ok) << rebuilt.error.toStdString();
        // Eight rows exist, but 文 has no animation to derive a code from and is not counted.
        EXPECT_EQ(rebuilt.updated, 7);
    }
    QString codeOf(QChar c)
    {
        // The nummer column holds signed 16-bit numbers, so the character must be converted the
        // same way or those above U+7FFF would not be found.
        return characters.scalar(QStringLiteral("SELECT strokeorder FROM chinese WHERE nummer = ?"), {int(toSigned16(c.unicode()))}).toString();
    }
    // A drag on the pad from `from` to `to`, through `via` when given, in steps of 5 pixels.
    static QList<QPointF> drag(QList<QPointF> corners)
    {
        // The first corner is put in here and each segment then starts at step 1, so a corner
        // shared by two segments appears once. The list of corners must not be empty.
        QList<QPointF> points{corners.first()};
        for (qsizetype i = 1; i < corners.size(); ++i) {
            const QPointF a = corners.at(i - 1), b = corners.at(i);
            // A segment of 240 pixels gives 48 steps. The minimum of 1 keeps the end point of a
            // segment shorter than 5 pixels and avoids a division by zero.
            const int steps = std::max(1, int(QLineF(a, b).length() / 5));
            for (int s = 1; s <= steps; ++s)
                points.append(a + (b - a) * s / steps);
        }
        return points;
    }
    static std::optional<QList<char16_t>> write(StrokeLookup &lookup, const QList<QPointF> &points)
    {
        // The press and the first move use the same point, so a list with a single point is a dot.
        // The list must not be empty.
        lookup.writing().press(points.first());
        for (const QPointF &p : points)
            lookup.writing().move(p);
        // The release goes through the lookup and not through writing(), because the lookup's
        // release also returns the candidates for the pattern so far.
        return lookup.release();
    }
};

TEST_F(StrokeLookupTest, RebuildWritesTheCodesOfTheAnimations)
{
    EXPECT_EQ(codeOf(u'十'), QStringLiteral("1;3;"));
    EXPECT_EQ(codeOf(u'口'), QStringLiteral("3;1n;3;1;"));
    EXPECT_EQ(codeOf(u'中'), QStringLiteral("3;1n;3;1;3;"));
    EXPECT_EQ(codeOf(u'丁'), QStringLiteral("1;3;")); // the hook has no code
    EXPECT_TRUE(characters.scalar(QStringLiteral("SELECT strokeorder FROM chinese WHERE nummer = ?"), {int(u'文')}).isNull());
}

TEST_F(StrokeLookupTest, RebuildKeepsTheCodeOfAnAllHookAnimationAndChangesNothingOnFailure)
{
    // Type 6 is the hook, which has no code, so this animation yields an empty result. The rebuild
    // must then keep the stored value and not overwrite it with nothing.
    addCharacter(u'乙', page(QStringLiteral("#6PO:1,1;")));
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeorder = 'old' WHERE nummer = ?"), {int(u'乙')}));
    ASSERT_TRUE(RebuildStrokeOrders(characters).ok);
    EXPECT_EQ(codeOf(u'乙'), QStringLiteral("old"));

    // An update that fails half-way leaves every row as it was and is not reported as done.
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeorder = 'x' WHERE nummer = ?"), {int(u'十')}));
    // The trigger makes the update of one row fail while the others could succeed. The number is
    // put into the text because SQLite allows no bound parameters inside a trigger.
    ASSERT_TRUE(characters.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON chinese WHEN NEW.nummer = %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(int(u'中'))));
    const StrokeOrderRebuild failed = RebuildStrokeOrders(characters);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    // A rebuild of this row would have stored 1;3;, so the remaining x shows that no part of the
    // failed run was kept.
    EXPECT_EQ(codeOf(u'十'), QStringLiteral("x"));
}

TEST_F(StrokeLookupTest, CandidatesBeginWithThePatternShortestFirst)
{
    auto chars = [](const QList<char16_t> &units) {
        QString s;
        for (char16_t u : units)
            s += QChar(u);
        return s;
    };
    // 一 has 1; and comes first, 丁 and 十 share 1;3; and 土 with 1;3;1; is last. In the tie 丁 (19969)
    // precedes 十 (21313), although 十 was added earlier.
    EXPECT_EQ(chars(FindCandidates(characters, QStringLiteral("1;"), 27, true)), QString::fromUtf8("一丁十土"));
    // 口 matches the pattern exactly. 中 continues it with 3; and 日 with 1;, so these two tie and
    // follow in the order of their numbers.
    EXPECT_EQ(chars(FindCandidates(characters, QStringLiteral("3;1n;3;1;"), 27, true)), QString::fromUtf8("口中日"));
    EXPECT_EQ(chars(FindCandidates(characters, QStringLiteral("1;3;"), 1, true)), QString::fromUtf8("丁"));
    // With ties the characters as long as the last one asked for come too.
    EXPECT_EQ(chars(FindCandidates(characters, QStringLiteral("1;3;"), 1, true, true)), QString::fromUtf8("丁十"));
    // An empty pattern fits every stored code. 文 has none, which leaves seven of the eight rows
    // even though no animation is asked for.
    EXPECT_EQ(FindCandidates(characters, QString(), 100, false).size(), 7);
    EXPECT_TRUE(FindCandidates(characters, QStringLiteral("8;"), 27, true).isEmpty());
    // Only codes: a wildcard or quote is no pattern.
    EXPECT_TRUE(FindCandidates(characters, QStringLiteral("%"), 27, false).isEmpty());
    // A valid beginning does not help: one foreign character makes the whole pattern invalid, and
    // it finds nothing.
    EXPECT_TRUE(FindCandidates(characters, QStringLiteral("1;' OR 1=1 --"), 27, false).isEmpty());
}

TEST_F(StrokeLookupTest, CandidatesAfterAStrokeNeedAnAnimation)
{
    // 文 gets a code by hand while its animation stays NULL. The fourth argument alone then decides
    // whether it is offered.
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeorder = '1;3;' WHERE nummer = ?"), {int(u'文')}));
    EXPECT_FALSE(FindCandidates(characters, QStringLiteral("1;3;"), 27, true).contains(u'文'));
    EXPECT_TRUE(FindCandidates(characters, QStringLiteral("1;3;"), 52, false).contains(u'文'));
}

TEST_F(StrokeLookupTest, DrawingShiKouZhongOffersTheCharacter)
{
    struct Case { QChar character; QList<QList<QPointF>> strokes; };
    // The strokes are given as a hand draws them, with other coordinates than the stored
    // animations, since only the codes have to agree. The second stroke of 口 turns at 240,60 and
    // must give the two codes 1n;3;.
    const QList<Case> cases = {
        {u'十', {{{40, 140}, {280, 140}}, {{160, 20}, {160, 270}}}},
        {u'口', {{{80, 60}, {80, 230}}, {{80, 60}, {240, 60}, {240, 230}}, {{80, 230}, {240, 230}}}},
        {u'中', {{{70, 80}, {70, 180}}, {{70, 80}, {250, 80}, {250, 180}}, {{70, 180}, {250, 180}}, {{160, 20}, {160, 280}}}},
    };
    for (const StrokeLookup::Rules &rules : {StrokeLookup::Calligraphy, StrokeLookup::DrawingLookup}) {
        for (const Case &c : cases) {
            // Strokes add up in a lookup, so each character needs a fresh one.
            StrokeLookup lookup(characters, rules);
            std::optional<QList<char16_t>> found;
            for (const auto &stroke : c.strokes)
                found = write(lookup, drag(stroke));
            // Each stroke replaces the previous result, so this is the answer to the whole
            // character and not to its first strokes.
            ASSERT_TRUE(found);
            EXPECT_EQ(lookup.writing().pattern(), codeOf(c.character)) << QString(c.character).toStdString();
            EXPECT_TRUE(found->contains(c.character.unicode())) << QString(c.character).toStdString();
        }
    }
}

TEST_F(StrokeLookupTest, UndoTakesBackTheLastStrokeAndItsCode)
{
    StrokeLookup lookup(characters, StrokeLookup::Calligraphy);
    QList<QPointF> erased;
    EXPECT_FALSE(lookup.undo(&erased)); // nothing drawn: nothing happens
    EXPECT_FALSE(lookup.writing().release());
    lookup.writing().move({1, 1}); // a move without a press is ignored
    EXPECT_TRUE(lookup.writing().paths().isEmpty());

    write(lookup, drag({{40, 140}, {280, 140}}));
    // This stroke is kept as a path although it adds nothing to the pattern. Paths and codes can
    // therefore differ in number, and undo must know which strokes had a code.
    write(lookup, drag({{100, 100}, {130, 180}})); // no rule: an empty code
    write(lookup, drag({{160, 20}, {160, 270}}));
    EXPECT_EQ(lookup.writing().pattern(), QStringLiteral("1;3;"));
    const auto afterUndo = lookup.undo(&erased);
    ASSERT_TRUE(afterUndo);
    // undo hands back the path of the removed stroke, here beginning where the last one was
    // pressed.
    EXPECT_EQ(erased.first(), QPointF(160, 20));
    EXPECT_EQ(lookup.writing().pattern(), QStringLiteral("1;"));
    EXPECT_EQ(afterUndo->first(), u'一');
    EXPECT_TRUE(lookup.undo(&erased)); // the codeless stroke goes, the pattern stays
    EXPECT_EQ(lookup.writing().pattern(), QStringLiteral("1;"));
    // No value comes back, yet the first stroke is taken away all the same, as the empty path list
    // below shows. A missing value therefore does not mean that nothing was undone.
    EXPECT_FALSE(lookup.undo(&erased)); // the pattern is empty now: the labels keep what they show
    EXPECT_TRUE(lookup.writing().paths().isEmpty());

    // The stroke list grows as needed.
    for (int i = 0; i < 150; ++i)
        write(lookup, {{10, 10}});
    EXPECT_EQ(lookup.writing().paths().size(), 150);
    // Each dot adds a digit and a semicolon, so 150 strokes make 300 characters.
    EXPECT_EQ(lookup.writing().pattern().size(), 300);
    lookup.writing().clear();
    EXPECT_TRUE(lookup.writing().pattern().isEmpty());
    EXPECT_FALSE(lookup.undo(&erased));
}

TEST_F(StrokeLookupTest, AtMostTheLabelsOfTheWindowAreShown)
{
    // The 40 characters from U+4F00 on all get the code 2;, the code of a dot. That is more than
    // either window shows, so the limit decides the count.
    for (int i = 0; i < 40; ++i)
        addCharacter(QChar(0x4E00 + 0x100 + i), page(QStringLiteral("#2PO:1,1;")));
    ASSERT_TRUE(RebuildStrokeOrders(characters).ok);
    StrokeLookup calligraphy(characters, StrokeLookup::Calligraphy);
    EXPECT_EQ(write(calligraphy, {{10, 10}})->size(), 27);
    StrokeLookup drawing(characters, StrokeLookup::DrawingLookup);
    EXPECT_EQ(write(drawing, {{10, 10}})->size(), 26); // 25 and the first tie
    // The second dot makes the pattern 2;2;, and the undo below brings it back to 2;. The same
    // pattern then gives 28 characters, one more than the 27 after a stroke.
    write(calligraphy, {{10, 10}});
    QList<QPointF> erased;
    EXPECT_EQ(calligraphy.undo(&erased)->size(), 28);
}

TEST_F(StrokeLookupTest, TargetsAreTheCharactersOfTheChosenPilesOnce)
{
    addWord(QStringLiteral("20013:22269:"), QString::fromUtf8("中国"), QStringLiteral("zhong1 guo2"), QStringLiteral("China"));
    addWord(QStringLiteral("21313:"), QString::fromUtf8("十"), QStringLiteral("shi2"), QStringLiteral("ten"));
    // The blanks around 20013 must not hide that 中 already came with the first word. This word
    // adds only 一.
    addWord(QStringLiteral(" 20013 :19968:"), QString::fromUtf8("中一"), QString(), QString());
    // Moves 十 out of the pile that the other words are in, so that choosing the first pile below
    // leaves it out.
    ASSERT_TRUE(words.exec(QStringLiteral("UPDATE List1 SET Category = 3 WHERE ChineseChars = ?"), {QString::fromUtf8("十")}));
    CalligraphyTargets targets;
    // With true as the third argument the whole list is taken and the piles do not matter, so five
    // unticked piles are no reason to refuse. The targets keep the order in which they first
    // appear.
    EXPECT_TRUE(targets.start(words, QStringLiteral("List1"), true, {false, false, false, false, false}).isEmpty());
    EXPECT_EQ(targets.targets(), (QList<QString>{"20013", "22269", "21313", "19968"}));
    EXPECT_TRUE(targets.start(words, QStringLiteral("List1"), false, {true, false, false, false, false}).isEmpty());
    EXPECT_EQ(targets.targets(), (QList<QString>{"20013", "22269", "19968"}));
    EXPECT_EQ(targets.next(), QChar(u'中'));
    EXPECT_EQ(targets.next(), QChar(u'国'));
    EXPECT_EQ(targets.next(), QChar(u'一'));
    EXPECT_FALSE(targets.next()); // past the end: nothing, and no reading past the list
    EXPECT_FALSE(targets.next());
    // No pile ticked: the refusal, and the targets stay.
    EXPECT_EQ(targets.start(words, QStringLiteral("List1"), false, {false, false, false, false, false}),
              QString::fromLatin1(CalligraphyTargets::NoPileText));
    EXPECT_EQ(targets.targets().size(), 3);
    // A list that cannot be read gives no targets.
    EXPECT_TRUE(targets.start(words, QStringLiteral("Missing"), true, {}).isEmpty());
    EXPECT_TRUE(targets.targets().isEmpty());
    EXPECT_FALSE(targets.next());
}

} // namespace
