#pragma once
// Window geometry is designed in twips: 15 twips to a pixel.

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QStringList>

namespace brivola {

constexpr int px(int twips) { return twips / 15; }
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
// The windows were designed with Windows fonts; metric-compatible free fonts stand in for them
// so that captions fit the places they were designed for.
inline void installFontSubstitutes()
{
    static const bool done = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                               QStringLiteral("Nimbus Sans L")};
        QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
        QFont::insertSubstitutions(QStringLiteral("Arial Black"), sans);
        return true;
    }();
    (void)done;
}

// The desktop's normal font size, in points: the least a caption that no design size binds gets.
inline double desktopPoints()
{
    const double points = QGuiApplication::font().pointSizeF();
    return points > 0 ? points : 9.0;
}

// A font by family and size; a family this system lacks falls back to a sans-serif one.
inline QFont designFont(const char *family, double points, bool bold = false, bool underline = false)
{
    installFontSubstitutes();
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace brivola
