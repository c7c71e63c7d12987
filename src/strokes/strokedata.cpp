#include "strokes/strokedata.h"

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
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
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

int StrokeData::storedCoordinate(double pixel)
{
    // The default floating-point rounding mode rounds halves to the even neighbour.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(pixel / ClickScale);
    std::fesetround(previous);
    return static_cast<int>(rounded);
}

QString AnimationPage::head()
{
    return QStringLiteral("<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 "
                          "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME ='StrokeData' VALUE ='");
}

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
    return StrokeData::parse(*text);
}

} // namespace brivola
