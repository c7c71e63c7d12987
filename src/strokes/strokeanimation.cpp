/*
 * Works out when each stroke is written and paints the picture for a given moment of that
 * timeline. The constructor measures the strokes once; strokeMs turns a length into time, and
 * positionAt, durationMs, countAt and drawFrame build on it. No playback position is kept, so
 * frames can be drawn in any order. readPlayablePage gets the strokes and style out of page text,
 * while SecondPlayerPage::build works on text alone, moving the stroke parameter of a stored page
 * into another page.
 */
#include "strokes/strokeanimation.h"

#include <QCoreApplication>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>

namespace brivola {

namespace {

const QColor kPaper(0xFF, 0xFD, 0xF5);
const QColor kGuide(0xE0, 0xC8, 0xC8);
const QColor kShadow(0xE4, 0xE4, 0xE4);
const QColor kInk(0x1E, 0x1E, 0x1E);
const QColor kRadicalInk(0x9A, 0x1C, 0x1C);
const QColor kPenTip(0xD8, 0x30, 0x20);

double distance(const QPoint &a, const QPoint &b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

// The first `fraction` of a stroke's path.
QPainterPath partialPath(const Stroke &stroke, double length, double fraction)
{
    QPainterPath path;
    if (stroke.points.isEmpty())
        return path;
    path.moveTo(stroke.points.first());
    // A lone moveTo has nothing to stroke, so a single point becomes a tiny line that the round
    // pen shows as a dot. The fraction plays no part here.
    if (stroke.points.size() == 1) {
        path.lineTo(QPointF(stroke.points.first()) + QPointF(0.01, 0.01));
        return path;
    }
    // Whole segments are used up until the remaining length falls inside one. With points 0,0;
    // 30,40; 30,100 and fraction 0.5, left starts at 55, the first segment takes 50 and the path
    // ends 5 of 60 units into the second, at 30,45.
    double left = length * fraction;
    for (qsizetype i = 1; i < stroke.points.size() && left > 0; ++i) {
        const QPointF a = stroke.points.at(i - 1);
        const QPointF b = stroke.points.at(i);
        const double d = distance(stroke.points.at(i - 1), stroke.points.at(i));
        // A repeated point has d = 0 and goes this way, so the division below never meets a zero.
        if (d <= left) {
            path.lineTo(b);
            left -= d;
        } else {
            path.lineTo(a + (b - a) * (left / d));
            left = 0;
        }
    }
    return path;
}

QPen brush(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

// The damage is worked out from m_data, which is already filled because it is declared before
// m_damage. A reason handed in wins over the strokes' own.
StrokeAnimation::StrokeAnimation(StrokeData data, PlayerStyle style, const QString &damage)
    : m_data(std::move(data)), m_style(style), m_damage(damage.isEmpty() ? m_data.damage() : damage)
{
    // Refused strokes go before the measuring, so m_lengths keeps one entry per remaining stroke
    // and the duration is 0.
    if (!m_damage.isEmpty())
        m_data = StrokeData();
    for (const Stroke &s : m_data.strokes) {
        double length = 0;
        for (qsizetype i = 1; i < s.points.size(); ++i)
            length += distance(s.points.at(i - 1), s.points.at(i));
        m_lengths.append(length);
    }
}

qint64 StrokeAnimation::pauseMs(int index) const
{
    // A part combined with the next goes straight on into it, as the pen does.
    return combinedWithNext(index) ? 0 : m_style.strokeIntervalMs;
}

bool StrokeAnimation::combinedWithNext(int index) const
{
    // The last stroke has nothing to run into, so an N on it changes nothing and it keeps its
    // pause. parse lets lower-case tags through, hence the case folding.
    return index + 1 < m_data.strokes.size() && m_data.strokes.at(index).flow.toUpper() == u'N';
}

qint64 StrokeAnimation::strokeMs(int index) const
{
    // Rounding up gives even the shortest line at least 1 ms. A length of 105 takes 250 ms, and
    // with the default pause of 220 the stroke occupies 470 ms.
    return static_cast<qint64>(std::ceil(m_lengths.value(index) * 1000.0 / UnitsPerSecond)) + pauseMs(index);
}

StrokeAnimation::Count StrokeAnimation::countAt(qint64 ms) const
{
    // Parts recorded as combined with the next are written as one stroke with it.
    const Position at = positionAt(ms);
    const int started = std::min<int>(static_cast<int>(m_data.strokes.size()), at.finished + (at.fraction > 0 ? 1 : 0));
    Count count;
    for (int i = 0; i < m_data.strokes.size(); ++i) {
        // Only the first part of a combined run is counted. Flows N, P, P give a total of 2, and
        // the count stays at 1 while the second part is drawn.
        if (i > 0 && combinedWithNext(i - 1))
            continue;
        ++count.total;
        if (i < started)
            ++count.current;
    }
    return count;
}

qint64 StrokeAnimation::durationMs() const
{
    qint64 total = 0;
    for (int i = 0; i < m_data.strokes.size(); ++i)
        total += strokeMs(i);
    return total;
}

StrokeAnimation::Position StrokeAnimation::positionAt(qint64 ms) const
{
    Position p;
    for (int i = 0; i < m_data.strokes.size(); ++i) {
        const qint64 whole = strokeMs(i);
        // ms becomes the time left within stroke i. With two strokes of 250 ms drawing and 220 ms
        // pause, 500 leaves 30 in the second: finished 1, fraction 0.12. At 300 the first is in
        // its pause: finished 0, fraction 1.
        if (ms >= whole) {
            ms -= whole;
            ++p.finished;
            continue;
        }
        const qint64 drawing = whole - pauseMs(i);
        // A stroke without length, such as a single point, has no drawing time and shows complete
        // through its pause.
        p.fraction = drawing > 0 ? std::min(1.0, double(ms) / double(drawing)) : 1.0;
        break;
    }
    return p;
}

void StrokeAnimation::drawFrame(QPainter &painter, const QRectF &target, qint64 ms) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / AnimationPage::Width, target.height() / AnimationPage::Height);
    const QRectF area(0, 0, AnimationPage::Width, AnimationPage::Height);
    painter.fillRect(area, kPaper);

    // The writing square with its guide lines.
    const QRectF square(4, 4, AnimationPage::Width - 8, AnimationPage::Width - 8);
    painter.setPen(QPen(kGuide, 1.5));
    painter.drawRect(square);
    if (m_style.grid == PlayerStyle::Grid::Mi) {
        painter.setPen(QPen(kGuide, 1, Qt::DashLine));
        painter.drawLine(QPointF(square.center().x(), square.top()), QPointF(square.center().x(), square.bottom()));
        painter.drawLine(QPointF(square.left(), square.center().y()), QPointF(square.right(), square.center().y()));
        painter.drawLine(square.topLeft(), square.bottomRight());
        painter.drawLine(square.topRight(), square.bottomLeft());
    }

    const Position at = positionAt(ms);
    painter.save();
    painter.translate(square.topLeft());
    const double scale = square.width() / StrokeData::GridSize;
    painter.scale(scale, scale);
    const double width = 17.0;
    // The faint copy needs its own pass before the ink: shadows drawn in the loop below would
    // cover strokes already written.
    for (int i = 0; m_style.showShadow && i < m_data.strokes.size(); ++i) {
        painter.setPen(brush(kShadow, width));
        painter.drawPath(partialPath(m_data.strokes.at(i), m_lengths.value(i), 1.0));
    }
    // Stroke number at.finished is the one under the pen. When all are finished that index lies
    // past the list, and the size test ends the loop.
    for (int i = 0; i < m_data.strokes.size() && i <= at.finished; ++i) {
        const Stroke &s = m_data.strokes.at(i);
        const bool current = i == at.finished;
        const double fraction = current ? at.fraction : 1.0;
        // Stops before the pen tip would sit on the start of a stroke not yet begun.
        if (current && fraction <= 0)
            break;
        const QPainterPath path = partialPath(s, m_lengths.value(i), fraction);
        painter.setPen(brush(s.radical == u'R' ? kRadicalInk : kInk, width));
        painter.drawPath(path);
        if (current && fraction < 1.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kPenTip);
            painter.drawEllipse(path.currentPosition(), width * 0.45, width * 0.45);
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();

    if (!m_damage.isEmpty()) {
        painter.fillRect(square.adjusted(12, 12, -12, -12), kPaper);
        painter.setPen(kRadicalInk);
        QFont f = painter.font();
        f.setPixelSize(15);
        painter.setFont(f);
        painter.drawText(square.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                         QCoreApplication::translate("StrokeAnimation", "This stroke animation is damaged and is not played.")
                             + QLatin1Char('\n') + m_damage);
    }

    // Which stroke is being written.
    if (!m_data.isEmpty()) {
        const Count count = countAt(ms);
        painter.setPen(kInk);
        QFont f = painter.font();
        f.setPixelSize(15);
        painter.setFont(f);
        painter.drawText(QRectF(0, AnimationPage::Width, AnimationPage::Width, AnimationPage::Height - AnimationPage::Width),
                         Qt::AlignCenter, QCoreApplication::translate("StrokeAnimation", "Stroke %1 of %2").arg(count.current).arg(count.total));
    }
    painter.restore();
}

std::optional<PlayablePage> readPlayablePage(QStringView element)
{
    const auto text = AnimationPage::strokeDataText(element);
    if (!text)
        return std::nullopt;
    QString fault;
    auto data = StrokeData::parse(*text, &fault);
    if (!data)
        return PlayablePage{{}, {}, fault};
    // parse keeps the case of the tags, and a page from SecondPlayerPage::build has its strokes in
    // lower case. drawFrame looks for an upper-case R, so without this such a page would lose its
    // radical colour.
    for (Stroke &stroke : data->strokes) {
        stroke.flow = stroke.flow.toUpper();
        stroke.radical = stroke.radical.toUpper();
    }
    PlayablePage playable{std::move(*data), {}, {}};
    // Names and values may carry blanks inside their quotes (" ScanInterval", " false").
    static const QRegularExpression param(
        QStringLiteral(R"(<\s*param\s+name\s*=\s*(['"])([^'"]*)\1\s*value\s*=\s*(['"])([^'"]*)\3)"),
        QRegularExpression::CaseInsensitiveOption);
    // Each quote must close with its own kind. The StrokeData parameter fits the pattern too and
    // is passed over because no branch takes its name; a parameter given twice is applied in
    // order.
    for (auto it = param.globalMatch(element); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).trimmed();
        const QString value = m.captured(4).trimmed();
        if (name.compare(u"StrokeInterval", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int ms = value.toInt(&ok);
            // Text that is not a whole number leaves the interval alone; -5 becomes 0 and 20000
            // becomes 10000.
            if (ok)
                playable.style.strokeIntervalMs = std::clamp(ms, 0, 10000);
        } else if (name.compare(u"ShowShadow", Qt::CaseInsensitive) == 0) {
            if (value.compare(u"false", Qt::CaseInsensitive) == 0)
                playable.style.showShadow = false;
            else if (value.compare(u"true", Qt::CaseInsensitive) == 0)
                playable.style.showShadow = true;
        } else if (name.compare(u"ShowGrid", Qt::CaseInsensitive) == 0) {
            playable.style.grid = value.compare(u"mi", Qt::CaseInsensitive) == 0 ? PlayerStyle::Grid::Mi : PlayerStyle::Grid::None;
        }
    }
    return playable;
}

QString SecondPlayerPage::build(const QString &storedPage)
{
    static_assert(StrokeIntervalMs == 200, "the tail below asks for this interval");
    static const QString head = QStringLiteral(
        "<applet Archive = 'StrokePlayer.jar'  CODE = 'StrokePlayerApplet.class' CODEBASE = '.' Name = 'Tolvane' "
        "Width = 320 Height = 360 HSPACE = 0 VSPACE = 0 ALIGN    = middle>");
    static const QString tail = QStringLiteral(
        "><param NAME =' ScanInterval' VALUE =' 5'><param NAME =' StrokeInterval' VALUE ='200'>"
        "<param NAME =' ShowShadow' VALUE =' false'><param NAME =' ShowGrid' VALUE ='mi'>"
        "<param NAME =' FontWidth' VALUE ='287'></applet>");
    // The piece is the StrokeData parameter up to the tag that follows its value.
    constexpr qsizetype MinimumPiece = 30;
    const QString text = storedPage.toLower();
    const qsizetype param = text.indexOf(u"<param");
    const qsizetype spaced = text.indexOf(u"< para");
    // The earlier of the two spellings wins. min alone would choose the -1 of the one not found.
    const qsizetype start = param < 0 ? spaced : spaced < 0 ? param : std::min(param, spaced);
    if (start < 0)
        return {};
    // Starting 30 characters on skips the parameter's own "<". On a page made by
    // AnimationPage::build the next one opens the closing applet tag, so the piece ends with the
    // value's quote and the ">" that starts the tail closes the param tag.
    const qsizetype end = text.indexOf(u'<', start + MinimumPiece);
    if (end < 0)
        return {};
    return head + text.mid(start, end - start) + tail;
}

} // namespace brivola
