#include "boardpainter.h"

#include <QFontMetrics>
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

// A long level leaves a large count: the score line keeps inside its box, in a smaller font
// where it must, and a short line keeps the font as chosen.
TEST(SkarvelBoardPainter, ScoreLineFitsItsBox)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    const int room = 202;
    const QString shortLine = QStringLiteral("Complete 1 Miss 0 Left 9");
    EXPECT_EQ(BoardPainter::scoreFont(font, shortLine, room), font);
    for (const QString &line : {QStringLiteral("Complete 0 Miss 0 Left 113307"),
                                QStringLiteral("Complete 2147483647 Miss 2147483647 Left 2147483647")}) {
        ASSERT_GT(QFontMetrics(font).horizontalAdvance(line), room) << line.toStdString();
        EXPECT_LE(QFontMetrics(BoardPainter::scoreFont(font, line, room)).horizontalAdvance(line), room)
            << line.toStdString();
    }
}
