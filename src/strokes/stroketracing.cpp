/*
 * Two cursors drive the tracing: one walks the rows of the study list, the other the strokes of
 * the loaded character. A caller takes currentRow(), passes it to load(), and then steps with
 * nextStroke() until it returns null. Drawing and page building are static and use only their
 * arguments, so they work with strokes from elsewhere too.
 */
#include "strokes/stroketracing.h"

#include "common/charcodelist.h"
#include "platform/database.h"
#include "strokes/areafill.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace brivola {

void StrokeTracing::setRows(const QList<char16_t> &firstCharacters)
{
    m_rows = firstCharacters;
    m_row = 0;
}

QList<char16_t> StrokeTracing::readRows(Database &words, const QString &list)
{
    // A failed query gives the same empty list as an empty table. Rows without a character code
    // are skipped, so positions here can differ from those in the table.
    QList<char16_t> rows;
    auto q = words.query(QStringLiteral("SELECT Chinese FROM %1 ORDER BY ID").arg(quoteIdentifier(list)));
    if (!q)
        return rows;
    while (q->next()) {
        const CharCodeList codes = CharCodeList::parse(q->value(0).toString());
        if (!codes.isEmpty())
            rows.append(codes.at(0));
    }
    return rows;
}

std::optional<char16_t> StrokeTracing::currentRow() const
{
    if (m_row < 0 || m_row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(m_row);
}

bool StrokeTracing::nextRow()
{
    // With three rows the cursor stops at 2, since 2 + 1 is not below 3; an empty list fails the
    // same test at once.
    if (m_row + 1 >= m_rows.size())
        return false;
    ++m_row;
    return true;
}

bool StrokeTracing::load(Database &characters, char16_t character)
{
    // The old strokes go first, so a failed load leaves an empty list and index 0 instead of the
    // previous character's strokes.
    m_strokes.clear();
    m_index = 0;
    auto q = characters.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer = ?"),
                              {static_cast<int>(toSigned16(character))});
    if (!q || !q->next())
        return false;
    const auto data = AnimationPage::read(q->value(0).toString());
    if (!data || data->isEmpty())
        return false;
    m_strokes = data->strokes;
    m_index = 1;
    return true;
}

const Stroke *StrokeTracing::currentStroke() const
{
    // The index counts from 1, hence the subtraction. The pointer leads into m_strokes and must
    // not be used after the next load().
    return m_index >= 1 && m_index <= m_strokes.size() ? &m_strokes.at(m_index - 1) : nullptr;
}

const Stroke *StrokeTracing::nextStroke()
{
    // The index stops one past the end: with three strokes it goes from 1 to 4 and stays there,
    // however often this is called.
    if (m_index <= m_strokes.size())
        ++m_index;
    return currentStroke();
}

void StrokeTracing::drawTracedStroke(QImage &pad, const Stroke &stroke)
{
    if (pad.isNull() || stroke.points.isEmpty())
        return;
    // The fills and the loop below compare exact colours and read each pixel as a 32-bit QRgb,
    // which this format provides.
    if (pad.format() != QImage::Format_RGB32)
        pad = pad.convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), yellow = qRgb(255, 255, 0), blue = qRgb(0, 0, 255);
    const QPoint corner(1, 1);
    // Everything joined to the corner turns yellow, so that the areas the new outline closes
    // off can be told from the background afterwards.
    AreaFill(pad, corner, yellow, black);
    // The stored points form the stroke's centre line, scaled to pad pixels: a coordinate of 130
    // becomes 100.
    QPainterPath median;
    median.moveTo(stroke.points.first() / PadScale);
    for (qsizetype i = 1; i < stroke.points.size(); ++i)
        median.lineTo(QPointF(stroke.points.at(i)) / PadScale);
    QPainterPathStroker stroker;
    stroker.setWidth(14);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The width of 14 puts the edge 7 pixels from the centre line. simplified() merges overlapping
    // parts, so a stroke that crosses itself gets no lines inside its outline.
    const QPainterPath outline = stroker.createStroke(median).simplified();
    {
        // The painter lives only in this block, so it has finished before the image's pixels are
        // changed directly again.
        QPainter p(&pad);
        // Smoothed edges would leave grey pixels that match none of the exact colours used here.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(black), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }
    // The fill from the corner can't cross the new outline, so yellow remains only in areas cut
    // off from the corner, and the loop turns those blue.
    AreaFill(pad, corner, white, black);
    for (int y = 0; y < pad.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(pad.scanLine(y));
        for (int x = 0; x < pad.width(); ++x)
            if ((line[x] | 0xFF000000u) == yellow)
                line[x] = blue;
    }
}

QString StrokeTracing::growingPage(const QList<Stroke> &strokes, int count)
{
    StrokeData data;
    // The clamp matters because mid() takes a length of -1 as "up to the end", which would give
    // every stroke; a count beyond the list simply gives all of them.
    data.strokes = strokes.mid(0, std::max(0, count));
    return AnimationPage::build(data.toText());
}

} // namespace brivola
