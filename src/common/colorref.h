#pragma once
// Colours as the program stores them: 32-bit values laid out 0x00BBGGRR, with -1 meaning
// "no colour" (a pixel that could not be read).

#include <QColor>
#include <QRgb>
#include <QtGlobal>

namespace brivola {

using ColorRef = qint32;

inline constexpr ColorRef colorRef(int r, int g, int b) { return ColorRef(r | (g << 8) | (b << 16)); }
inline ColorRef colorRefFromRgb(QRgb rgb) { return colorRef(qRed(rgb), qGreen(rgb), qBlue(rgb)); }
inline QRgb rgbFromColorRef(ColorRef c)
{
    if (c == -1)
        return qRgb(0, 0, 0);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline QColor qColorFromColorRef(ColorRef c) { return QColor(rgbFromColorRef(c)); }

} // namespace brivola
