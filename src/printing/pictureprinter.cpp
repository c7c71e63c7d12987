#include "printing/pictureprinter.h"

#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/cardfaces.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPagedPaintDevice>

namespace brivola {

namespace {
constexpr double kCmPerInch = 2.54;
} // namespace

SheetGeometry SheetGeometry::forWidth(double usableWidthCm)
{
    SheetGeometry g;
    g.cellWidth = (usableWidthCm - 3 + 0.3) / 1 - 0.3;
    return g;
}

QRectF SheetGeometry::place(QSizeF size, int row) const
{
    double w, h;
    if (size.height() > size.width()) {
        h = cellHeight;
        w = size.width() * (cellHeight / size.height());
    } else {
        w = cellWidth;
        h = size.height() * (cellWidth / size.width());
    }
    // On a wide page (landscape) a row picture filling the width would reach into the next row
    // and be covered by it: it is made no higher than the row pitch instead.
    if (h > pitch) {
        w *= pitch / h;
        h = pitch;
    }
    return QRectF(left + (cellWidth - w) / 2, top + row * pitch + (cellHeight - h) / 2, w, h);
}

CardGeometry CardGeometry::forWidth(double usableWidthCm)
{
    CardGeometry g;
    g.side = (usableWidthCm - 3 + 0.3) / 2 - 0.3;
    return g;
}

QRectF CardGeometry::place(QSizeF size, int column, int row) const
{
    double w, h;
    if (size.height() > size.width()) {
        h = side;
        w = side * size.width() / size.height();
    } else {
        w = side;
        h = side * size.height() / size.width();
        // The squares of neighbouring rows overlap; on a wide page (landscape) a card as wide as
        // its square would overlap the cards of the next row, so it is made no higher than the
        // row pitch.
        if (h > rowPitch) {
            w *= rowPitch / h;
            h = rowPitch;
        }
    }
    return QRectF(left + column * columnPitch() + (side - w) / 2, top + row * rowPitch + (side - h) / 2, w, h);
}

bool PicturePrinter::begin(QPagedPaintDevice *device)
{
    m_device = device;
    m_placed.clear();
    m_page = 0;
    m_painter = std::make_unique<QPainter>();
    if (!device || !m_painter->begin(device)) {
        m_painter.reset();
        return false;
    }
    // Centimetres from the top left of the printable area.
    m_painter->scale(device->logicalDpiX() / kCmPerInch, device->logicalDpiY() / kCmPerInch);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

bool PicturePrinter::end()
{
    if (!m_painter)
        return false;
    const bool ok = m_painter->end();
    m_painter.reset();
    return ok;
}

bool PicturePrinter::isActive() const
{
    return m_painter && m_painter->isActive();
}

double PicturePrinter::usableWidthCm() const
{
    if (!m_device || m_device->logicalDpiX() <= 0)
        return 0;
    return m_device->width() * kCmPerInch / m_device->logicalDpiX();
}

double PicturePrinter::usableHeightCm() const
{
    if (!m_device || m_device->logicalDpiY() <= 0)
        return 0;
    return m_device->height() * kCmPerInch / m_device->logicalDpiY();
}

bool PicturePrinter::fitsOnPage(double bottom) const
{
    // A hair of rounding in the device's size is no reason for a new page.
    constexpr double tolerance = 0.05;
    return bottom <= usableHeightCm() + tolerance;
}

QImage PicturePrinter::loadPicture(const QString &path) const
{
    QImageReader reader(path);
    return reader.read();
}

void PicturePrinter::draw(const QImage &picture, const QRectF &rect, const QString &name)
{
    m_painter->drawImage(rect, picture);
    m_placed.append({m_page, rect, name});
}

void PicturePrinter::newPage()
{
    m_device->newPage();
    ++m_page;
}

void PicturePrinter::printSheetRows(const QStringList &names)
{
    if (!isActive())
        return;
    const SheetGeometry g = SheetGeometry::forWidth(usableWidthCm());
    int row = 0;
    for (const QString &name : names) {
        const QImage picture = loadPicture(CaptureFolder::filePath(name));
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            continue;
        const bool rowFits = fitsOnPage(g.top + row * g.pitch + g.cellHeight);
        if (row >= SheetGeometry::RowsPerPage || (row > 0 && !rowFits)) {
            newPage();
            row = 0;
        }
        draw(picture, g.place(picture.size(), row), name);
        ++row;
    }
}

void PicturePrinter::printCards(const QStringList &names, const QString &blankCard)
{
    if (!isActive())
        return;
    const CardGeometry g = CardGeometry::forWidth(usableWidthCm());
    const QStringList folder = CaptureFolder::files();
    int column = -1;
    int row = 0;
    for (const QString &name : names) {
        const bool blank = name == QLatin1String(CardFaces::BlankCard);
        // A number without a picture in the folder is passed over.
        if (!blank && !folder.contains(name))
            continue;
        const QImage picture = loadPicture(blank ? blankCard : CaptureFolder::filePath(name));
        if (column == -1) {
            column = 0;
            row = 0;
        } else if (column == 1) {
            column = 0;
            ++row;
        } else {
            column = 1;
        }
        // A new row of cards that would run off a short page starts the next page; fronts and
        // backs break at the same rows, so the backs still land behind their fronts.
        const QSizeF shape = picture.isNull() ? QSizeF(CaptureBox::geometry(CaptureKind::CardFace).window)
                                              : QSizeF(picture.size());
        const bool rowFits = column != 0 || row == 0 || fitsOnPage(g.place(shape, column, row).bottom());
        if (row >= CardGeometry::CardsPerPage / 2 || !rowFits) {
            column = 0;
            row = 0;
            newPage();
        }
        if (!picture.isNull() && picture.width() > 0 && picture.height() > 0)
            draw(picture, g.place(picture.size(), column, row), name);
    }
}

} // namespace brivola
