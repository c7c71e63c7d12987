#include "boardpainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace skarvel;

namespace {

// Rows of the image that hold at least one dark pixel.
QList<int> inkedRows(const QImage &image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

// A cell text is centred on its 24-pixel row; a font taller than the row (the player may choose
// any size in Options > Fonts) reaches above and below it instead of losing its accents and the
// tops and bottoms of its characters.
TEST(SkarvelBoardPainter, CellTextTallerThanItsRowIsDrawnWhole)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font;
    font.setPixelSize(48);
    {
        QPainter p(&image);
        BoardPainter::drawCellText(p, 10, 88, QStringLiteral("rén 人"), Qt::black, font, Qt::black);
    }
    const QList<int> rows = inkedRows(image);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LT(rows.first(), 88) << "the text is cut at the top of its row";
    EXPECT_GE(rows.last(), 88 + 24) << "the text is cut at the bottom of its row";
    // Still centred on the row.
    EXPECT_NEAR((rows.first() + rows.last()) / 2.0, 88 + 12, 12);
}
