#include "strokes/basicstrokechart.h"

#include "strokes/strokedata.h"

#include <QLineF>

namespace brivola {

namespace {

constexpr int ColumnLeft[4] = {0, 55, 110, 175};
// Samples and arrows are drawn in a 40 x 30 box inside their cell.
constexpr QPointF BoxInCell(8, 5);

enum class Shape { Straight, Curved };

struct Kind {
    int option;
    QChar tag;
    const char *name;
    QLineF sample;   // start and end of the stroke in its box
    Shape sampleShape;
    QLineF arrow;    // tail and tip of the arrow in its box
    Shape arrowShape;
};

// A curve from the line's start to its end, drawn towards `control`.
QPainterPath curve(const QLineF &line, QPointF control)
{
    QPainterPath path(line.p1());
    path.quadTo(control, line.p2());
    return path;
}

QPainterPath straight(const QLineF &line)
{
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    return path;
}

// The stroke sample: a curved stroke sets off straight down and bends towards its end.
QPainterPath samplePath(const Kind &kind)
{
    if (kind.tag == StrokeDirection::Hook) {
        // A vertical stroke whose end flicks up to the left: the flick is the hook.
        QPainterPath path(kind.sample.p1());
        path.lineTo(kind.sample.p2());
        path.lineTo(kind.sample.p2() + QPointF(-8, -7));
        return path;
    }
    if (kind.sampleShape == Shape::Curved)
        return curve(kind.sample, QPointF(kind.sample.p1().x(), kind.sample.p2().y()));
    return straight(kind.sample);
}

// The arrow: straight along the direction, or for a curved direction bowed below its chord, so
// that it sets off more steeply and arrives still pointing the same way.
QPainterPath arrowPath(const Kind &kind)
{
    if (kind.arrowShape == Shape::Curved) {
        const QLineF &a = kind.arrow;
        return curve(a, QPointF(a.p1().x() + a.dx() * 0.1, a.p1().y() + a.dy() * 0.6));
    }
    return straight(kind.arrow);
}

// The head sits on the tip and points the way the shaft arrives.
QPolygonF arrowHead(const QPainterPath &shaft)
{
    const QPointF tip = shaft.pointAtPercent(1);
    QLineF back(tip, shaft.pointAtPercent(0.9));
    back.setLength(7);
    const QPointF side(back.dy() * 0.5, -back.dx() * 0.5);
    return QPolygonF({back.p2() + side, tip, back.p2() - side});
}

} // namespace

QRectF BasicStrokeChart::headerCell(int column)
{
    return QRectF(ColumnLeft[column], 0, ColumnLeft[column + 1] - ColumnLeft[column], HeaderHeight);
}

const QList<BasicStrokeChart::Row> &BasicStrokeChart::rows()
{
    using namespace StrokeDirection;
    // Top to bottom, as the direction options stand beside the rows.
    static const Kind kinds[7] = {
        {2, DownRight, "diǎn", QLineF(16, 8, 24, 20), Shape::Straight, QLineF(10, 4, 30, 24), Shape::Straight},
        {1, Right, "héng", QLineF(6, 15, 34, 15), Shape::Straight, QLineF(6, 15, 34, 15), Shape::Straight},
        {3, Down, "shù", QLineF(20, 3, 20, 27), Shape::Straight, QLineF(20, 3, 20, 27), Shape::Straight},
        {4, DownLeft, "piě", QLineF(30, 4, 10, 26), Shape::Curved, QLineF(30, 4, 10, 26), Shape::Straight},
        {0, DownRight, "nà", QLineF(8, 6, 34, 26), Shape::Curved, QLineF(6, 3, 34, 27), Shape::Curved},
        {5, UpRight, "tí", QLineF(10, 24, 32, 8), Shape::Straight, QLineF(10, 24, 32, 8), Shape::Straight},
        {6, Hook, "gōu", QLineF(26, 2, 26, 25), Shape::Straight, QLineF(30, 26, 12, 8), Shape::Straight},
    };
    static const QList<Row> chart = [] {
        QList<Row> out;
        for (int r = 0; r < 7; ++r) {
            const Kind &kind = kinds[r];
            const double top = HeaderHeight + r * RowHeight;
            Row row;
            row.option = kind.option;
            row.tag = kind.tag;
            row.name = QString::fromUtf8(kind.name);
            row.rowRect = QRectF(0, top, Width, RowHeight);
            const QRectF strokeCell(ColumnLeft[0], top, ColumnLeft[1] - ColumnLeft[0], RowHeight);
            row.directionCell = QRectF(ColumnLeft[1], top, ColumnLeft[2] - ColumnLeft[1], RowHeight);
            row.nameCell = QRectF(ColumnLeft[2], top, ColumnLeft[3] - ColumnLeft[2], RowHeight);
            row.sample = samplePath(kind).translated(strokeCell.topLeft() + BoxInCell);
            row.arrow = arrowPath(kind).translated(row.directionCell.topLeft() + BoxInCell);
            row.arrowHead = arrowHead(row.arrow);
            out.append(row);
        }
        return out;
    }();
    return chart;
}

} // namespace brivola
