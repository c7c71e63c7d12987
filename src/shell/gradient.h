#pragma once
// Gradient: a two-colour linear gradient at any angle over a whole image, drawn as a sweep
// of parallel one-pixel lines whose colours run from Color1 to Color2. The main window keeps one
// and paints its pile bars with it.

#include "common/colorref.h"

#include <QImage>
#include <QList>
#include <QPoint>

namespace brivola {

class Gradient {
public:
    // Paints the gradient over the whole image. False (nothing painted) when the image is one
    // pixel wide or high, or smaller.
    bool Draw(QImage &image) const;
    // Fills `colors` with a ramp of n colours from c1 to c2 (n = steps, at least 2); returns n.
    static int BlendColors(ColorRef c1, ColorRef c2, int steps, QList<ColorRef> &colors);

    ColorRef Color1() const { return m_color1; }
    ColorRef Color2() const { return m_color2; }
    float Angle() const { return m_angle; }
    // A negative value whose low 31 bits are 0..24 names a system colour and is resolved at once.
    void setColor1(ColorRef c) { m_color1 = resolve(c); }
    void setColor2(ColorRef c) { m_color2 = resolve(c); }
    void setAngle(float angle) { m_angle = angle; }

    // The end points of the sweep's lines for a W x H area (pairs; an odd last point belongs to
    // no line).
    QList<QPoint> linePoints(int width, int height) const;
    // The system colour of an index 0..24 (the classic desktop scheme).
    static ColorRef systemColor(int index);

private:
    static ColorRef resolve(ColorRef c);
    ColorRef m_color1 = 0x00FFFFD0;
    ColorRef m_color2 = 0x00400000;
    float m_angle = 315.0f;
};

} // namespace brivola
