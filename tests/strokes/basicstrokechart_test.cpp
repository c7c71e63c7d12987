// The recorder's chart of the basic strokes, from which the learner picks the kind of a stroke:
// every arrow points the way its kind is named.
#include "strokes/basicstrokechart.h"
#include "strokes/strokedata.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>

namespace brivola {
namespace {

// The angle of a direction on the chart in degrees, counterclockwise from right as the learner
// sees it (y grows downwards on the chart): right 0, up 90, left 180, down -90.
double seenAngle(QPointF from, QPointF to) { return QLineF(from, to).angle(); }

double angleBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Whether `inner` lies within `outer`, edges included (a straight line's box has no width or height).
bool within(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top()
           && inner.bottom() <= outer.bottom();
}

// How far the shaft strays from the straight line between its ends, in pixels.
double bow(const QPainterPath &shaft)
{
    const QLineF chord(shaft.pointAtPercent(0), shaft.pointAtPercent(1));
    double most = 0;
    for (int i = 1; i < 20; ++i) {
        const QPointF p = shaft.pointAtPercent(i / 20.0);
        const QLineF toPoint(chord.p1(), p);
        const double cross = chord.dx() * toPoint.dy() - chord.dy() * toPoint.dx();
        most = std::max(most, std::abs(cross) / chord.length());
    }
    return most;
}

TEST(BasicStrokeChart, EveryArrowPointsTheWayItsKindIsNamed)
{
    // The rows top to bottom, as the recorder names them: the option beside the row, its tag, the
    // stroke's name and its direction.
    struct Named {
        int option;
        QChar tag;
        const char *name;
        const char *direction;
        double angle; // of the direction, as seenAngle() gives it
        bool curved;
    };
    const Named named[] = {
        {2, StrokeDirection::DownRight, "diǎn", "down-right", 315, false},
        {1, StrokeDirection::Right, "héng", "right", 0, false},
        {3, StrokeDirection::Down, "shù", "down", 270, false},
        {4, StrokeDirection::DownLeft, "piě", "down-left", 225, false},
        {0, StrokeDirection::DownRight, "nà", "down-right, curved", 315, true},
        {5, StrokeDirection::UpRight, "tí", "up-right", 45, false},
        {6, StrokeDirection::Hook, "gōu", "hook, up-left", 135, false},
    };
    const QList<BasicStrokeChart::Row> &rows = BasicStrokeChart::rows();
    ASSERT_EQ(rows.size(), 7);
    for (int r = 0; r < 7; ++r) {
        const Named &n = named[r];
        const BasicStrokeChart::Row &row = rows.at(r);
        const std::string what = std::string(n.name) + " (" + n.direction + ")";
        EXPECT_EQ(row.option, n.option) << what;
        EXPECT_EQ(row.tag, n.tag) << what;
        EXPECT_EQ(row.name, QString::fromUtf8(n.name)) << what;

        // The arrow as a whole goes the named way (to the nearest of the eight directions) ...
        const QPointF tail = row.arrow.pointAtPercent(0), tip = row.arrow.pointAtPercent(1);
        const double whole = seenAngle(tail, tip);
        EXPECT_LT(angleBetween(whole, n.angle), 22.5) << what << ": the arrow goes " << whole;
        // ... its head sits on the shaft's tip and points that way too ...
        ASSERT_EQ(row.arrowHead.size(), 3) << what;
        EXPECT_EQ(row.arrowHead.at(1), tip) << what;
        const QPointF barbs = (row.arrowHead.at(0) + row.arrowHead.at(2)) / 2;
        const double head = seenAngle(barbs, tip);
        EXPECT_LT(angleBetween(head, n.angle), 30) << what << ": the head points " << head;
        // ... with both barbs behind the tip, one on each side.
        EXPECT_GT(QLineF(barbs, tip).length(), 3) << what;
        EXPECT_GT(angleBetween(seenAngle(tip, row.arrowHead.at(0)), seenAngle(tip, row.arrowHead.at(2))), 30) << what;
        // A curved direction has a curved arrow; the others are straight.
        if (n.curved)
            EXPECT_GT(bow(row.arrow), 3) << what;
        else
            EXPECT_LT(bow(row.arrow), 0.5) << what;
        // The arrow stays in its row's cell of the Direction column, the sample in its row.
        EXPECT_TRUE(within(row.directionCell, row.arrow.boundingRect())) << what;
        EXPECT_TRUE(within(row.directionCell, row.arrowHead.boundingRect())) << what;
        EXPECT_TRUE(within(row.rowRect, row.sample.boundingRect())) << what;
        EXPECT_LT(row.sample.boundingRect().right(), row.directionCell.left()) << what;
        EXPECT_EQ(row.rowRect.top(), BasicStrokeChart::HeaderHeight + r * BasicStrokeChart::RowHeight) << what;
    }
    // The hook is drawn as the flick at the end of a stroke: its sample ends going up to the left.
    const QPainterPath &hook = rows.at(6).sample;
    const double flick = seenAngle(hook.pointAtPercent(0.95), hook.pointAtPercent(1));
    EXPECT_LT(angleBetween(flick, 135), 22.5) << flick;
}

} // namespace
} // namespace brivola
