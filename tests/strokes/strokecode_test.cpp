// Stroke codes: the codes derived from stored animations and the classification of drawn strokes
// by the two rule tables.

#include "strokes/strokecode.h"
#include "strokes/strokedata.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Checks both ways to a stroke code: read from the text of a stored animation, or classified from
// the points of a drawn stroke. For the second way draw replays a stroke as the pad would, with
// begin for the first point and add for each later one, and then asks one rule table for the code.
// The list must hold at least one point.
QString draw(const QList<QPointF> &points, StrokeRules rules)
{
    StrokeMeasure m;
    m.begin(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        m.add(points.at(i));
    return classifyStroke(m, rules);
}

// Each # followed by a kind digit gives that digit and a semicolon; kind 6 is left out, and a flow
// letter N adds an n only after a 1. Reading is more lenient than StrokeData::parse, which rejects
// "#1P" and "#xPO:1,1;" outright.
TEST(StrokeCode, DerivedFromTheKindsOfTheStoredStrokes)
{
    struct Case { QString data; QString code; const char *what; };
    const QList<Case> cases = {
        {"#1PO:1,1;#3PO:1,1;", "1;3;", "héng, shù"},
        {"#1PO:1,1;#2NO:1,1;", "1;2;", "the n goes after a 1 only"},
        {"#1NO:1,1;#3PO:1,1;#6PO:1,1;#4PO:1,1;", "1n;3;4;", "héng combined, shù, hook left out, piě"},
        {"#1nR:1,1;#8PO:2,2;", "1n;8;", "lower-case flow letter"},
        {"#6PO:1,1;#6PR:2,2;", "", "only hooks"},
        {"#xPO:1,1;#3PO:1,1;", "3;", "no kind digit after #"},
        {"", "", "empty"},
        {"#1P", "1;", "cut short"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeriveStrokeCode(c.data), c.code) << c.what;
    // A whole stored page may be passed.
    EXPECT_EQ(DeriveStrokeCode(AnimationPage::build(QStringLiteral("#3PO:55,86;#1NO:74,88;#3PO:220,86;"))),
              QStringLiteral("3;1n;3;"));
}

TEST(StrokeCode, MeasureKeepsTheBoxOfTheMovePointsAndTheTurnFlags)
{
    StrokeMeasure m;
    m.begin({100, 100.4});
    EXPECT_EQ(m.StartY, 100);
    // begin does not enter its point in the box. The limits start inside out, so the first add
    // replaces them.
    EXPECT_EQ(m.MinX, 5000);
    EXPECT_EQ(m.MaxX, 0);
    m.add({100, 100});
    m.add({160, 103});
    EXPECT_TRUE(m.HorizontalStart);
    // 30 below the start counts as a drop; at 70 below, the next point turns it into TurnDown,
    // which clears HookDrop.
    m.add({165, 130});
    EXPECT_TRUE(m.HookDrop);
    m.add({165, 170});
    EXPECT_TRUE(m.TurnDown);
    EXPECT_FALSE(m.HookDrop);
    m.add({165, 140}); // HookDrop never comes back after the turn
    EXPECT_FALSE(m.HookDrop);
    // The box runs from 100 to 170; going back up to 140 moves LastY but does not shrink it.
    EXPECT_EQ(m.MaxY - m.MinY, 70);
    EXPECT_EQ(m.LastY, 140);
}

TEST(StrokeCode, ClassificationTables)
{
    struct Case { QList<QPointF> points; const char *calligraphy; const char *lookup; const char *what; };
    // Moving strokes give their first point twice, since only added points reach the box. An empty
    // code means no rule matched.
    const QList<Case> cases = {
        {{{100, 100}}, "2;", "2;", "a click without moving"},
        {{{100, 100}, {100, 100}, {105, 160}}, "3;", "3;", "5 wide, 60 down"},
        {{{100, 160}, {100, 160}, {105, 100}}, "8;", "8;", "5 wide, 60 up"},
        {{{100, 100}, {100, 100}, {180, 105}}, "1;", "1;", "80 right"},
        {{{180, 100}, {180, 100}, {100, 105}}, "4;", "4;", "80 left"},
        {{{100, 100}, {100, 100}, {160, 103}, {165, 170}}, "1n;3;", "1n;3;", "héng turning down"},
        {{{100, 100}, {100, 100}, {160, 103}, {165, 130}}, "1n;4;", "1n;4;", "héng dropping 30"},
        {{{100, 100}, {100, 100}, {160, 103}, {165, 170}, {80, 175}}, "4;", "4;", "turning down, ending left"},
        {{{100, 100}, {100, 100}, {130, 180}}, "", "", "30 wide, 80 down: no rule"},
        {{{100, 100}, {100, 100}, {150, 105}}, "", "", "exactly 50 wide"},
        {{{100, 100}, {100, 100}, {140, 75}}, "8;", "8;", "40 right, 25 up"},
        {{{100, 100}, {100, 100}, {60, 160}}, "4;", "4;", "60 down, 40 left"},
        {{{100, 100}, {100, 100}, {160, 160}}, "2;", "", "60 down and right: nà only on the calligraphy pad"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(draw(c.points, StrokeRules::Calligraphy), QLatin1String(c.calligraphy)) << c.what;
        EXPECT_EQ(draw(c.points, StrokeRules::DrawingLookup), QLatin1String(c.lookup)) << c.what;
    }
}

} // namespace
