#include "common/buttonshading.h"

#include <gtest/gtest.h>

using namespace brivola;
using namespace brivola::ButtonShading;

TEST(ButtonShading, ColourModelValues)
{
    for (int v : {0, 1, 77, 128, 254, 255}) {
        const HlsColor hls = RgbToHls(colorRef(v, v, v));
        EXPECT_EQ(hls.Hue, 160) << v;
        EXPECT_EQ(hls.Saturation, 0) << v;
    }
    EXPECT_EQ(RgbToHls(0x00FFFFFF).Luminance, 240);
    EXPECT_EQ(RgbToHls(0x00000000).Luminance, 0);
    EXPECT_EQ(RgbToHls(-1), RgbToHls(0));
    EXPECT_EQ(RgbToHls(0x000000FF), (HlsColor{0, 240, 120}));
    EXPECT_EQ(RgbToHls(0x0000FF00).Hue, 80);
    EXPECT_EQ(RgbToHls(0x00FF0000).Hue, 160);
    // A grey from a record without saturation: L * 255 / 240, rounded, halves to even.
    EXPECT_EQ(HlsToRgb(HlsColor{160, 0, 120}), colorRef(128, 128, 128));
    EXPECT_EQ(HlsToRgb(HlsColor{0, 0, 60}), colorRef(64, 64, 64));
    EXPECT_EQ(HlsToRgb(HlsColor{0, 0, 240}), 0x00FFFFFF);
    EXPECT_EQ(HlsToRgb(HlsColor{80, 240, 120}) & 0x00FF00, 0x00FF00);
}

TEST(ButtonShading, LightenDarkenAndMix)
{
    // 0.75 adds 180 to the luminance, capped at 240.
    EXPECT_EQ(RgbToHls(LightenColor(colorRef(64, 64, 64), 0.75f)).Luminance, 240);
    // Grey 32 has luminance 31; plus 180 gives 211, a grey of 211 * 255 / 240.
    EXPECT_EQ(LightenColor(colorRef(32, 32, 32), 0.75f), colorRef(224, 224, 224));
    // Grey 200 has luminance 189; less 180 gives 9.
    EXPECT_EQ(DarkenColor(colorRef(200, 200, 200), 0.75f), colorRef(10, 10, 10));
    EXPECT_EQ(RgbToHls(DarkenColor(colorRef(64, 64, 64), 0.75f)).Luminance, 0);
    for (float a : {0.0f, -0.5f}) {
        EXPECT_EQ(LightenColor(-1, a), -1);
        EXPECT_EQ(LightenColor(0x00123456, a), 0x00123456);
        EXPECT_EQ(DarkenColor(0x00123456, a), 0x00123456);
    }
    EXPECT_EQ(MixColor(0x00112233, 0x00445566, 1.0f), 0x00445566);
    EXPECT_EQ(MixColor(0x00112233, 0x00445566, 0.0f), 0x00112233);
    EXPECT_EQ(MixColor(0x00112233, 0x00445566, 2.0f), 0x00445566);
    EXPECT_EQ(MixColor(colorRef(0, 0, 0), colorRef(255, 1, 3), 0.5f), colorRef(128, 0, 2));
    EXPECT_EQ(MixColor(-1, colorRef(100, 100, 100), 0.5f), colorRef(50, 50, 50));
}

namespace {
// A button of 41 x 31 inner pixels at (5, 7) on a uniform window.
struct Fixture {
    ColorRef face = colorRef(200, 180, 40);
    ColorRef window = colorRef(20, 60, 140);
    QImage picture{41, 31, QImage::Format_RGB32};
    QImage container{80, 60, QImage::Format_RGB32};
    ShadingSource src;
    Fixture()
    {
        picture.fill(rgbFromColorRef(face));
        container.fill(rgbFromColorRef(window));
        src.picture = &picture;
        src.container = &container;
        src.position = QPoint(5, 7);
        src.innerWidth = 41;
        src.innerHeight = 31;
        src.backColor = 0x0000FFFF;
    }
    ColorRef bevel(bool lighten, float f, float level = 0.75f) const
    {
        const ColorRef shaded = lighten ? LightenColor(face, f * level) : DarkenColor(face, f * level);
        return MixColor(shaded, window, f);
    }
};
ColorRef at(const QImage &img, int x, int y) { return colorRefFromRgb(img.pixel(x, y)); }
} // namespace

TEST(ButtonShading, RectangularBevelWeights)
{
    const int E = 7;
    for (bool released : {true, false}) {
        Fixture fx;
        QImage img;
        BuildRectImage(img, released, fx.src, 0.75f, E, false);
        ASSERT_EQ(img.size(), QSize(40, 30));
        const int W = 40, H = 30;
        // First column and row take the window's own pixel.
        EXPECT_EQ(at(img, 0, 15), fx.window);
        EXPECT_EQ(at(img, 20, 0), fx.window);
        // The mitre pixel (i, i) holds the top band's value (written after the left band).
        EXPECT_EQ(at(img, 3, 3), fx.bevel(released, float(1 - 3.0 / E)));
        // Inner lines are shaded without mixing.
        EXPECT_EQ(at(img, E, 15), released ? LightenColor(fx.face, 0.75f) : DarkenColor(fx.face, 0.75f));
        EXPECT_EQ(at(img, W - E, 15), released ? DarkenColor(fx.face, 0.75f) : LightenColor(fx.face, 0.75f));
        // Last column and row: weight (E-1)/E released, (E-2)/E pressed.
        const float f = released ? float(E - 1) / E : float(E - 2) / E;
        EXPECT_EQ(at(img, W - 1, 15), fx.bevel(!released, f)) << released;
        EXPECT_EQ(at(img, 20, H - 1), fx.bevel(!released, f)) << released;
        // The face is the back colour (clear off).
        EXPECT_EQ(at(img, 20, 15), 0x0000FFFF);
    }
}

TEST(ButtonShading, ClearShowsTheWindowShiftedAndRoundCorners)
{
    Fixture fx;
    // A marked window pixel appears one pixel up-left in the released face, down-right when pressed.
    fx.container.setPixel(5 + 20, 7 + 15, qRgb(255, 0, 255));
    QImage up, down;
    BuildRoundImage(up, true, fx.src, 0.75f, 5, 5, true);
    Fixture fx2;
    fx2.container.setPixel(5 + 20, 7 + 15, qRgb(255, 0, 255));
    BuildRoundImage(down, false, fx2.src, 0.75f, 5, 5, true);
    EXPECT_EQ(up.pixel(19, 14), qRgb(255, 0, 255));
    EXPECT_EQ(down.pixel(21, 16), qRgb(255, 0, 255));
    // With clear on the picture surface itself now shows the window behind the button.
    EXPECT_EQ(fx.picture.pixel(19, 14), qRgb(255, 0, 255));
    // The outermost arc of a corner takes the window's pixel; the corner beyond stays the face.
    EXPECT_EQ(at(up, 0, 15), fx.window);
    EXPECT_EQ(at(up, 39, 15), colorRefFromRgb(up.pixel(39, 15)));
}

TEST(ButtonShading, UnreadableWindowPixelsMixInAsBlack)
{
    Fixture fx;
    fx.src.position = QPoint(60, 40); // the button reaches beyond the window's surface
    QImage img;
    BuildRectImage(img, true, fx.src, 0.75f, 7, false);
    EXPECT_EQ(at(img, 35, 0), colorRef(0, 0, 0));
}

// With clear on, the face starts as the window behind the button moved by one pixel (up-left
// released, down-right pressed); what lies beyond the window reads black. The picture surface
// gets the same pixels.
TEST(ButtonShading, ClearCopiesTheWindowPixelByPixel)
{
    for (const QPoint position : {QPoint(5, 7), QPoint(1, 1), QPoint(-10, -3), QPoint(30, 25)}) {
        for (bool released : {true, false}) {
            Fixture fx;
            for (int y = 0; y < fx.container.height(); ++y)
                for (int x = 0; x < fx.container.width(); ++x)
                    fx.container.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
            fx.src.position = position;
            QImage face;
            BuildRectImage(face, released, fx.src, 0.75f, 7, true);
            const int s = released ? 1 : -1;
            for (int y = 8; y < 22; ++y)
                for (int x = 8; x < 32; ++x) {
                    const QPoint from = position + QPoint(s + x, s + y);
                    const QRgb expected = fx.container.rect().contains(from) ? fx.container.pixel(from) : qRgb(0, 0, 0);
                    ASSERT_EQ(face.pixel(x, y), expected) << position.x() << "," << position.y() << " " << released;
                    ASSERT_EQ(fx.picture.pixel(x, y), expected);
                }
        }
    }
}
