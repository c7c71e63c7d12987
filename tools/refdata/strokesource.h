#pragma once
// Stroke animations for the character database from the stroke data of the npm package
// hanzi-writer-data (one JSON file per character, named after it): each stroke's median line on a
// 1024-unit grid with y upwards (the glyph's baseline at y = -124, its top at y = 900) and the
// strokes of the radical. Every median becomes one stroke of a StrokeData on the recorder's pad
// grid (0 to 290, y downwards): its direction tag derived from the stroke's shape, the flow tag
// "P", the radical tag "R" for radical strokes and "O" otherwise; a héng that turns down becomes
// two strokes, the héng with the flow tag "N" and the part after its corner.

#include "strokes/strokedata.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

namespace brivola::refdata {

namespace StrokeSource {
// The pad grid's size in stored units and the source grid it maps from.
inline constexpr double PadUnits = 290.0;
inline constexpr double SourceUnits = 1024.0;
inline constexpr double SourceTop = 900.0;

// A source point (y upwards) on the pad grid (y downwards), rounded half to even, clamped to it.
QPoint toPad(const QPointF &source);
// The direction tag of a stroke given on the pad grid: the way from its first to its last point,
// or, for a stroke that turns, the way its pen first travels.
QChar directionOf(const QList<QPoint> &padPoints);
// Where a héng turns down (横折, 横撇, 横折钩): the index of the corner point, when the stroke
// first runs right and then, from its corner, down or down to the left. Such a stroke is stored
// as a héng combined with the next stroke (flow "N") followed by the rest, as a recorder writes it.
std::optional<qsizetype> turnCorner(const QList<QPoint> &padPoints);
// The direction tag of the part after a corner: steeply down counts as shù.
QChar directionAfterTurn(const QList<QPoint> &padPoints);
// One character's JSON text as a StrokeData; nothing when it is not of the expected form.
std::optional<StrokeData> convert(const QByteArray &json);
} // namespace StrokeSource

struct StrokeSourceReport {
    int animations = 0;
    int skipped = 0; // files that are not one BMP character's well-formed data
};

// Reads every "<character>.json" of `dir` into pages (AnimationPage texts) by code unit.
// Returns false with a message when the folder cannot be read.
bool readStrokeAnimations(const QString &dir, QHash<char16_t, QString> &pages, StrokeSourceReport &report,
                          QString *error);

} // namespace brivola::refdata
