#include "printing/capturebox.h"

#include "common/sharedstate.h"
#include "printing/capturefolder.h"

#include <QFont>
#include <QPainter>
#include <QSaveFile>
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

QImage CaptureBox::render() const
{
    const CaptureGeometry g = geometry(m_kind);
    QImage image(g.window, QImage::Format_RGB32);
    image.fill(g.background);
    QPainter painter(&image);
    QFont font(m_name);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    painter.setPen(m_color);
    QString shown = m_text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option((g.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // A word too long for a line is broken inside; it would otherwise run past the edges.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRectF box(kMargin, kMargin, g.textBoxWidth - 2 * kMargin, g.window.height() - kMargin);
    // A text too long for the window at its size (a long translation on the back of a card) is
    // set smaller until all of it shows, rather than losing its last lines at the bottom edge.
    const int points = m_size > 0 ? m_size : kFallbackPoints;
    int pixels = std::max(1, static_cast<int>(std::lround(points * kPixelsPerPoint)));
    for (;;) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        if (pixels <= kSmallestPixels || painter.boundingRect(box, shown, option).height() <= box.height())
            break;
        --pixels;
    }
    painter.drawText(box, shown, option);
    return image;
}

bool saveBitmap(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("the picture could not be written");
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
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
