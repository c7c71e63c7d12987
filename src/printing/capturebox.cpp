#include "printing/capturebox.h"

#include "platform/savefile.h"
#include "common/sharedstate.h"
#include "printing/capturefolder.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brivola {

namespace {
// The text box's inner margin, in pixels.
constexpr int kMargin = 2;
// Pixels per point at 96 dots per inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// A box whose font size is 0 or less draws at the text box's standard size.
constexpr int kFallbackPoints = 8;
// Text is made no smaller than this to fit its window; what still does not fit is cut.
constexpr int kSmallestPixels = 8;
} // namespace

CaptureBox::CaptureBox(CaptureKind kind) : m_kind(kind)
{
    load();
}

CaptureGeometry CaptureBox::geometry(CaptureKind kind)
{
    // Designed in twips at 15 twips a pixel: rows 10755 x 1320 with a text box 10815 wide,
    // cards 5775 x 3210.
    if (kind == CaptureKind::SheetRow)
        return {QSize(717, 88), 721, false, QColor(Qt::white)};
    return {QSize(385, 214), 385, true, QColor(Qt::white)};
}

void CaptureBox::load()
{
    const PrintFontValues &font = PrintFont::current();
    m_text.clear();
    m_size = font.size;
    m_name = font.name;
    m_bold = font.bold;
    m_italic = font.italic;
    m_color = PrintFont::toColor(font.color);
}

namespace {
// Lays `text` out in lines of `width` pixels from the top; returns how far down its ink reaches
// (the last line's glyphs, not the room the font keeps below them).
qreal layOut(QTextLayout &layout, qreal width)
{
    qreal y = 0;
    QTextLine last;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        last = line;
    }
    layout.endLayout();
    if (!last.isValid())
        return 0;
    const QString lastText = layout.text().mid(last.textStart(), last.textLength());
    const QRectF ink = QFontMetricsF(layout.font()).tightBoundingRect(lastText);
    return last.y() + last.ascent() + (ink.isEmpty() ? 0 : ink.bottom());
}
} // namespace

QImage CaptureBox::render() const
{
    const CaptureGeometry g = geometry(m_kind);
    QImage image(g.window, QImage::Format_RGB32);
    image.fill(g.background);
    QFont font(m_name);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    QString shown = m_text;
    // A carriage return starts a new line (a line feed too, as the box always showed it).
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option((g.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // A word too long for a line is broken inside; it would otherwise run past the edges.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal width = g.textBoxWidth - 2 * kMargin;
    // How far below the text's top its ink may reach: to one pixel above the window's bottom edge.
    const qreal room = g.window.height() - 2 - kMargin;
    // A text too long for the window at its size (a long translation on the back of a card) is
    // set smaller until all of it shows, rather than losing its last lines at the bottom edge.
    const int points = m_size > 0 ? m_size : kFallbackPoints;
    const int pixels = std::max(1, static_cast<int>(std::lround(points * kPixelsPerPoint)));
    QTextLayout layout(shown);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        layout.setFont(font);
        return layOut(layout, width) <= room;
    };
    if (pixels > kSmallestPixels && !fits(pixels)) {
        // The largest size that fits, found by halving the range.
        int low = kSmallestPixels;
        int high = pixels - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        fits(low);
    }
    QPainter painter(&image);
    painter.setPen(m_color);
    // Lines below the window are cut off, as the window shows only its own area.
    layout.draw(&painter, QPointF(kMargin, kMargin));
    return image;
}

bool saveBitmap(const QImage &image, const QString &path, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("the picture could not be written");
        return false;
    }
    return saveWhole(path, bytes, error);
}

bool CaptureBox::CaptureToInbox(QString *error)
{
    int &number = shared().CaptureNumber;
    if (number == std::numeric_limits<int>::max()) {
        if (error)
            *error = QStringLiteral("no capture number is left");
        return false;
    }
    if (!saveBitmap(render(), CaptureFolder::filePath(CaptureFolder::pictureName(number)), error))
        return false;
    ++number;
    load();
    return true;
}

} // namespace brivola
