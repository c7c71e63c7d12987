#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/cardfaces.h"
#include "printing/pictureprinter.h"
#include "printing_fixture.h"

#include <QFile>
#include <QPdfWriter>
#include <gmock/gmock.h>

using namespace brivola;

namespace {

class PicturePrinterTest : public test::PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        path = home() + "/out.pdf";
        writer = std::make_unique<QPdfWriter>(path);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        writer->setResolution(300);
    }
    void putPictures(int count, QSize size)
    {
        for (int i = 0; i < count; ++i)
            putPicture(CaptureFolder::pictureName(i), size);
    }
    QString path;
    std::unique_ptr<QPdfWriter> writer;
};

MATCHER_P4(IsNear, x, y, w, h, "")
{
    return std::abs(arg.x() - x) < 0.01 && std::abs(arg.y() - y) < 0.01 && std::abs(arg.width() - w) < 0.01
           && std::abs(arg.height() - h) < 0.01;
}

TEST(SheetGeometryTest, CellsAreTheUsableWidthLessThreeAndTwoCentimetresHigh)
{
    const SheetGeometry g = SheetGeometry::forWidth(20);
    EXPECT_DOUBLE_EQ(g.cellWidth, 17);
    // A row picture, a little over eight times as wide as high, fills the width.
    EXPECT_THAT(g.place({717, 88}, 0), IsNear(1.5, 0.3 + (2 - 88 * 17.0 / 717) / 2, 17, 88 * 17.0 / 717));
    // A picture higher than wide is 2 cm high, centred across its cell.
    EXPECT_THAT(g.place({50, 100}, 3), IsNear(1.5 + (17 - 1) / 2.0, 0.3 + 3 * 2.2, 1, 2));
}

TEST(CardGeometryTest, TwoColumnsOfSquareCells)
{
    const CardGeometry g = CardGeometry::forWidth(20);
    EXPECT_NEAR(g.side, 8.35, 1e-9);
    const QRectF left = g.place({385, 214}, 0, 0);
    const QRectF right = g.place({385, 214}, 1, 4);
    EXPECT_NEAR(left.left(), 1.5, 1e-9);
    EXPECT_NEAR(right.right(), 18.5, 1e-9);
    EXPECT_NEAR(right.left(), 10.15, 1e-9);
    EXPECT_NEAR(left.top(), 0.3 + (8.35 - 8.35 * 214 / 385) / 2, 1e-9);
    EXPECT_NEAR(right.top(), 0.3 + 4 * 5.1 + (8.35 - 8.35 * 214 / 385) / 2, 1e-9);
    // A picture higher than wide is drawn w high, centred in the width of its square.
    EXPECT_NEAR(g.place({100, 200}, 0, 0).width(), 8.35 / 2, 1e-9);
    EXPECT_NEAR(g.place({100, 200}, 0, 0).left(), 1.5 + 8.35 / 4, 1e-9);
}

TEST_F(PicturePrinterTest, FourteenRowsFillAPageAndStartTheNext)
{
    putPictures(14, {717, 88});
    putFile("13.bmp", "not a picture");
    putPicture("14.bmp", {717, 88});

    PicturePrinter printer;
    ASSERT_TRUE(printer.begin(writer.get()));
    EXPECT_NEAR(printer.usableWidthCm(), 20, 0.01);
    printer.printSheetRows(CaptureFolder::files());
    ASSERT_TRUE(printer.end());
    // 14 readable pictures (13.bmp is damaged and takes no row), in the order of their names.
    const auto &placed = printer.placed();
    ASSERT_EQ(placed.size(), 14);
    EXPECT_EQ(placed[1].name, QStringLiteral("1.bmp"));
    EXPECT_EQ(placed[2].name, QStringLiteral("10.bmp"));
    EXPECT_EQ(placed[12].page, 0);
    EXPECT_NEAR(placed[12].rect.top(), 0.3 + 12 * 2.2 + (2 - placed[12].rect.height()) / 2, 1e-6);
    EXPECT_EQ(placed[13].page, 1);
    EXPECT_NEAR(placed[13].rect.top(), placed[0].rect.top(), 1e-6);
    EXPECT_EQ(printer.pages(), 2);
    EXPECT_EQ(pdfPages(path), 2);
}

TEST_F(PicturePrinterTest, CardsFillTwoColumnsAndAnUnreadablePictureLeavesItsCellEmpty)
{
    putPictures(11, {385, 214});
    putFile("1.bmp", "not a picture");

    PicturePrinter printer;
    ASSERT_TRUE(printer.begin(writer.get()));
    QStringList order = CardFaces::printOrder(11, false); // 0 to 11; 11.bmp is missing and passed over
    printer.printCards(order, home() + "/no-blank-card.bmp");
    ASSERT_TRUE(printer.end());
    const auto &placed = printer.placed();
    ASSERT_EQ(placed.size(), 10);
    const CardGeometry g = CardGeometry::forWidth(20);
    EXPECT_EQ(placed[0].name, QStringLiteral("0.bmp"));
    EXPECT_NEAR(placed[0].rect.left(), 1.5, 1e-6);
    // 1.bmp left its cell (top right) empty: 2.bmp is in the second row, left.
    EXPECT_EQ(placed[1].name, QStringLiteral("2.bmp"));
    EXPECT_NEAR(placed[1].rect.left(), 1.5, 1e-6);
    EXPECT_NEAR(placed[1].rect.top(), g.place({385, 214}, 0, 1).top(), 0.01); // the page is 20 cm to a pixel
    // The eleventh card starts the second page at its top left.
    EXPECT_EQ(placed[9].name, QStringLiteral("10.bmp"));
    EXPECT_EQ(placed[9].page, 1);
    EXPECT_NEAR(placed[9].rect.left(), 1.5, 1e-6);
    EXPECT_NEAR(placed[9].rect.top(), placed[0].rect.top(), 1e-6);
    EXPECT_EQ(pdfPages(path), 2);
}

TEST_F(PicturePrinterTest, BacksOfThreeWordsLandBehindTheirFronts)
{
    putPictures(4, {385, 214});
    PicturePrinter printer;
    ASSERT_TRUE(printer.begin(writer.get()));
    printer.printCards(CardFaces::printOrder(3, true), home() + "/missing.bmp");
    ASSERT_TRUE(printer.end());
    // 0 and 1 in the first row; the blank card (missing here) keeps the second row's left cell
    // empty, so picture 2 goes right.
    const auto &placed = printer.placed();
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(placed[2].name, QStringLiteral("2.bmp"));
    EXPECT_NEAR(placed[2].rect.left(), 10.15, 0.01);
    EXPECT_NEAR(placed[2].rect.top(), CardGeometry::forWidth(20).place({385, 214}, 1, 1).top(), 0.01);
}

// A page size and orientation chosen in the printer dialog.
struct PageCase {
    const char *name;
    QPageSize size;
    QPageLayout::Orientation orientation;
};

// A page shorter than the layout expects (Letter paper, or A4 turned to landscape in the printer
// dialog) takes fewer rows: each row that would run off the bottom starts the next page, so no
// row and no card is lost at the bottom edge.
TEST_F(PicturePrinterTest, ShortPagesEndEarlyInsteadOfLosingTheirLastRows)
{
    const PageCase cases[] = {
        {"A4 landscape", QPageSize(QPageSize::A4), QPageLayout::Landscape},
        {"Letter portrait", QPageSize(QPageSize::Letter), QPageLayout::Portrait},
    };
    putPictures(26, {717, 88});
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        writer->setPageSize(c.size);
        writer->setPageOrientation(c.orientation);

        PicturePrinter sheets;
        ASSERT_TRUE(sheets.begin(writer.get()));
        const double height = sheets.usableHeightCm();
        sheets.printSheetRows(CaptureFolder::files());
        ASSERT_TRUE(sheets.end());
        ASSERT_EQ(sheets.placed().size(), 26);
        for (const PlacedPicture &p : sheets.placed()) {
            // The cell (2 cm under the row's top) lies on the page.
            const double cellBottom = p.rect.center().y() + 1;
            EXPECT_LE(cellBottom, height + 0.05) << p.name.toStdString() << " on page " << p.page;
        }
        EXPECT_GT(sheets.pages(), 2);
    }
}

// A wider page makes the cells wider while the row pitch stays: a row picture or a card as wide as
// its cell would then reach into the next row and be covered by it, cutting the text in two.
TEST_F(PicturePrinterTest, PicturesOfNeighbouringRowsNeverOverlapOnAnyPageShape)
{
    const PageCase cases[] = {
        {"A4 portrait", QPageSize(QPageSize::A4), QPageLayout::Portrait},
        {"A4 landscape", QPageSize(QPageSize::A4), QPageLayout::Landscape},
        {"Letter portrait", QPageSize(QPageSize::Letter), QPageLayout::Portrait},
        {"Letter landscape", QPageSize(QPageSize::Letter), QPageLayout::Landscape},
    };
    auto expectApart = [](const QList<PlacedPicture> &placed, int perRow) {
        for (qsizetype i = perRow; i < placed.size(); ++i) {
            const PlacedPicture &above = placed[i - perRow];
            if (above.page == placed[i].page) {
                EXPECT_LE(above.rect.bottom(), placed[i].rect.top() + 1e-6) << placed[i].name.toStdString();
            }
        }
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        writer->setPageSize(c.size);
        writer->setPageOrientation(c.orientation);

        ASSERT_TRUE(CaptureFolder::deletePictures());
        putPictures(26, {717, 88});
        PicturePrinter sheets;
        ASSERT_TRUE(sheets.begin(writer.get()));
        sheets.printSheetRows(CaptureFolder::files());
        ASSERT_TRUE(sheets.end());
        ASSERT_EQ(sheets.placed().size(), 26);
        expectApart(sheets.placed(), 1);

        ASSERT_TRUE(CaptureFolder::deletePictures());
        putPictures(10, {385, 214});
        PicturePrinter cards;
        ASSERT_TRUE(cards.begin(writer.get()));
        cards.printCards(CardFaces::printOrder(10, false), home() + "/missing.bmp");
        const double width = cards.usableWidthCm();
        ASSERT_TRUE(cards.end());
        ASSERT_EQ(cards.placed().size(), 10);
        expectApart(cards.placed(), 2);
        for (const PlacedPicture &p : cards.placed()) {
            // Still in its own column, on the page.
            EXPECT_GE(p.rect.left(), 1.5 - 1e-6);
            EXPECT_LE(p.rect.right(), width - 1.5 + 1e-6);
        }
    }
}

TEST_F(PicturePrinterTest, CardsOnALandscapePageStayOnItAndBacksStayBehindTheirFronts)
{
    writer->setPageOrientation(QPageLayout::Landscape);
    putPictures(10, {385, 214});
    auto print = [&](bool backs) {
        PicturePrinter printer;
        EXPECT_TRUE(printer.begin(writer.get()));
        printer.printCards(CardFaces::printOrder(10, backs), home() + "/missing.bmp");
        const double height = printer.usableHeightCm();
        EXPECT_TRUE(printer.end());
        for (const PlacedPicture &p : printer.placed())
            EXPECT_LE(p.rect.bottom(), height + 0.05) << p.name.toStdString() << " on page " << p.page;
        return printer.placed();
    };
    const auto fronts = print(false);
    const auto backs = print(true);
    ASSERT_EQ(fronts.size(), 10);
    ASSERT_EQ(backs.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // Card i is in the same row of the same page on both sides.
        EXPECT_EQ(fronts[i].page, backs[i].page) << i;
        EXPECT_NEAR(fronts[i].rect.top(), backs[i].rect.top(), 1e-6) << i;
    }
    EXPECT_GT(fronts.last().page, 0);
}

} // namespace
