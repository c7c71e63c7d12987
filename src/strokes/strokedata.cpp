/*
 * Converts stroke animations between text and Stroke lists and decides which ones are acceptable.
 * The checks come in layers: parse looks only at the form of the text, damage at sizes and the
 * grid, and fault also at the exact page wrapping and tags. AnimationPage::read chains
 * strokeDataText, parse and damage, and gives nothing if one of them objects.
 */
#include "strokes/strokedata.h"

#include <QCoreApplication>

#include <cfenv>
#include <cmath>

namespace brivola {

namespace {

constexpr int MaxCoordinateDigits = 4;

bool isTagLetter(QChar c) { return c.isLetter() && c.unicode() < 128; }

// Reads a whole number without sign at `pos`, up to MaxCoordinateDigits digits.
std::optional<int> readNumber(QStringView text, qsizetype &pos)
{
    int value = 0;
    int digits = 0;
    // isDigit also accepts digits of other scripts, which the subtraction below would turn into
    // wrong values, so only ASCII passes.
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
        // Leading zeros count too: 00012 is refused. The bound of four digits also keeps value
        // from overflowing.
        if (++digits > MaxCoordinateDigits)
            return std::nullopt;
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

} // namespace

bool StrokeDirection::isValid(QChar tag)
{
    return tag == Right || tag == DownRight || tag == Down || tag == DownLeft || tag == Hook || tag == UpRight;
}

int StrokeData::pointCount() const
{
    int n = 0;
    for (const Stroke &s : strokes)
        n += static_cast<int>(s.points.size());
    return n;
}

// Writes the form parse reads, so parsed text comes back the same except for leading zeros in
// coordinates.
QString StrokeData::toText() const
{
    QString text;
    for (const Stroke &s : strokes) {
        text += QLatin1Char('#');
        text += s.direction;
        text += s.flow;
        text += s.radical;
        text += QLatin1Char(':');
        for (const QPoint &p : s.points)
            text += QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()) + QLatin1Char(';');
    }
    return text;
}

std::optional<StrokeData> StrokeData::parse(QStringView text)
{
    StrokeData data;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        // Header: "#", three tag characters, ":".
        if (pos + 5 > n || text.at(pos) != u'#' || text.at(pos + 4) != u':')
            return std::nullopt;
        Stroke stroke;
        stroke.direction = text.at(pos + 1);
        stroke.flow = text.at(pos + 2);
        stroke.radical = text.at(pos + 3);
        if (!stroke.direction.isDigit() || stroke.direction.unicode() >= 128 || !isTagLetter(stroke.flow)
            || !isTagLetter(stroke.radical))
            return std::nullopt;
        pos += 5;
        // A header followed at once by "#" or the end gives a stroke without points. Each pair
        // needs its closing ";", so text cut off after 40,60 is refused.
        while (pos < n && text.at(pos) != u'#') {
            const auto x = readNumber(text, pos);
            if (!x || pos >= n || text.at(pos) != u',')
                return std::nullopt;
            ++pos;
            const auto y = readNumber(text, pos);
            if (!y || pos >= n || text.at(pos) != u';')
                return std::nullopt;
            ++pos;
            stroke.points.append(QPoint(*x, *y));
        }
        data.strokes.append(stroke);
    }
    return data;
}

QString StrokeData::damage() const
{
    using namespace AnimationLimits;
    if (strokes.size() > MaxStrokes)
        return QCoreApplication::translate("StrokeData", "It has %1 strokes; a character has at most %2.")
            .arg(strokes.size())
            .arg(MaxStrokes);
    qsizetype points = 0;
    double path = 0;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const QList<QPoint> &stroke = strokes.at(i).points;
        if (stroke.size() > MaxStrokePoints)
            return QCoreApplication::translate("StrokeData", "Stroke %1 has %2 points; a stroke has at most %3.")
                .arg(i + 1)
                .arg(stroke.size())
                .arg(MaxStrokePoints);
        points += stroke.size();
        for (qsizetype j = 0; j < stroke.size(); ++j) {
            const QPoint p = stroke.at(j);
            // Both edges belong to the grid: 0 and 292 pass, 293 does not.
            if (p.x() < 0 || p.y() < 0 || p.x() > GridSize || p.y() > GridSize)
                return QCoreApplication::translate("StrokeData",
                                                   "Stroke %1 has the point %2,%3 outside the drawing grid (0 to %4).")
                    .arg(i + 1)
                    .arg(p.x())
                    .arg(p.y())
                    .arg(GridSize);
            // Only the way within a stroke is added; the jump from one stroke to the next is not.
            if (j > 0)
                path += std::hypot(double(p.x() - stroke.at(j - 1).x()), double(p.y() - stroke.at(j - 1).y()));
        }
    }
    // Needed besides the limit per stroke: five strokes of 120 points each pass that one but make
    // 600, over the 512 allowed.
    if (points > MaxPoints)
        return QCoreApplication::translate("StrokeData", "It has %1 points; a character has at most %2.").arg(points).arg(MaxPoints);
    if (path > MaxPathLength)
        return QCoreApplication::translate("StrokeData",
                                           "Its strokes are %1 grid units long; a character's strokes are at most %2.")
            .arg(qRound64(path))
            .arg(MaxPathLength);
    return QString();
}

int StrokeData::storedCoordinate(double pixel)
{
    // The default floating-point rounding mode rounds halves to the even neighbour.
    const int previous = std::fegetround();
    // Set here because the caller's mode may differ, and put back afterwards. Pixel 4 gives 2.5
    // and is stored as 2; pixel 12 gives 7.5 and is stored as 8.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(pixel / ClickScale);
    std::fesetround(previous);
    return static_cast<int>(rounded);
}

// fault compares pages with this text character by character, so any change here makes it refuse
// pages built before.
QString AnimationPage::head()
{
    return QStringLiteral("<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 "
                          "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME ='StrokeData' VALUE ='");
}

// The leading quote closes the value that head() opens, and the "<" after it is where
// SecondPlayerPage::build stops copying.
QString AnimationPage::tail() { return QStringLiteral("'</applet>"); }

QString AnimationPage::build(const QString &strokeData) { return head() + strokeData + tail(); }

std::optional<QString> AnimationPage::strokeDataText(QStringView page)
{
    page = page.trimmed();
    if (!page.startsWith(u"<applet", Qt::CaseInsensitive) || !page.endsWith(u"</applet>", Qt::CaseInsensitive))
        return std::nullopt;
    // The parameter's value: after "StrokeData", then "VALUE", "=" and an opening quote (blanks
    // allowed around "="), up to the matching quote.
    qsizetype pos = page.indexOf(u"StrokeData", 0, Qt::CaseInsensitive);
    if (pos < 0)
        return std::nullopt;
    // Searching from the StrokeData name onwards keeps the VALUE of an earlier parameter from
    // being taken.
    pos = page.indexOf(u"VALUE", pos, Qt::CaseInsensitive);
    if (pos < 0)
        return std::nullopt;
    pos += 5;
    auto skipBlanks = [&] {
        while (pos < page.size() && page.at(pos).isSpace())
            ++pos;
    };
    skipBlanks();
    if (pos >= page.size() || page.at(pos) != u'=')
        return std::nullopt;
    ++pos;
    skipBlanks();
    if (pos >= page.size() || (page.at(pos) != u'\'' && page.at(pos) != u'"'))
        return std::nullopt;
    // The value ends at the first quote of the same kind, so the other kind may occur inside. An
    // empty value is still found and later parses to no strokes.
    const QChar quote = page.at(pos++);
    const qsizetype end = page.indexOf(quote, pos);
    if (end < 0)
        return std::nullopt;
    return page.mid(pos, end - pos).toString();
}

std::optional<StrokeData> AnimationPage::read(QStringView page)
{
    const auto text = strokeDataText(page);
    if (!text)
        return std::nullopt;
    // A page without strokes passes, since neither parse nor damage objects to it.
    auto data = StrokeData::parse(*text);
    if (!data || !data->damage().isEmpty())
        return std::nullopt;
    return data;
}

QString AnimationPage::fault(QStringView page)
{
    const auto translate = [](const char *text) { return QCoreApplication::translate("AnimationPage", text); };
    // The text is measured and checked as it is stored: nothing around the page is passed over.
    if (page.size() > AnimationLimits::MaxPageLength)
        return translate("The page is longer than a stroke animation can be (%1 characters at most).")
            .arg(AnimationLimits::MaxPageLength);
    const QString head = AnimationPage::head();
    const QString tail = AnimationPage::tail();
    // The size test matters because head ends and tail begins with the same quote: a page in which
    // they share it would match both and make the length passed to mid below -1, which means
    // everything up to the end.
    if (page.size() < head.size() + tail.size() || !page.startsWith(head) || !page.endsWith(tail))
        return translate("The page is not a stroke animation as the recorder makes it.");
    const auto data = StrokeData::parse(page.mid(head.size(), page.size() - head.size() - tail.size()));
    if (!data)
        return translate("The stroke data of the page cannot be read.");
    for (qsizetype i = 0; i < data->strokes.size(); ++i) {
        const Stroke &s = data->strokes.at(i);
        // Stricter than parse, which takes any ASCII digit and letters in either case: 5PO and 1pr
        // are both refused here.
        if (!StrokeDirection::isValid(s.direction) || (s.flow != u'P' && s.flow != u'N') || (s.radical != u'R' && s.radical != u'O'))
            return translate("Stroke %1 has tags the recorder does not write (%2%3%4).")
                .arg(i + 1)
                .arg(s.direction)
                .arg(s.flow)
                .arg(s.radical);
    }
    // Catches headers without points as well as an empty value; damage() lets both through.
    if (data->pointCount() == 0)
        return translate("The animation has no strokes to write.");
    return data->damage();
}

} // namespace brivola
