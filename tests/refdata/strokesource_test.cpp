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

TEST(StrokeSource, ConvertsACharacter)
{
    QFile file(kStrokes + QString::fromUtf8("/中.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto data = StrokeSource::convert(file.readAll());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->strokes.size(), 4);
    const QString tags = [&] {
        QString t;
        for (const Stroke &s : data->strokes)
            t += QString(s.direction) + s.flow + s.radical + QLatin1Char(' ');
        return t;
    }();
    // 丨 of the radical is the last stroke; the box's left side, its top turning down, its base.
    EXPECT_EQ(tags, QStringLiteral("3PO 1PO 1PO 3PR "));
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
