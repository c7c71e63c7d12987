// The stroke-animation text and the page that wraps it: writing, reading back, and rejecting
// what is not an animation.

#include "strokes/strokedata.h"

#include "testenv.h"

using namespace brivola;

namespace {

const QString kExample = QStringLiteral("#1PR:40,60;120,58;200,60;#3PO:120,20;120,250;");

TEST(StrokeData, ReadsAndWritesTheRecorderForm)
{
    const auto data = StrokeData::parse(kExample);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->strokes.size(), 2);
    const Stroke &first = data->strokes.at(0);
    EXPECT_EQ(first.direction, StrokeDirection::Right);
    EXPECT_EQ(first.flow, u'P');
    EXPECT_EQ(first.radical, u'R');
    EXPECT_EQ(first.points, (QList<QPoint>{{40, 60}, {120, 58}, {200, 60}}));
    EXPECT_EQ(data->strokes.at(1).radical, u'O');
    EXPECT_EQ(data->pointCount(), 5);
    EXPECT_EQ(data->toText(), kExample);
}

TEST(StrokeData, StrokeWithoutPointsAndEmptyText)
{
    const auto header = StrokeData::parse(u"#3PO:");
    ASSERT_TRUE(header);
    ASSERT_EQ(header->strokes.size(), 1);
    EXPECT_TRUE(header->strokes.first().points.isEmpty());
    EXPECT_EQ(header->toText(), QStringLiteral("#3PO:"));

    const auto empty = StrokeData::parse(u"");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(StrokeData, RejectsMalformedText)
{
    for (const char *bad : {"1PR:1,2;", "#1PR1,2;", "#1PR:1,2", "#1PR:1;2;", "#1PR:-1,2;", "#1PR:a,2;", "#1PR:1,2;x",
                            "#xPR:1,2;", "#1P", "#1PR:123456,2;", "#1PR:1,2;;", "<script>"})
        EXPECT_FALSE(StrokeData::parse(QString::fromLatin1(bad))) << bad;
}

TEST(StrokeData, ClickRoundingIsHalfToEven)
{
    struct Case { double pixel; int stored; };
    for (const Case c : {Case{4, 2}, {12, 8}, {20, 12}, {0, 0}, {1.6, 1}, {465, 291}, {7.2, 4}, {4.8, 3}})
        EXPECT_EQ(StrokeData::storedCoordinate(c.pixel), c.stored) << c.pixel;
}

TEST(AnimationPage, BuildsTheOneLinePageByteForByte)
{
    EXPECT_EQ(AnimationPage::build(QStringLiteral("#3PO:")),
              QStringLiteral("<applet CODEBASE = '.' CODE= 'Tolvane.Tolvex.class' NAME= 'Tolvane' WIDTH=320 HEIGHT=355 "
                             "HSPACE=0 VSPACE=0 ALIGN=middle><param NAME ='StrokeData' VALUE ='#3PO:'</applet>"));
    EXPECT_EQ(AnimationPage::build(QString()), AnimationPage::head() + AnimationPage::tail());
    EXPECT_LT(AnimationPage::build(QString()).size(), 245); // head and tail alone count as no animation
}

TEST(AnimationPage, ReadsTheStrokesBackOutOfAStoredPage)
{
    const QString page = AnimationPage::build(kExample);
    EXPECT_EQ(AnimationPage::strokeDataText(page), kExample);
    EXPECT_EQ(AnimationPage::strokeDataText(page + QStringLiteral("\r\n")), kExample);
    const auto data = AnimationPage::read(page);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->toText(), kExample);
    // Head and tail alone: an animation without strokes.
    const auto none = AnimationPage::read(AnimationPage::build(QString()));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST(AnimationPage, NothingToPlayForBadPages)
{
    for (const QString &bad : {QString(), QStringLiteral("   "), kExample, QStringLiteral("<applet></applet>"),
                               AnimationPage::build(QStringLiteral("#1PR:1,2;<script>alert(1)</script>")),
                               QStringLiteral("<applet><param NAME ='StrokeData' VALUE ='#1PR:1,2;</applet>"),
                               QStringLiteral("<b>not a page</b>")})
        EXPECT_FALSE(AnimationPage::read(bad)) << bad.toStdString();
}

} // namespace
