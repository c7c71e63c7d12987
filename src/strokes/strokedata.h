#pragma once
// Stroke animations. A StrokeData text holds the strokes of one character in writing order:
//   "#" direction flow radical ":" then "x,y;" per point, e.g. #1PR:40,60;120,58;#3PO:120,20;
// Coordinates are on the recorder's pad grid (0 to about 290, y downwards). An animation always
// travels wrapped in an AnimationPage, the one-line page text that hands the StrokeData to a
// player as its only parameter; the program only ever reads the StrokeData back out of a page.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <optional>

namespace brivola {

// Direction tags (the stroke's kind).
namespace StrokeDirection {
inline constexpr QChar Right = u'1';     // héng
inline constexpr QChar DownRight = u'2'; // diǎn, nà
inline constexpr QChar Down = u'3';      // shù
inline constexpr QChar DownLeft = u'4';  // piě
inline constexpr QChar Hook = u'6';      // gōu
inline constexpr QChar UpRight = u'8';   // tí
bool isValid(QChar tag);
} // namespace StrokeDirection

struct Stroke {
    QChar direction = StrokeDirection::Right;
    QChar flow = u'P';    // "P" pause, "N" combined with the next stroke
    QChar radical = u'O'; // "R" part of the radical, "O" not
    QList<QPoint> points;

    bool operator==(const Stroke &) const = default;
};

// What the animation of a real character can hold. The largest of the shipped animations have
// 39 strokes (a part written on into the next counted as a stroke of its own), 38 points in one
// stroke, 156 points and a pen's way of about 2,000 grid units in all, with every coordinate from
// 4 to 287; the limits leave ample room above that. Anything beyond them is a damaged animation:
// a player given one would take minutes for a frame or hours for the animation.
namespace AnimationLimits {
inline constexpr int MaxStrokes = 64;
inline constexpr int MaxStrokePoints = 128;
inline constexpr int MaxPoints = 512;
// The length of the pen's way through all strokes, in grid units.
inline constexpr int MaxPathLength = 8192;
// The characters of a whole page: the head and tail with the largest StrokeData the limits allow.
inline constexpr qsizetype MaxPageLength = 8192;
} // namespace AnimationLimits

class StrokeData {
public:
    // The grid of the stored coordinates: a click at pad pixel p is stored as p / ClickScale.
    static constexpr double ClickScale = 1.6;
    // Upper bound of a stored coordinate: the pad is 7000 twips, about 466 pixels, wide.
    static constexpr int GridSize = 292;

    QList<Stroke> strokes;

    bool isEmpty() const { return strokes.isEmpty(); }
    int pointCount() const;
    QString toText() const;

    // Reads a StrokeData text. Returns nothing for text that is not of the form above (a stray
    // character, a missing ":" or ";", a coordinate that is not a whole number from 0 to 9999);
    // an empty text is an animation without strokes.
    static std::optional<StrokeData> parse(QStringView text);

    // Why these strokes are not an animation a real character can hold (AnimationLimits), for the
    // learner; empty when they are. Strokes without points are allowed, and so is no stroke at all.
    QString damage() const;

    // A click at pad pixel `pixel` as a stored coordinate: pixel / 1.6, rounded half to even.
    static int storedCoordinate(double pixel);

    bool operator==(const StrokeData &) const = default;
};

namespace AnimationPage {
// The page text before and after the StrokeData.
QString head();
QString tail();
// head + strokeData + tail; nothing in the StrokeData is escaped.
QString build(const QString &strokeData);
// The StrokeData text of a page (what stands between head and tail), or nothing when the text
// is not a page. Surrounding blanks and line ends are ignored.
std::optional<QString> strokeDataText(QStringView page);
// The strokes of a stored page; nothing for a missing, empty or malformed page, and for strokes
// that are damaged (StrokeData::damage()).
std::optional<StrokeData> read(QStringView page);
// Why `page` is not a stroke animation that may be shared, for the learner; empty when it is: the
// page exactly as build() makes it (not even a blank or a line end around it), of at most
// AnimationLimits::MaxPageLength characters, whose StrokeData holds at least one point, only the
// recorder's tags (a direction of StrokeDirection, "P" or "N", "R" or "O") and is not damaged.
// The service checks every upload with it and the download every animation it stores.
QString fault(QStringView page);
// The player area a page asks for.
inline constexpr int Width = 320;
inline constexpr int Height = 355;
} // namespace AnimationPage

} // namespace brivola
