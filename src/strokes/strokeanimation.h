#pragma once
// The timeline and the drawing of a stroke animation: the strokes are written one after another
// in their order, each growing along its points with a brush-like pen at a steady speed and
// followed by a short pause, over a faint copy of the whole character. Radical strokes are drawn
// in a dark red. The area is 320 x 355 as the stored page asks: the writing square above, the
// stroke count below.

#include "strokes/strokedata.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace brivola {

class StrokeAnimation {
public:
    // Pen speed in grid units per second and the pause after each stroke.
    static constexpr double UnitsPerSecond = 420.0;
    static constexpr int PauseMs = 220;

    StrokeAnimation() = default;
    explicit StrokeAnimation(StrokeData data);

    const StrokeData &data() const { return m_data; }
    bool isEmpty() const { return m_data.isEmpty(); }
    // Total length in milliseconds.
    qint64 durationMs() const;

    // Where the pen is at `ms`: strokes finished and how far along the current one (0 to 1).
    struct Position {
        int finished = 0;
        double fraction = 0;
        bool operator==(const Position &) const = default;
    };
    Position positionAt(qint64 ms) const;

    // Draws the frame at `ms` after the start, the whole area scaled into `target`.
    void drawFrame(QPainter &painter, const QRectF &target, qint64 ms) const;

private:
    qint64 strokeMs(int index) const;

    StrokeData m_data;
    QList<double> m_lengths; // path length of each stroke in grid units
};

} // namespace brivola
