// The tracing pad: the flood fill, a traced stroke drawn as a filled outline, the list cursor and
// the growing preview pages.

#include "strokes/areafill.h"
#include "strokes/stroketracing.h"
#include "strokes_fixture.h"

#include <QPainter>

using namespace brivola;

namespace {

TEST(AreaFill, SurfaceAndBorderFillStayInsideTheImage)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawRect(5, 5, 10, 10); // a closed square, 9 by 9 pixels inside
    }
    QImage surface = image;
    EXPECT_EQ(AreaFill(surface, {10, 10}, qRgb(0, 0, 255)), 81);
    EXPECT_EQ(surface.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(0, 0), qRgb(255, 255, 255));

    QImage border = image;
    EXPECT_EQ(AreaFill(border, {0, 0}, qRgb(255, 255, 0), qRgb(0, 0, 0)), 400 - 81 - 40);
    EXPECT_EQ(border.pixel(19, 19), qRgb(255, 255, 0));
    EXPECT_EQ(border.pixel(10, 10), qRgb(255, 255, 255));

    // Seeds outside the image, or on the border colour, fill nothing.
    EXPECT_EQ(AreaFill(border, {-1, 3}, qRgb(1, 2, 3)), 0);
    EXPECT_EQ(AreaFill(border, {3, 20}, qRgb(1, 2, 3)), 0);
    EXPECT_EQ(AreaFill(border, {5, 5}, qRgb(1, 2, 3), qRgb(0, 0, 0)), 0);
}

TEST(StrokeTracing, ATracedStrokeIsABlueShapeWithABlackOutline)
{
    QImage pad(233, 233, QImage::Format_RGB32);
    pad.fill(Qt::white);
    Stroke stroke;
    stroke.points = {{40, 150}, {250, 150}};
    StrokeTracing::drawTracedStroke(pad, stroke);
    EXPECT_EQ(pad.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(pad.pixel(100, 115), qRgb(0, 0, 255)); // on the stroke's middle line (150 / 1.3)
    int black = 0, yellow = 0;
    for (int y = 0; y < pad.height(); ++y)
        for (int x = 0; x < pad.width(); ++x) {
            black += pad.pixel(x, y) == qRgb(0, 0, 0);
            yellow += pad.pixel(x, y) == qRgb(255, 255, 0);
        }
    EXPECT_GT(black, 100);
    EXPECT_EQ(yellow, 0);
    // A second stroke keeps the first.
    stroke.points = {{145, 30}, {145, 270}};
    StrokeTracing::drawTracedStroke(pad, stroke);
    EXPECT_EQ(pad.pixel(60, 115), qRgb(0, 0, 255));
    EXPECT_EQ(pad.pixel(111, 40), qRgb(0, 0, 255));
    // Points outside the pad are clipped, never written past it.
    stroke.points = {{-400, -400}, {2000, 2000}};
    StrokeTracing::drawTracedStroke(pad, stroke);
    EXPECT_EQ(pad.size(), QSize(233, 233));
}

class StrokeTracingTest : public test::StrokesFixture {};

TEST_F(StrokeTracingTest, TheListCursorStaysOnTheListAndStrokesComeOneByOne)
{
    addCharacter(u'十', page(QStringLiteral("#1PO:31,130;264,120;#3PO:129,25;144,264;")));
    addWord(QStringLiteral("21313:20013:"), QString::fromUtf8("十中"), QString(), QString());
    addWord(QStringLiteral("20013:"), QString::fromUtf8("中"), QString(), QString());
    StrokeTracing tracing;
    tracing.setRows(StrokeTracing::readRows(words, QStringLiteral("List1")));
    ASSERT_EQ(tracing.currentRow(), std::optional<char16_t>(u'十'));
    ASSERT_TRUE(tracing.load(characters, u'十'));
    EXPECT_EQ(tracing.index(), 1);
    EXPECT_EQ(tracing.currentStroke()->direction, StrokeDirection::Right);
    ASSERT_TRUE(tracing.nextStroke());
    EXPECT_EQ(tracing.currentStroke()->direction, StrokeDirection::Down);
    EXPECT_FALSE(tracing.nextStroke()); // after the last stroke nothing more is drawn
    EXPECT_FALSE(tracing.nextStroke());
    EXPECT_EQ(tracing.index(), 3);

    EXPECT_TRUE(tracing.nextRow());
    EXPECT_EQ(tracing.currentRow(), std::optional<char16_t>(u'中'));
    EXPECT_FALSE(tracing.nextRow()); // the last row stays current
    EXPECT_EQ(tracing.currentRow(), std::optional<char16_t>(u'中'));
    EXPECT_FALSE(tracing.load(characters, u'中')); // no animation: nothing to trace
    EXPECT_FALSE(tracing.currentStroke());

    StrokeTracing empty;
    EXPECT_FALSE(empty.currentRow());
    EXPECT_FALSE(empty.nextRow());
}

TEST(StrokeTracingPages, AGrowingPreviewShowsTheFirstStrokes)
{
    const auto data = StrokeData::parse(u"#1PO:1,1;#3PO:2,2;#4PO:3,3;");
    ASSERT_TRUE(data);
    EXPECT_EQ(StrokeTracing::growingPage(data->strokes, 2), AnimationPage::build(QStringLiteral("#1PO:1,1;#3PO:2,2;")));
    EXPECT_EQ(StrokeTracing::growingPage(data->strokes, 9), AnimationPage::build(data->toText()));
}

} // namespace
