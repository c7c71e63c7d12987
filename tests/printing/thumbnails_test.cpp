#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/thumbnails.h"
#include "printing_fixture.h"

#include <QFile>

using namespace brivola;

namespace {

class ThumbnailsTest : public test::PrintingFixture {};

TEST(ThumbnailPlacementTest, PicturesAreScaledByTheirShapeAndCentred)
{
    const struct { QSize source; QSize canvas; QRect expected; } cases[] = {
        {{717, 88}, {500, 200}, {1, 69, 498, 61}},
        {{100, 50}, {500, 200}, {200, 75, 100, 50}},
        {{300, 396}, {500, 200}, {175, 1, 150, 198}},
        {{600, 500}, {500, 200}, {1, -108, 498, 415}}, // wider than high: its top and bottom fall outside
        {{385, 214}, {300, 300}, {1, 67, 298, 166}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Thumbnails::placement(c.source, c.canvas), c.expected) << c.source.width() << "x" << c.source.height();
}

TEST(ThumbnailPlacementTest, TheFrameLiesOnePixelOutsideThePicture)
{
    QImage source(717, 88, QImage::Format_RGB32);
    source.fill(Qt::white);
    const QImage canvas = Thumbnails::draw(source, {500, 200}, Qt::lightGray, Qt::black);
    EXPECT_EQ(canvas.pixel(0, 68), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(499, 130), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(250, 100), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(250, 20), QColor(Qt::lightGray).rgb());
}

TEST(ThumbnailCaptionTest, LongNamesAreCutAndEndInDots)
{
    const auto width = [](const QString &s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(Thumbnails::fitCaption("12.bmp", 60, width), QStringLiteral("12.bmp"));
    EXPECT_EQ(Thumbnails::fitCaption("123456789.bmp", 60, width), QStringLiteral("123..."));
    EXPECT_EQ(Thumbnails::countCaption(1234), QStringLiteral("Images: 1,234"));
    EXPECT_EQ(Thumbnails::countCaption(0), QStringLiteral("Images: 0"));
}

TEST(StripLayoutTest, ButtonsFillColumnsAndTheBarScrollsWhatDoesNotFit)
{
    StripLayout five = layoutStrip({620, 412}, 17, {600, 112}, 5);
    EXPECT_EQ(five.columns, 1);
    EXPECT_EQ(five.strip, QSize(600, 560));
    EXPECT_EQ(five.positions.at(4), QPoint(0, 448));
    EXPECT_TRUE(five.scrollEnabled);
    EXPECT_EQ(five.scrollMaximum, 148);
    EXPECT_EQ(five.smallChange, 112);
    EXPECT_EQ(five.largeChange, 412);

    StripLayout two = layoutStrip({620, 412}, 17, {600, 112}, 2);
    EXPECT_FALSE(two.scrollEnabled);
    EXPECT_EQ(two.scrollMaximum, 0);

    StripLayout cards = layoutStrip({646, 400}, 17, {312, 208}, 3);
    EXPECT_EQ(cards.columns, 2);
    EXPECT_EQ(cards.positions.at(1), QPoint(312, 0));
    EXPECT_EQ(cards.positions.at(2), QPoint(0, 208));
    EXPECT_EQ(cards.strip, QSize(624, 416));
}

TEST(WindowPositionTest, GivenPartsMoveTheWindowAndMissingOnesKeepIt)
{
    const WindowPlacement two = parseWindowPosition("100, 200");
    EXPECT_EQ(two.left, 100);
    EXPECT_EQ(two.top, 200);
    EXPECT_FALSE(two.width.has_value());
    EXPECT_FALSE(two.height.has_value());

    const WindowPlacement odd = parseWindowPosition("abc, 12.5px, 13.5, ");
    EXPECT_EQ(odd.left, 0); // not a number
    EXPECT_EQ(odd.top, 12); // halves go to the even neighbour
    EXPECT_EQ(odd.width, 14);
    EXPECT_FALSE(odd.height.has_value());

    EXPECT_FALSE(parseWindowPosition(QString()).left.has_value());
}

TEST_F(ThumbnailsTest, PicturesComeInTheOrderOfTheirNamesAndOnlyReadablePicturesGetOne)
{
    for (int i = 1; i <= 12; ++i)
        putPicture(CaptureFolder::pictureName(i));
    putFile("5.bmp", "BMnot really a bitmap");
    putFile("notes.txt", "text");
    QStringList told;
    const auto entries = Thumbnails::list(Thumbnails::SheetCanvas,
                                          [&](int percent, const QString &name) { told << QStringLiteral("%1 %2").arg(percent).arg(name); });
    QStringList names;
    for (const auto &e : entries)
        names << e.name;
    EXPECT_EQ(names, (QStringList{"1.bmp", "10.bmp", "11.bmp", "12.bmp", "2.bmp", "3.bmp", "4.bmp", "6.bmp", "7.bmp",
                                  "8.bmp", "9.bmp"}));
    // The damaged picture is counted in the progress all the same; the text file is not listed.
    EXPECT_EQ(told.size(), 12);
    EXPECT_EQ(told.last(), QStringLiteral("100 9.bmp"));
    const Thumbnails::Thumbnail first = Thumbnails::make(entries.first().name, Thumbnails::SheetCanvas, Qt::lightGray, Qt::black);
    EXPECT_EQ(first.image.size(), QSize(500, 200));
    EXPECT_EQ(first.framed, entries.first().framed);
    // The 20 x 10 picture at (240, 95) with its frame around it.
    EXPECT_EQ(first.framed, QRect(239, 94, 22, 12));
    // A file gone since the listing gives no picture.
    EXPECT_TRUE(Thumbnails::make("5.bmp", Thumbnails::SheetCanvas, Qt::lightGray, Qt::black).image.isNull());
}

TEST(ButtonsNearViewTest, TheRowsInViewAndAScreenfulEitherSideHoldPictures)
{
    // (columns, button height, count, scroll, view height) -> [first, last)
    const struct { int columns, height, count, scroll, view, first, last; } cases[] = {
        {1, 112, 300, 0, 412, 0, 8},         // rows 0-3 in view, 4-7 below
        {1, 112, 300, 1120, 412, 6, 18},     // row 10 at the top: 412 pixels up and down
        {1, 112, 300, 33188, 412, 292, 300}, // the end of the strip
        {2, 208, 301, 0, 400, 0, 8},         // two columns of cards
        {2, 208, 301, 2080, 400, 16, 28},
        {1, 112, 3, 0, 412, 0, 3},           // fewer than a screenful
        {1, 112, 0, 0, 412, 0, 0},
    };
    for (const auto &c : cases) {
        const ButtonRange r = buttonsNearView(c.columns, c.height, c.count, c.scroll, c.view);
        EXPECT_EQ(r.first, c.first) << c.scroll;
        EXPECT_EQ(r.last, c.last) << c.scroll;
    }
}

TEST_F(ThumbnailsTest, DeletingTouchesOnlyBitmapsOfTheCaptureFolder)
{
    putPicture("1.bmp");
    putPicture("2.BMP");
    putFile("keep.txt", "x");
    putFile("keep.jpg", "x");
    ASSERT_TRUE(CaptureFolder::deletePictures());
    EXPECT_EQ(captures(), (QStringList{"keep.jpg", "keep.txt"}));
    // A removal of nothing, or of a name that reaches outside the folder, deletes nothing.
    EXPECT_FALSE(CaptureFolder::deleteFile(QString()));
    EXPECT_FALSE(CaptureFolder::deleteFile("../settings.db"));
    EXPECT_TRUE(CaptureFolder::deleteFile("keep.txt"));
    EXPECT_EQ(captures(), (QStringList{"keep.jpg"}));
}

} // namespace
