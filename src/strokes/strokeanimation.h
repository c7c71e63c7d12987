#pragma once
// The timeline and the drawing of a stroke animation: the strokes are written one after another
// in their order, each growing along its points with a brush-like pen at a steady speed and
// followed by a short pause (none where it goes on into the next as one stroke), over a faint
// copy of the whole character. Radical strokes are drawn in a dark red. The area is 320 x 355 as
// the stored page asks: the writing square above, the stroke count below. A player style sets the
// pause after each stroke, the faint copy and the guide lines of the writing square.

#include "strokes/strokedata.h"

#include <QList>
#include <QRectF>
#include <QStringView>
#include <optional>

class QPainter;

namespace brivola {

// How a player writes a character.
struct PlayerStyle {
    // The guide lines of the writing square: none, or the mi grid (both middle lines and both
    // diagonals).
    enum class Grid { None, Mi };

    int strokeIntervalMs = 220; // the pause after each stroke
    bool showShadow = true;     // the whole character faintly under the strokes
    Grid grid = Grid::Mi;

    bool operator==(const PlayerStyle &) const = default;
};

class StrokeAnimation {
public:
    // Pen speed in grid units per second and the pause after each stroke of the default style.
    static constexpr double UnitsPerSecond = 420.0;
    static constexpr int PauseMs = PlayerStyle().strokeIntervalMs;

    StrokeAnimation() = default;
    // Strokes beyond what a real character holds (StrokeData::damage()) are refused: the
    // animation is then empty and its frame says why. `damage` (when given) is why the page's
    // strokes could not be read at all: the animation is empty and its frame says so.
    explicit StrokeAnimation(StrokeData data, PlayerStyle style = {}, const QString &damage = {});

    const StrokeData &data() const { return m_data; }
    const PlayerStyle &style() const { return m_style; }
    bool isEmpty() const { return m_data.isEmpty(); }
    // Why the strokes given were refused; empty when they were taken.
    const QString &damage() const { return m_damage; }
    // Total length in milliseconds.
    qint64 durationMs() const;

    // Where the pen is at `ms`: strokes finished and how far along the current one (0 to 1).
    struct Position {
        int finished = 0;
        double fraction = 0;
        bool operator==(const Position &) const = default;
    };
    Position positionAt(qint64 ms) const;

    // The count under the square at `ms`: the stroke being written and the strokes in all.
    struct Count {
        int current = 0;
        int total = 0;
        bool operator==(const Count &) const = default;
    };
    Count countAt(qint64 ms) const;

    // Draws the frame at `ms` after the start, the whole area scaled into `target`.
    void drawFrame(QPainter &painter, const QRectF &target, qint64 ms) const;

private:
    qint64 strokeMs(int index) const;
    qint64 pauseMs(int index) const;
    bool combinedWithNext(int index) const;

    StrokeData m_data;
    PlayerStyle m_style;
    QString m_damage;
    QList<double> m_lengths; // path length of each stroke in grid units
};

// An animation as a page hands it to its player: the strokes and the style the page's parameters
// ask for ("StrokeInterval" in milliseconds, "ShowShadow" true or false, "ShowGrid" "mi" or
// anything else for none; a parameter the page lacks keeps the default style's setting).
struct PlayablePage {
    StrokeData data;
    PlayerStyle style;
    QString damage; // why the StrokeData cannot be read (no strokes then); empty when it was read
};
// Reads a stored animation page or a page of the second player; nothing when the element holds
// no StrokeData parameter. Tag letters are read without regard to case. A StrokeData that cannot
// be read gives no strokes and the reason, strokes beyond what a real character holds are read
// as they stand: the player refuses both with the reason.
std::optional<PlayablePage> readPlayablePage(QStringView element);

// The page that plays a stored animation page with the second player: the stored text is
// lower-cased, and its StrokeData parameter (from "<param" up to the first "<" at least 30
// characters on) goes between the second player's head and a tail with its settings: a stroke
// interval of 200 ms, no shadow, the mi grid. Empty when the stored text holds no such parameter.
namespace SecondPlayerPage {
inline constexpr int StrokeIntervalMs = 200;
QString build(const QString &storedPage);
} // namespace SecondPlayerPage

} // namespace brivola
