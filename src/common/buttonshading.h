#pragma once
// Pixel work behind the picture buttons: the hue/luminance/saturation colour model on a 0..240
// scale, lightening and darkening, mixing, and the raised (released) and sunk (pressed) bevel
// images for rectangular and round-cornered buttons. Pure arithmetic on QImage buffers.

#include "common/colorref.h"

#include <QImage>
#include <QPoint>

namespace brivola {

struct HlsColor {
    qint16 Hue = 0;
    qint16 Saturation = 0;
    qint16 Luminance = 0;
    bool operator==(const HlsColor &) const = default;
};

// What one bevel build works on.
struct ShadingSource {
    // The button's own surface (P); with the clear option the build copies the container's
    // pixels into it first.
    QImage *picture = nullptr;
    // The window surface that holds the button (C); pixels outside it read as -1.
    const QImage *container = nullptr;
    // The button's top-left corner within the container.
    QPoint position;
    // Inner size of the button in pixels; the images are one pixel smaller.
    int innerWidth = 0;
    int innerHeight = 0;
    ColorRef backColor = 0x0000FFFF;
};

namespace ButtonShading {
int RedOf(ColorRef c);
int GreenOf(ColorRef c);
int BlueOf(ColorRef c);
HlsColor RgbToHls(ColorRef c);
ColorRef HlsToRgb(const HlsColor &hls);
double HueToChannel(double m1, double m2, double hue);
ColorRef LightenColor(ColorRef c, float amount);
ColorRef DarkenColor(ColorRef c, float amount);
ColorRef MixColor(ColorRef c1, ColorRef c2, float t);

// Builds the released (raised) or pressed (sunk) image into `target`, which is made
// (innerWidth - 1) x (innerHeight - 1) pixels.
void BuildRectImage(QImage &target, bool released, const ShadingSource &src, float level, int edge, bool clear);
void BuildRoundImage(QImage &target, bool released, const ShadingSource &src, float level, int edge, int radius,
                     bool clear);
} // namespace ButtonShading

} // namespace brivola
