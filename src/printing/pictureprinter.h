#pragma once
// Places the pictures of the capture folder on printed pages, in centimetres from the top left
// of the printable area: sheet rows one below the other, thirteen to a page, and cards in two
// columns of five square cells to a page (fewer rows where the page is too short for them).
// Draws on any paged device (a printer or a PDF file).

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;

namespace brivola {

// One picture placed: its page (from 0), where it was drawn in centimetres, and its file.
struct PlacedPicture {
    int page = 0;
    QRectF rect;
    QString name;
};

struct SheetGeometry {
    double cellWidth = 0; // usable width less 3
    double cellHeight = 2;
    double left = 1.5;
    double top = 0.3;
    double pitch = 2.2;
    static constexpr int RowsPerPage = 13;
    static SheetGeometry forWidth(double usableWidthCm);
    // Where a picture of `size` pixels goes in row `row` of a page: no higher than the row pitch,
    // so that on a wide page it does not reach into the next row.
    QRectF place(QSizeF size, int row) const;
};

struct CardGeometry {
    double side = 0; // (usable width - 3 + 0.3) / 2 - 0.3
    double left = 1.5;
    double top = 0.3;
    double rowPitch = 5.1;
    double columnPitch() const { return side + 0.3; }
    static constexpr int CardsPerPage = 10;
    static CardGeometry forWidth(double usableWidthCm);
    // Where a picture of `size` pixels goes in the square cell (column, row), kept in proportion;
    // one wider than high is no higher than the row pitch, so cards of neighbouring rows never
    // overlap on a wide page.
    QRectF place(QSizeF size, int column, int row) const;
};

class PicturePrinter {
public:
    // Starts the document on `device` (not owned; it must outlive the printer). False when the
    // device cannot be painted on.
    bool begin(QPagedPaintDevice *device);
    // Ends the document; the pages go to the printer or the file.
    bool end();
    bool isActive() const;
    double usableWidthCm() const;
    double usableHeightCm() const;

    // Sheets: each picture as the next row; a file that is no readable picture takes no row.
    void printSheetRows(const QStringList &names);
    // Cards: each picture into the next cell; the blank card (CardFaces::BlankCard) is `blankCard`;
    // a picture that cannot be read leaves its cell empty, so the cells after it stay in place.
    void printCards(const QStringList &names, const QString &blankCard);

    const QList<PlacedPicture> &placed() const { return m_placed; }
    int pages() const { return m_page + 1; }

private:
    QImage loadPicture(const QString &path) const;
    void draw(const QImage &picture, const QRectF &rect, const QString &name);
    void newPage();
    // Whether something reaching down to `bottom` (centimetres) still lies on the printable area;
    // a page shorter than the layout expects (Letter paper, landscape) ends early instead of
    // losing its last rows at the bottom edge.
    bool fitsOnPage(double bottom) const;

    QPagedPaintDevice *m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
    QList<PlacedPicture> m_placed;
    int m_page = 0;
};

} // namespace brivola
