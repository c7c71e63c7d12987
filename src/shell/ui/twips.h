#pragma once
// Window geometry is designed in twips: 15 twips to a pixel.

#include <QFont>
#include <QRect>

namespace brivola {

constexpr int px(int twips) { return twips / 15; }
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
// A font by family and size; a family this system lacks falls back to a sans-serif one.
inline QFont designFont(const char *family, double points, bool bold = false, bool underline = false)
{
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace brivola
