// Stroke animations from the stroke data package: the grid change, the stroke kinds derived from
// the median lines, the radical marks, and files that are skipped.

#include "strokesource.h"

#include "builder.h"
#include "platform/database.h"
#include "testenv.h"

#include <QDir>

using namespace brivola;
using namespace brivola::refdata;

namespace {

const QString kStrokes = QStringLiteral(BRIVOLA_REFDATA_SAMPLES) + QStringLiteral("/strokes");

TEST(StrokeSource, SourceGridMapsOntoThePadGrid)
{
    EXPECT_EQ(StrokeSource::toPad({0, 900}), QPoint(0, 0));
    EXPECT_EQ(StrokeSource::toPad({1024, -124}), QPoint(290, 290));
    EXPECT_EQ(StrokeSource::toPad({512, 388}), QPoint(145, 145));
    // Outside the glyph box: clamped, never negative.
    EXPECT_EQ(StrokeSource::toPad({-20, 1000}), QPoint(0, 0));
    EXPECT_EQ(StrokeSource::toPad({1100, -200}), QPoint(290, 290));
}

TEST(StrokeSource, DirectionFollowsTheWayThePenFirstTravels)
{
    struct Case { QList<QPoint> points; QChar tag; const char *what; };
    const QList<Case> cases = {
        {{{20, 100}, {250, 95}}, StrokeDirection::Right, "rising a little: héng"},
        {{{120, 20}, {122, 250}}, StrokeDirection::Down, "shù"},
        {{{200, 40}, {60, 200}}, StrokeDirection::DownLeft, "piě"},
        {{{100, 100}, {200, 200}}, StrokeDirection::DownRight, "nà"},
        {{{60, 200}, {160, 130}}, StrokeDirection::UpRight, "tí"},
        {{{200, 200}, {150, 140}}, StrokeDirection::Hook, "up-left"},
        {{{40, 60}, {200, 60}, {200, 250}}, StrokeDirection::Right, "héng turning down starts as héng"},
        {{{120, 20}, {120, 240}, {90, 210}}, StrokeDirection::Down, "shù with a hook"},
        {{{50, 50}}, StrokeDirection::DownRight, "one point: a dot"},
        {{{150, 20}, {148, 80}, {120, 150}, {60, 200}}, StrokeDirection::DownLeft, "piě starting steeply"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrokeSource::directionOf(c.points), c.tag) << c.what;
}

TEST(StrokeSource, AHengTurningDownIsSplitAtItsCorner)
{
    struct Case { QList<QPoint> points; std::optional<qsizetype> corner; const char *what; };
    const QList<Case> cases = {
        {{{40, 60}, {120, 58}, {200, 55}, {200, 250}}, 2, "héng turning down (横折)"},
        {{{40, 60}, {200, 55}, {190, 120}, {160, 250}}, 1, "leg slanting inwards is still turned"},
        {{{40, 60}, {200, 60}, {120, 150}, {40, 220}}, 1, "héng turning into piě (横撇)"},
        {{{40, 60}, {200, 60}, {200, 250}, {170, 225}}, 1, "héng turning down with a hook (横折钩)"},
        {{{20, 100}, {130, 98}, {250, 95}}, std::nullopt, "straight héng"},
        {{{120, 20}, {120, 240}, {250, 240}}, std::nullopt, "shù turning right (竖折) is no héng"},
        {{{40, 60}, {200, 60}, {205, 70}}, std::nullopt, "a tiny drop at the end"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrokeSource::turnCorner(c.points), c.corner) << c.what;
}

TEST(StrokeSource, ConvertsACharacter)
{
    QFile file(kStrokes + QString::fromUtf8("/中.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto data = StrokeSource::convert(file.readAll());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->strokes.size(), 5);
    const QString tags = [&] {
        QString t;
        for (const Stroke &s : data->strokes)
            t += QString(s.direction) + s.flow + s.radical + QLatin1Char(' ');
        return t;
    }();
    // 丨 of the radical is the last stroke; the box's left side, its top turning down (a héng
    // combined with the shù after its corner), its base.
    EXPECT_EQ(tags, QStringLiteral("3PO 1NO 3PO 1PO 3PR "));
    // The two parts of the turning stroke meet at its corner.
    EXPECT_EQ(data->strokes.at(1).points.last(), data->strokes.at(2).points.first());
    for (const Stroke &s : data->strokes)
        for (const QPoint &p : s.points) {
            EXPECT_GE(p.x(), 0);
            EXPECT_LE(p.x(), 290);
            EXPECT_GE(p.y(), 0);
            EXPECT_LE(p.y(), 290);
        }
    // The long vertical runs from near the top to near the bottom.
    EXPECT_LT(data->strokes.last().points.first().y(), 40);
    EXPECT_GT(data->strokes.last().points.last().y(), 250);
}

TEST(StrokeSource, MalformedFilesAreSkipped)
{
    EXPECT_FALSE(StrokeSource::convert("not json"));
    EXPECT_FALSE(StrokeSource::convert("{\"medians\": []}"));
    EXPECT_FALSE(StrokeSource::convert("{\"medians\": [[[1, \"x\"]]]}"));
    EXPECT_FALSE(StrokeSource::convert("{\"medians\": [[]]}"));

    QHash<char16_t, QString> pages;
    StrokeSourceReport report;
    QString error;
    ASSERT_TRUE(readStrokeAnimations(kStrokes, pages, report, &error));
    EXPECT_EQ(report.animations, 2);
    EXPECT_EQ(report.skipped, 1); // 丁.json; package.json is no character
    EXPECT_TRUE(pages.contains(u'中'));
    EXPECT_TRUE(AnimationPage::read(pages.value(u'十')));
    EXPECT_FALSE(readStrokeAnimations(kStrokes + QStringLiteral("/missing"), pages, report, &error));
}

} // namespace
