/*
 * Works out the geometry of the thumbnail strip and draws its pictures, with no state kept between
 * calls. Thumbnails::list reads the capture folder to find the usable pictures and their framed
 * areas, and make draws a single one later; both take the area from framedPart, so a button sized
 * from the list fits the picture made for it. layoutStrip and buttonsNearView number the buttons
 * the same way, row by row, and must change together.
 */
#include "printing/thumbnails.h"

#include "printing/capturefolder.h"
#include "printing/printtexts.h"

#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace brivola {

// nearbyint follows the current floating-point rounding mode, whose default is to nearest with
// halves to even.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

namespace Thumbnails {

QRect placement(QSize source, QSize canvas)
{
    double scale = 1.0;
    // A picture of 1000 x 300 on a canvas of 500 x 200 is wider than 498, so the scale is 0.498
    // and it is drawn 498 x 149 at (1, 25).
    if (source.width() > canvas.width() - 2 || source.height() > canvas.height() - 2) {
        if (source.width() > source.height())
            scale = double(canvas.width() - 2) / source.width();
        else
            scale = double(canvas.height() - 2) / source.height();
    }
    const int w = roundHalfEven(source.width() * scale);
    const int h = roundHalfEven(source.height() * scale);
    // Integer division would cut toward zero: a difference of -3 must give -2, not -1.
    const int x = static_cast<int>(std::floor((canvas.width() - w) / 2.0));
    const int y = static_cast<int>(std::floor((canvas.height() - h) / 2.0));
    return QRect(x, y, w, h);
}

QImage draw(const QImage &source, QSize canvas, const QColor &background, const QColor &frame)
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(background);
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return image;
    const QRect r = placement(source.size(), canvas);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, source);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // From (x - 1, y - 1) to (x + w, y + h), one pixel outside the picture.
    painter.drawRect(QRect(r.x() - 1, r.y() - 1, r.width() + 1, r.height() + 1));
    return image;
}

QString fitCaption(const QString &name, int room, const std::function<int(const QString &)> &width)
{
    if (width(name) <= room)
        return name;
    const QString ellipsis = QStringLiteral("...");
    const int left = room - width(ellipsis);
    QString text = name;
    // With 10 pixels a character and a room of 80, 50 remain beside the dots, so "photo12.png"
    // becomes "photo...". When even the dots do not fit, the text runs empty and the dots alone
    // are returned.
    while (!text.isEmpty() && width(text) > left)
        text.chop(1);
    return text + ellipsis;
}

namespace {
// Grows the picture's place by the one-pixel frame that draw puts around it and cuts off what
// leaves the canvas: 498 x 149 at (1, 25) becomes 500 x 151 at (0, 24).
QRect framedPart(QSize picture, QSize canvas)
{
    return placement(picture, canvas).adjusted(-1, -1, 1, 1) & QRect(QPoint(0, 0), canvas);
}
} // namespace

QList<ThumbnailEntry> list(QSize canvas, const std::function<void(int, const QString &)> &progress)
{
    QList<ThumbnailEntry> out;
    const QStringList names = CaptureFolder::pictureFiles();
    const qsizetype count = names.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Three files are told as 33, 67 and 100 percent, so 100 comes before the last file is
        // read.
        if (progress)
            progress(roundHalfEven(double(i + 1) / count * 100.0), names[i]);
        // Read whole, so that a damaged picture gets no button, as it would get no thumbnail.
        QImageReader reader(CaptureFolder::filePath(names[i]));
        const QImage picture = reader.read();
        if (picture.isNull())
            continue;
        out.append({names[i], framedPart(picture.size(), canvas)});
    }
    return out;
}

Thumbnail make(const QString &name, QSize canvas, const QColor &background, const QColor &frame)
{
    QImageReader reader(CaptureFolder::filePath(name));
    const QImage picture = reader.read();
    // The file may have changed or gone since list saw it; the null image tells the caller so.
    if (picture.isNull())
        return {name, QImage(), QRect()};
    return {name, draw(picture, canvas, background, frame), framedPart(picture.size(), canvas)};
}

QString countCaption(qsizetype count)
{
    // A fixed locale keeps the comma as separator whatever the system's settings are.
    QLocale english(QLocale::English, QLocale::UnitedStates);
    return QString::fromLatin1(PrintTexts::ImagesPrefix) + english.toString(static_cast<qlonglong>(count));
}

} // namespace Thumbnails

StripLayout layoutStrip(QSize viewInner, int scrollBarWidth, QSize button, int count)
{
    StripLayout layout;
    const int bw = std::max(1, button.width());
    const int bh = std::max(1, button.height());
    // A view 1000 wide with a bar of 20 holds 3 columns of 300. Twenty buttons 100 high then need
    // 7 rows, and a view 600 high scrolls by up to 100.
    layout.columns = std::max(1, (viewInner.width() - scrollBarWidth) / bw);
    for (int i = 0; i < count; ++i)
        layout.positions.append(QPoint(bw * (i % layout.columns), (i / layout.columns) * bh));
    const int rows = (count + layout.columns - 1) / layout.columns;
    layout.strip = QSize(layout.columns * bw, bh * rows);
    const int maximum = layout.strip.height() - viewInner.height();
    if (maximum < 0) {
        layout.scrollMaximum = 0;
        layout.scrollEnabled = false;
    } else {
        layout.scrollMaximum = maximum;
        layout.scrollEnabled = true;
        layout.smallChange = bh;
        layout.largeChange = viewInner.height();
    }
    return layout;
}

ButtonRange buttonsNearView(int columns, int buttonHeight, int count, int scroll, int viewHeight)
{
    const int bh = std::max(1, buttonHeight);
    const int cols = std::max(1, columns);
    const int reach = std::max(viewHeight, bh);
    // With 3 columns, rows of 100, a view of 300 and scroll 450, the rows from 1 up to but not
    // including 11 are kept, which is buttons 3 to 32. The sums are 64-bit so that large values
    // cannot overflow before the cut to count.
    const qint64 firstRow = std::max(0, scroll - reach) / bh;
    const qint64 lastRow = (qint64(std::max(0, scroll)) + viewHeight + reach + bh - 1) / bh;
    ButtonRange range;
    range.first = static_cast<int>(std::min<qint64>(count, firstRow * cols));
    range.last = static_cast<int>(std::min<qint64>(count, lastRow * cols));
    return range;
}

WindowPlacement parseWindowPosition(const QString &text)
{
    WindowPlacement p;
    if (text.isEmpty())
        return p;
    const QStringList parts = text.split(QStringLiteral(", "));
    std::optional<int> *fields[] = {&p.left, &p.top, &p.width, &p.height};
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // The text "120, , 9000" sets left to 120 and width to 9000 and leaves top and height unset.
    for (int i = 0; i < 4; ++i) {
        const QString part = i < parts.size() ? parts[i] : QString();
        if (part.isEmpty())
            continue;
        const QRegularExpressionMatch m = leadingNumber.match(part.trimmed());
        const double value = m.hasMatch() ? m.captured(0).toDouble() : 0.0;
        *fields[i] = roundHalfEven(value);
    }
    return p;
}

} // namespace brivola
