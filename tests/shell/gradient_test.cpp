/*
 * Checks the building of a colour ramp, the setters for colours and angle, and the painting of a
 * gradient into an image. Where coverage matters, the image is first filled with green and the
 * ramp runs from black to red, so a missed pixel gives itself away. The last test paints the lines
 * of linePoints() with the colours of BlendColors() one by one and demands the same image from
 * Draw(), which ties the three methods together.
 */
#include "shell/gradient.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brivola;

TEST(Gradient, BlendColorsRamp)
{
    QList<ColorRef> ramp;
    // Fewer than two steps are raised to two, so both end colours are present. The same list
    // serves every call, which also shows that BlendColors() replaces the contents instead of
    // adding to them.
    for (int steps : {-3, 0, 1, 2}) {
        EXPECT_EQ(Gradient::BlendColors(0x00123456, 0x00654321, steps, ramp), 2) << steps;
        EXPECT_EQ(ramp, (QList<ColorRef>{0x00123456, 0x00654321})) << steps;
    }
    ASSERT_EQ(Gradient::BlendColors(0, 0x000000FF, 10, ramp), 10);
    QList<int> reds;
    for (ColorRef c : ramp)
        reds << (c & 0xFF);
    // The step is 255/10 = 25.5, not 255/9, and halves round to the even number: 25.5 gives 26,
    // 76.5 gives 76. The last entry is set to the end colour; by the step alone it would be about
    // 230.
    EXPECT_EQ(reds, (QList<int>{0, 26, 51, 76, 102, 128, 153, 178, 204, 255}));
    // Green and blue channels stay in their bytes.
    ASSERT_EQ(Gradient::BlendColors(0x00FF0000, 0x0000FF00, 4, ramp), 4);
    // One step of four from blue to green: blue falls from 255 to 191.25, which is 0xBF, and green
    // rises to 63.75, which rounds to 0x40.
    EXPECT_EQ(ramp[1], 0x00BF4000);
}

TEST(Gradient, DefaultsAndSystemColours)
{
    Gradient g;
    EXPECT_FLOAT_EQ(g.Angle(), 315.0f);
    EXPECT_EQ(g.Color1(), 0x00FFFFD0);
    EXPECT_EQ(g.Color2(), 0x00400000);
    g.setAngle(315);
    EXPECT_FLOAT_EQ(g.Angle(), 315.0f);
    // The high bit marks a system colour, with its index in the low part. Index 5 is resolved to a
    // real colour, while 0x30 further down is left as it was given.
    g.setColor1(ColorRef(0x80000005));
    EXPECT_EQ(g.Color1(), Gradient::systemColor(5));
    g.setColor2(ColorRef(0x80000030));
    EXPECT_EQ(g.Color2(), ColorRef(0x80000030));
}

TEST(Gradient, TooSmallImagesAreLeftAlone)
{
    Gradient g;
    // A single pixel in either direction is enough for a refusal, and the image must keep its
    // contents then.
    for (QSize s : {QSize(1, 40), QSize(40, 1), QSize(1, 1)}) {
        QImage img(s, QImage::Format_RGB32);
        img.fill(Qt::green);
        EXPECT_FALSE(g.Draw(img));
        EXPECT_EQ(img.pixel(0, 0), QColor(Qt::green).rgb());
    }
}

TEST(Gradient, PaintsEveryPixelAtEveryAngle)
{
    Gradient g;
    g.setColor1(0x00000000);
    g.setColor2(0x000000FF); // ramps only in red: green never appears
    for (QSize s : {QSize(2, 2), QSize(37, 11), QSize(11, 37), QSize(250, 57)}) {
        for (int angle = 0; angle <= 360; angle += 15) {
            g.setAngle(float(angle));
            QImage img(s, QImage::Format_RGB32);
            img.fill(Qt::green);
            ASSERT_TRUE(g.Draw(img));
            int unpainted = 0;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    if (qGreen(img.pixel(x, y)) != 0) {
                        ++unpainted;
                        ADD_FAILURE() << "pixel " << x << "," << y;
                    }
            EXPECT_EQ(unpainted, 0) << s.width() << "x" << s.height() << " at " << angle;
        }
    }
}

TEST(Gradient, DirectionFollowsTheAngle)
{
    Gradient g;
    g.setColor1(0x00000000);
    g.setColor2(0x000000FF);
    const QSize s(101, 41);
    // The red value tells how far along the ramp a pixel lies: near 0 at Color1, near 255 at
    // Color2. The image is 101 by 41, so x = 100 and y = 40 are its last column and row.
    auto redAt = [&](float angle, int x, int y) {
        g.setAngle(angle);
        QImage img(s, QImage::Format_RGB32);
        g.Draw(img);
        return qRed(img.pixel(x, y));
    };
    // 0: Color1 left; 180: Color1 right; 270: Color1 top; 90: Color1 bottom.
    EXPECT_LT(redAt(0, 0, 20), 20);
    EXPECT_GT(redAt(0, 100, 20), 200);
    EXPECT_LT(redAt(180, 100, 20), 20);
    EXPECT_GT(redAt(180, 0, 20), 200);
    EXPECT_LT(redAt(270, 50, 0), redAt(270, 50, 40));
    EXPECT_GT(redAt(90, 50, 0), redAt(90, 50, 40));
    EXPECT_LT(redAt(315, 0, 0), redAt(315, 100, 40));
}

TEST(Gradient, SweepMatchesItsLinesDrawnOneByOne)
{
    // Every line of linePoints() walked pixel by pixel over the whole of its length, in ramp order.
    auto reference = [](const Gradient &g, QImage &img) {
        const int W = img.width(), H = img.height();
        const QList<QPoint> pts = g.linePoints(W, H);
        // The points come in pairs: line k runs from pts[2k] to pts[2k + 1]. N points thus need
        // about N/2 colours.
        const int N = int(pts.size());
        QList<ColorRef> ramp;
        Gradient::BlendColors(g.Color1(), g.Color2(), int(std::nearbyint(N / 2.0)), ramp);
        for (int k = 0; 2 * k <= N - 2; ++k) {
            // A line beyond the end of the ramp takes the last colour. Lines are painted in ramp
            // order, and where two of them share a pixel the later one wins, so the order matters
            // for the result.
            const QRgb colour = rgbFromColorRef(k < ramp.size() ? ramp[k] : ramp.last());
            QPoint a = pts[2 * k];
            const QPoint b = pts[2 * k + 1];
            // This is Bresenham's line walk with dy kept negative, so that err = dx + dy serves
            // all eight directions.
            const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
            const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
            int err = dx + dy;
            // The end point b is left unpainted, and a line whose two points are equal paints
            // nothing.
            while (a != b) {
                // Points outside the image are skipped but still walked, because clipping the line
                // first could shift its later pixels.
                if (a.x() >= 0 && a.y() >= 0 && a.x() < W && a.y() < H)
                    img.setPixel(a, colour);
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    a.rx() += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    a.ry() += sy;
                }
            }
        }
    };
    Gradient g;
    g.setColor1(0x00102030);
    g.setColor2(0x00F0E0D0);
    for (QSize s : {QSize(2, 3), QSize(37, 11), QSize(11, 37), QSize(250, 57), QSize(64, 64)}) {
        for (float angle : {0.f, 10.f, 30.f, 45.f, 60.f, 89.f, 90.f, 135.f, 170.f, 200.f, 255.f, 270.f, 300.f, 315.f, 359.f}) {
            g.setAngle(angle);
            QImage fast(s, QImage::Format_RGB32), slow(s, QImage::Format_RGB32);
            // A new QImage holds undefined pixels. Both start with the same green, so a pixel left
            // out by only one of the two painters shows as a difference.
            fast.fill(Qt::green);
            slow.fill(Qt::green);
            ASSERT_TRUE(g.Draw(fast));
            reference(g, slow);
            EXPECT_EQ(fast, slow) << s.width() << "x" << s.height() << " at " << angle;
        }
    }
}
