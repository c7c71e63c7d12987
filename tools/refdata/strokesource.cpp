/*
 * Turns the median lines of a character's strokes into tagged strokes on the pad grid and builds
 * an animation page from them. readStrokeAnimations picks the files by name and hands each text to
 * convert, which maps the points, looks for a corner with turnCorner and tags one or two strokes
 * per median. The shape tests work on pad points, so their angles and lengths hold for y downwards
 * and a grid of 290 units. A file that does not convert is counted and passed over, while a
 * missing folder ends the reading.
 */
#include "strokesource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtMath>
#include <cmath>

namespace brivola::refdata {

namespace {

int padCoordinate(double value)
{
    const double scaled = std::nearbyint(value * StrokeSource::PadUnits / StrokeSource::SourceUnits);
    return static_cast<int>(std::clamp(scaled, 0.0, StrokeSource::PadUnits));
}

double length(const QPoint &a, const QPoint &b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

} // namespace

QPoint StrokeSource::toPad(const QPointF &source)
{
    // The flip comes before the scaling: source (512, 388) has 900 - 388 = 512 as its distance
    // from the top, and 512 * 290 / 1024 = 145, so it lands on (145, 145). Source heights 900 and
    // -124 land on 0 and 290, the limits of the clamp.
    return QPoint(padCoordinate(source.x()), padCoordinate(SourceTop - source.y()));
}

QChar StrokeSource::directionOf(const QList<QPoint> &points)
{
    if (points.size() < 2)
        return StrokeDirection::DownRight; // a dot
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += length(points.at(i - 1), points.at(i));
    const QPoint from = points.first();
    QPoint to = points.last();
    // How far the stroke strays from the line between its ends, against its length: a nearly
    // straight or gently curved stroke goes the way of that line; a stroke that turns goes the
    // way its pen first travels (to the first point a third of the way along it).
    const double chord = length(from, to);
    // The cross product divided by the chord is the distance of p from the line through both ends.
    // For (0, 0), (100, 0), (100, 100) the chord is about 141 and the middle point strays about
    // 71. That is more than 0.2 of the length 200, so the stroke counts as turning.
    double strays = 0;
    for (const QPoint &p : points)
        if (chord > 0)
            strays = std::max(strays, std::abs(double(to.x() - from.x()) * (from.y() - p.y())
                                               - double(from.x() - p.x()) * (to.y() - from.y())) / chord);
    // A closed stroke has no chord and leaves strays at 0, so it needs its own test. In the
    // example above a third of the length is about 67, which is first reached at (100, 0), and the
    // direction becomes Right.
    if (chord == 0 || strays >= 0.2 * total) {
        double walked = 0;
        for (qsizetype i = 1; i < points.size(); ++i) {
            walked += length(points.at(i - 1), points.at(i));
            if (walked >= total / 3) {
                to = points.at(i);
                break;
            }
        }
    }
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y(); // downwards
    // atan2 would give 0 for two zeros and make this a stroke to the right; it is treated like a
    // dot instead.
    if (dx == 0 && dy == 0)
        return StrokeDirection::DownRight;
    const double angle = qRadiansToDegrees(std::atan2(dy, dx)); // 0 right, 90 down, -90 up
    // The ranges from here on meet without gaps around the circle. A stroke straight to the left,
    // at 180 degrees, falls under DownLeft.
    if (angle > -25 && angle < 22)
        return StrokeDirection::Right;
    if (angle >= 22 && angle < 68)
        return StrokeDirection::DownRight;
    if (angle >= 68 && angle <= 108)
        return StrokeDirection::Down;
    if (angle > 108 || angle <= -150)
        return StrokeDirection::DownLeft;
    if (angle > -150 && angle < -100)
        return StrokeDirection::Hook;
    // What is left is -100 to -25 degrees, both ends included.
    return StrokeDirection::UpRight;
}

// Takes the inner point farthest from the line between the ends as the corner, then accepts it
// only if the bend is wide enough, both legs are long enough and their directions fit.
std::optional<qsizetype> StrokeSource::turnCorner(const QList<QPoint> &points)
{
    if (points.size() < 3)
        return std::nullopt;
    const QPoint from = points.first(), to = points.last();
    const double chord = length(from, to);
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += length(points.at(i - 1), points.at(i));
    // Without a chord the distance below would be divided by zero.
    if (chord == 0)
        return std::nullopt;
    qsizetype corner = 0;
    double farthest = 0;
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        const QPoint &p = points.at(i);
        const double strays = std::abs(double(to.x() - from.x()) * (from.y() - p.y())
                                       - double(from.x() - p.x()) * (to.y() - from.y())) / chord;
        if (strays > farthest) {
            farthest = strays;
            corner = i;
        }
    }
    // The corner is still 0 when all inner points lie on the line. The share of 0.2 is the one by
    // which directionOf takes a stroke as turning.
    if (corner == 0 || farthest < 0.2 * total)
        return std::nullopt;
    // The corner point belongs to both legs, and convert cuts the stroke the same way, so the two
    // parts join.
    const QList<QPoint> before = points.mid(0, corner + 1), after = points.mid(corner);
    constexpr double ShortestLeg = 15;
    if (length(before.first(), before.last()) < ShortestLeg || length(after.first(), after.last()) < ShortestLeg)
        return std::nullopt;
    if (directionOf(before) != StrokeDirection::Right)
        return std::nullopt;
    // convert tags the second part with this same function, so the tag accepted here is the one
    // stored.
    const QChar rest = directionAfterTurn(after);
    if (rest != StrokeDirection::Down && rest != StrokeDirection::DownLeft)
        return std::nullopt;
    return corner;
}

QChar StrokeSource::directionAfterTurn(const QList<QPoint> &points)
{
    const QChar direction = directionOf(points);
    if (direction != StrokeDirection::DownLeft || points.size() < 2)
        return direction;
    // The leg under a corner slants inwards a little (口, 中) and is still a shù.
    const double angle = qRadiansToDegrees(std::atan2(double(points.last().y() - points.first().y()),
                                                      double(points.last().x() - points.first().x())));
    // A leg from (100, 0) to (60, 90) lies at about 114 degrees, which directionOf calls DownLeft
    // because it is beyond 108; here it still counts as Down.
    return angle <= 120 ? StrokeDirection::Down : direction;
}

// One bad stroke or point rejects the whole character, so a result never lacks a stroke of its
// source.
std::optional<StrokeData> StrokeSource::convert(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue medians = object.value(QLatin1String("medians"));
    if (!medians.isArray() || medians.toArray().isEmpty())
        return std::nullopt;
    QSet<int> radicalStrokes;
    // A missing list reads as empty and gives no radical strokes; an item that is not a number
    // becomes -1, which matches no stroke.
    for (const QJsonValue &v : object.value(QLatin1String("radStrokes")).toArray())
        radicalStrokes.insert(v.toInt(-1));
    StrokeData data;
    const QJsonArray strokes = medians.toArray();
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        if (!strokes.at(i).isArray())
            return std::nullopt;
        Stroke stroke;
        for (const QJsonValue &p : strokes.at(i).toArray()) {
            const QJsonArray xy = p.toArray();
            if (xy.size() != 2 || !xy.at(0).isDouble() || !xy.at(1).isDouble())
                return std::nullopt;
            const QPoint pad = toPad(QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
            // A pad unit is about 3.5 source units, so neighbouring points can round to the same
            // place. Dropping repeats means that a stroke of two or more points has a length above
            // zero.
            if (stroke.points.isEmpty() || stroke.points.last() != pad)
                stroke.points.append(pad);
        }
        if (stroke.points.isEmpty())
            return std::nullopt;
        stroke.flow = u'P';
        // The index is that of the source stroke, not the position in data.strokes, which runs
        // ahead after each split.
        stroke.radical = radicalStrokes.contains(static_cast<int>(i)) ? u'R' : u'O';
        if (const auto corner = turnCorner(stroke.points)) {
            // The copy brings the radical tag along, and its points are taken before those of
            // stroke are cut. With five points and corner 2, the parts are points 0 to 2 and 2 to
            // 4.
            Stroke heng = stroke;
            heng.points = stroke.points.mid(0, *corner + 1);
            heng.direction = StrokeDirection::Right;
            heng.flow = u'N';
            data.strokes.append(heng);
            stroke.points = stroke.points.mid(*corner);
            stroke.direction = directionAfterTurn(stroke.points);
        } else {
            stroke.direction = directionOf(stroke.points);
        }
        data.strokes.append(stroke);
    }
    return data;
}

bool readStrokeAnimations(const QString &dir, QHash<char16_t, QString> &pages, StrokeSourceReport &report,
                          QString *error)
{
    QDir folder(dir);
    if (!folder.exists()) {
        if (error)
            *error = QStringLiteral("stroke data folder %1 is missing").arg(dir);
        return false;
    }
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString base = QFileInfo(name).completeBaseName();
        // One character of the Basic Multilingual Plane (package.json and the like are skipped).
        if (base.size() != 1 || base.at(0).isSurrogate() || base.at(0).unicode() < 0x2E80) {
            // The package description is expected in the folder and does not count as skipped.
            if (base != QLatin1String("package"))
                ++report.skipped;
            continue;
        }
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ++report.skipped;
            continue;
        }
        const auto data = StrokeSource::convert(file.readAll());
        if (!data) {
            ++report.skipped;
            continue;
        }
        pages.insert(base.at(0).unicode(), AnimationPage::build(data->toText()));
        ++report.animations;
    }
    return true;
}

} // namespace brivola::refdata
