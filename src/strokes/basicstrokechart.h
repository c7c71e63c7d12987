#pragma once
// The recorder's chart of the seven basic strokes: a table with the column heads "Stroke",
// "Direction" and "Name" and one row per stroke kind, with a sample of the stroke, an arrow for
// the direction the learner records and the stroke's name in pinyin. The recorder draws it as it
// stands here and puts each kind's direction option beside its row.

#include <QChar>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace brivola {

class BasicStrokeChart {
public:
    static constexpr int Width = 176;
    static constexpr int HeaderHeight = 22;
    static constexpr int RowHeight = 41;
    static constexpr int Height = HeaderHeight + 7 * RowHeight;
    // The three columns: Stroke, Direction, Name.
    static QRectF headerCell(int column);

    struct Row {
        int option = 0;          // the direction option beside the row, Option1(option)
        QChar tag;               // the direction tag the option records (StrokeDirection)
        QString name;            // the stroke's name in pinyin
        QRectF rowRect;          // the whole row
        QPainterPath sample;     // the stroke as it is written, in the Stroke column
        QPainterPath arrow;      // the arrow's shaft, from its tail to its tip, in the Direction column
        QPolygonF arrowHead;     // one barb, the tip, the other barb
        QRectF directionCell;    // the row's cell of the Direction column
        QRectF nameCell;
    };
    // The rows top to bottom: diǎn, héng, shù, piě, nà, tí, gōu.
    static const QList<Row> &rows();
};

} // namespace brivola
