#pragma once
// Window geometry is designed in twips: 15 twips to a pixel.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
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

// The family a design family is drawn with: itself where this system has it, else the first of
// its stand-ins that it has (else itself, left to the font matching). Naming the stand-in at
// once spares the matching a search for the missing family and the list of fallbacks it makes.
inline QString installedFamily(const QString &family)
{
    static QHash<QString, QString> chosen;
    if (const auto it = chosen.constFind(family); it != chosen.cend())
        return *it;
    const QStringList installed = QFontDatabase::families();
    // The system's own spelling of a family it has, or an empty string.
    auto spelling = [&installed](const QString &name) {
        for (const QString &f : installed)
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return QString();
    };
    QString name = spelling(family);
    if (name.isEmpty()) {
        // The substitution table keeps its names in lower case.
        for (const QString &standIn : QFont::substitutes(family)) {
            name = spelling(standIn);
            if (!name.isEmpty())
                break;
        }
    }
    if (name.isEmpty())
        name = family;
    chosen.insert(family, name);
    return name;
}

// A font by family and size; a family this system lacks is drawn with its stand-in, or falls
// back to a sans-serif one.
inline QFont designFont(const char *family, double points, bool bold = false, bool underline = false)
{
    installFontSubstitutes();
    QFont f(installedFamily(QString::fromLatin1(family)));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace brivola
