/*
 * Works in horizontal spans: each seed taken from a stack is widened to a run, painted, and used
 * to look for new seeds in the rows above and below. One test decides membership for both kinds of
 * fill. Painting a pixel makes it fail that test, which is what ends the loop.
 */
#include "strokes/areafill.h"

#include <QList>

namespace brivola {

int AreaFill(QImage &image, QPoint seed, QRgb fill, std::optional<QRgb> border)
{
    if (image.isNull() || !image.rect().contains(seed))
        return 0;
    // The pixel access below needs 32 bits per pixel.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const QRgb seedColour = image.pixel(seed) | 0xFF000000u;
    const QRgb solidFill = fill | 0xFF000000u;
    auto at = [&](int x, int y) -> QRgb & { return reinterpret_cast<QRgb *>(image.scanLine(y))[x]; };
    // Surface fill: pixels of the seed's colour; border fill: pixels that are neither border nor
    // already filled.
    auto inside = [&](int x, int y) {
        const QRgb c = at(x, y) | 0xFF000000u;
        if (border)
            return c != (*border | 0xFF000000u) && c != solidFill;
        return c == seedColour;
    };
    // Painted pixels would still match the seed colour here, so the loop would never end.
    if (!border && seedColour == solidFill)
        return 0;
    if (!inside(seed.x(), seed.y()))
        return 0;
    int changed = 0;
    QList<QPoint> stack{seed};
    while (!stack.isEmpty()) {
        const QPoint p = stack.takeLast();
        int y = p.y();
        // An earlier span may have painted this seed since it was pushed.
        if (!inside(p.x(), y))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && inside(left - 1, y))
            --left;
        while (right < w - 1 && inside(right + 1, y))
            ++right;
        for (int x = left; x <= right; ++x) {
            at(x, y) = solidFill;
            ++changed;
        }
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool run = false;
            for (int x = left; x <= right; ++x) {
                const bool in = inside(x, ny);
                // One seed per run is enough: with x = 3, 4 and 6 inside, only 3 and 6 are pushed.
                if (in && !run)
                    stack.append(QPoint(x, ny));
                run = in;
            }
        }
    }
    return changed;
}

} // namespace brivola
