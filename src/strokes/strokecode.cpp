/*
 * Produces stroke codes from two sources, so that a drawn character can be matched with stored
 * ones. DeriveStrokeCode picks the tags out of stored text; for a mouse stroke, begin and then add
 * for each further point fill a StrokeMeasure, which classifyStroke checks against a rule table at
 * the end.
 */
#include "strokes/strokecode.h"

#include <array>
#include <cmath>
#include <span>

namespace brivola {

QString DeriveStrokeCode(QStringView strokeData)
{
    QString code;
    for (qsizetype i = 0; i < strokeData.size(); ++i) {
        if (strokeData.at(i) != u'#' || i + 1 >= strokeData.size())
            continue;
        const QChar kind = strokeData.at(i + 1);
        if (kind < u'0' || kind > u'9' || kind == u'6')
            continue;
        code += kind;
        const bool combined = kind == u'1' && i + 2 < strokeData.size() && strokeData.at(i + 2).toLower() == u'n';
        code += combined ? QLatin1String("n;") : QLatin1String(";");
    }
    return code;
}

void StrokeMeasure::begin(QPointF point)
{
    *this = StrokeMeasure{};
    StartX = point.x();
    StartY = std::nearbyint(point.y());
    LastX = point.x();
    LastY = point.y();
}

void StrokeMeasure::add(QPointF point)
{
    const double x = point.x(), y = point.y();
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    // Both tests use the furthest extent so far, so a stroke that first drops 10 or more can never
    // count as a horizontal start, even if it comes back up.
    if (MaxY - StartY < 10 && MaxX - StartX > 50)
        HorizontalStart = true;
    if (HorizontalStart) {
        const double drop = MaxY - StartY;
        // A drop of 30 sets HookDrop; at 60 TurnDown replaces it for good, so the two are never
        // set together.
        if (!TurnDown && drop > 10 && drop <= 50)
            HookDrop = true;
        if (drop > 50) {
            TurnDown = true;
            HookDrop = false;
        }
    }
    LastX = x;
    LastY = y;
}

namespace {

struct Rule {
    bool (*holds)(const StrokeMeasure &m, double width, double height);
    const char *code;
};

constexpr Rule Shu{[](const StrokeMeasure &, double w, double h) { return w < 10 && h > 50; }, "3;"};
constexpr Rule Heng{[](const StrokeMeasure &, double w, double h) { return h < 10 && w > 50; }, "1;"};
constexpr Rule Dian{[](const StrokeMeasure &, double w, double h) { return w < 50 && h < 50; }, "2;"};
constexpr Rule Na{[](const StrokeMeasure &, double w, double h) { return w > 50 && h > 50; }, "2;"};
constexpr Rule Ti{[](const StrokeMeasure &m, double, double) { return m.StartY - 20 > m.LastY; }, "8;"};
constexpr Rule HengShu{[](const StrokeMeasure &m, double, double) { return m.TurnDown; }, "1n;3;"};
constexpr Rule HengPie{[](const StrokeMeasure &m, double, double) { return m.HookDrop; }, "1n;4;"};
constexpr Rule Pie{[](const StrokeMeasure &m, double, double) { return m.StartX - m.LastX > 10; }, "4;"};

// Order matters, since a later rule overrides an earlier one: a stroke 80 wide and 80 high that
// ends more than 10 left of its start meets Na and then Pie, and gets "4;".
constexpr std::array CalligraphyRules{Shu, Heng, Dian, Na, Ti, HengShu, HengPie, Pie};
constexpr std::array DrawingLookupRules{Shu, Heng, Dian, Ti, HengShu, HengPie, Pie};

} // namespace

QString classifyStroke(const StrokeMeasure &m, StrokeRules rules)
{
    const std::span<const Rule> table = rules == StrokeRules::Calligraphy ? std::span<const Rule>(CalligraphyRules)
                                                                          : std::span<const Rule>(DrawingLookupRules);
    // After begin without any add the box is still inverted, so both sizes are -5000 and a mere
    // click passes as Dian, "2;".
    const double width = m.MaxX - m.MinX;
    const double height = m.MaxY - m.MinY;
    const char *code = "";
    for (const Rule &rule : table)
        if (rule.holds(m, width, height))
            code = rule.code;
    return QString::fromLatin1(code);
}

} // namespace brivola
