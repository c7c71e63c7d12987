/*
 * Paints the game's pictures in code with QPainter, so no image files are read. Artwork::create()
 * calls one helper per picture and stores the results in two lists, `main` by named index and
 * `penguin` by consecutive runs of animation frames. The helpers share no state, and the random
 * scenery uses fixed seeds so it looks the same on every run. The logo needs fonts, so a
 * QGuiApplication must exist before create() is called.
 */
#include "artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace skarvel {

namespace {

QImage blank(int w, int h)
{
    // A new QImage has undefined pixels, so it is cleared before anything is drawn with partial
    // cover.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// One 14 x 24 tile of an ice block: part 0 left cap, 1 middle, 2 right cap.
QImage iceTile(int part)
{
    QImage image = blank(14, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0.0, QColor(250, 254, 255));
    g.setColorAt(0.45, QColor(214, 238, 250));
    g.setColorAt(1.0, QColor(160, 205, 232));
    QPainterPath path;
    if (part == 1) {
        path.addRect(0, 0, 14, 24);
    } else {
        // The rounded box is 27 wide, about two tiles, and is then clipped to 14. The left cap
        // spans 0.5 to 27.5 and the right one -13.5 to 13.5, so just the outer corners fall inside
        // the tile and the inner side is cut straight.
        const QRectF r = part == 0 ? QRectF(0.5, 0.5, 27, 23) : QRectF(-13.5, 0.5, 27, 23);
        path.addRoundedRect(r, 6, 6);
        QPainterPath clip;
        clip.addRect(0, 0, 14, 24);
        path = path.intersected(clip);
    }
    p.fillPath(path, g);
    QPen edge(QColor(95, 150, 190));
    edge.setWidthF(1.0);
    p.setPen(edge);
    if (part == 1) {
        p.drawLine(QPointF(0, 0.5), QPointF(14, 0.5));
        p.drawLine(QPointF(0, 23.5), QPointF(14, 23.5));
    } else {
        p.drawPath(path);
        // Cover the path's inner edge where the caps meet the middle tiles.
        p.setPen(Qt::NoPen);
        // Rows 0 and 23 are left alone so that the top and bottom border lines run on into the
        // neighbouring tile.
        p.fillRect(part == 0 ? QRectF(13, 1, 1, 22) : QRectF(0, 1, 1, 22), g);
    }
    // A highlight near the top edge. It starts at 4 on the left cap and stops at 9 on the right
    // one to stay clear of the round corners, and crosses the full width in between.
    p.setPen(QColor(255, 255, 255, 200));
    p.drawLine(QPointF(part == 0 ? 4 : 0, 3.5), QPointF(part == 2 ? 9 : 14, 3.5));
    return image;
}

// One pixel wide, since the colour varies only with depth. The crest fades into `top` over the
// first 6 percent of 128 rows, about 8 pixels, and then into `bottom`. An alpha in the colours
// makes a layer translucent.
QImage waterColumn(QColor top, QColor bottom, int crestAlpha)
{
    QImage image = blank(1, 128);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 128);
    QColor crest = QColor(235, 248, 255);
    crest.setAlpha(crestAlpha);
    g.setColorAt(0.0, crest);
    g.setColorAt(0.06, top);
    g.setColorAt(1.0, bottom);
    p.fillRect(0, 0, 1, 128, g);
    return image;
}

QImage bubble()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (12, 11) lies up and left of the circle's centre (16, 16), which puts
    // the bright spot off centre like a reflection.
    QRadialGradient g(QPointF(12, 11), 16);
    g.setColorAt(0, QColor(255, 255, 255, 230));
    g.setColorAt(0.5, QColor(170, 220, 255, 120));
    g.setColorAt(1, QColor(120, 190, 240, 60));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 245, 255, 200), 1.5));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    return image;
}

void paintSky(QPainter &p, QColor top, QColor bottom)
{
    // The gradient ends at 440; the 40 rows below it keep the `bottom` colour.
    QLinearGradient sky(0, 0, 0, 440);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(0, 0, 640, 480, sky);
}

// A ridge with a corner every 40 pixels, closed along `base`. As y grows downwards, a peak is
// `base` minus a third of `height` minus a random part below `height`: base 420 and height 120
// give y from 380 up to 261. The same seed gives the same ridge.
void paintMountains(QPainter &p, int seed, QColor colour, int base, int height)
{
    QRandomGenerator rng{quint32(seed)};
    QPainterPath path(QPointF(0, base));
    for (int x = 0; x <= 640; x += 40)
        path.lineTo(x, base - height / 3 - rng.bounded(height));
    path.lineTo(640, base);
    path.closeSubpath();
    p.fillPath(path, colour);
}

QImage background()
{
    // No clearing is needed here, because the sky covers all 640 x 480 pixels.
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p, QColor(70, 120, 178), QColor(196, 226, 244));
    // Painted from far to near: the darker, higher range first, the paler, lower one over it, and
    // then the ice strip from 410 to 440, which hides the feet of both at 420 and 430.
    paintMountains(p, 7, QColor(150, 186, 214), 420, 120);
    paintMountains(p, 11, QColor(222, 236, 246), 430, 60);
    // An ice field in front, with faint lanes for the rows.
    QLinearGradient ice(0, 380, 0, 440);
    ice.setColorAt(0, QColor(236, 246, 252));
    ice.setColorAt(1, QColor(200, 226, 240));
    p.fillRect(0, 410, 640, 30, ice);
    // The two target columns: pale ice walls that the readings and meanings stand against.
    for (int x : {214, 444}) {
        // Start and end share the same y, so the fade runs sideways, from clear at the left to
        // alpha 90 at the right of the 6-pixel strip.
        QLinearGradient wall(x, 0, x + 6, 0);
        wall.setColorAt(0, QColor(255, 255, 255, 0));
        wall.setColorAt(1, QColor(255, 255, 255, 90));
        p.fillRect(x, 55, 6, 360, wall);
    }
    return image;
}

QImage frontScreen()
{
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p, QColor(22, 40, 88), QColor(150, 196, 230));
    // An aurora band.
    for (int i = 0; i < 3; ++i) {
        QPainterPath band;
        band.moveTo(0, 40 + i * 18);
        band.cubicTo(200, 10 + i * 25, 420, 130 + i * 10, 640, 50 + i * 20);
        // Each further band is fainter and thinner: alpha 40, 30, 20 and width 26, 20, 14.
        QPen pen(QColor(120, 255, 190, 40 - i * 10), 26 - i * 6);
        p.strokePath(band, pen);
    }
    // Seventy stars in the top 200 rows, with alpha from 120 to 249 and a radius from 0.8 to just
    // under 2.4.
    QRandomGenerator rng{3u};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        p.setBrush(QColor(255, 255, 255, 120 + rng.bounded(130)));
        const double s = 0.8 + rng.bounded(1.6);
        p.drawEllipse(QPointF(rng.bounded(640), rng.bounded(200)), s, s);
    }
    paintMountains(p, 5, QColor(90, 130, 180), 430, 110);
    paintMountains(p, 9, QColor(214, 232, 246), 440, 50);
    // A card for the start texts.
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(150, 190, 220), 1.5));
    p.drawRoundedRect(QRectF(160, 203, 340, 100), 10, 10);
    return image;
}

QImage logo()
{
    QImage image = blank(483, 147);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Skarvel"));
    QFont small = font;
    small.setPixelSize(44);
    QPainterPath text2;
    text2.addText(0, 0, small, QStringLiteral("Wibbit"));
    // The text was laid out at the origin, so its outline may not begin at x = 0. Subtracting
    // left() corrects that: a width of 283 with left 3 is moved by 100 - 3 = 97 and spans 100 to
    // 383. The 70 and 126 are baselines, not top edges.
    const QRectF b1 = text.boundingRect(), b2 = text2.boundingRect();
    text.translate((483 - b1.width()) / 2 - b1.left(), 70);
    text2.translate((483 - b2.width()) / 2 - b2.left(), 126);
    QLinearGradient g(0, 10, 0, 130);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.5, QColor(170, 225, 255));
    g.setColorAt(1, QColor(90, 170, 230));
    // The order matters: shadow, outline, then fill, which covers the inner half of the outline.
    // Both words share one gradient in picture coordinates, so the lower word comes out bluer.
    for (const QPainterPath &path : {text, text2}) {
        p.strokePath(path.translated(3, 4), QPen(QColor(10, 30, 70, 120), 6));
        p.strokePath(path, QPen(QColor(20, 60, 120), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, g);
    }
    return image;
}

QImage iceberg(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is designed on a 128 x 64 grid and stretched to the size asked for, each axis by
    // itself: 42 x 16 scales by about 0.33 and 0.25. The divisors are doubles because integer
    // division would give 0 for smaller sizes.
    p.scale(w / 128.0, h / 64.0);
    QPainterPath path;
    path.moveTo(0, 64);
    path.lineTo(18, 40);
    path.lineTo(34, 30);
    path.lineTo(48, 8);
    path.lineTo(62, 20);
    path.lineTo(78, 4);
    path.lineTo(96, 28);
    path.lineTo(112, 36);
    path.lineTo(128, 64);
    path.closeSubpath();
    QLinearGradient g(0, 0, 128, 64);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(170, 210, 236));
    p.fillPath(path, g);
    QPainterPath shade;
    // The shaded side reuses the outline's points from the right peak down to the foot, so the two
    // edges coincide. If the outline changes, these points have to follow.
    shade.moveTo(78, 4);
    shade.lineTo(96, 28);
    shade.lineTo(112, 36);
    shade.lineTo(128, 64);
    shade.lineTo(70, 64);
    shade.closeSubpath();
    p.fillPath(shade, QColor(120, 170, 210, 110));
    return image;
}

QImage scoreBox()
{
    QImage image = blank(222, 28);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 215));
    p.setPen(QPen(QColor(90, 140, 190), 1.5));
    // Inset by 1 so that the 1.5-pixel border, half of which lies outside the rectangle, is not
    // cut off at the picture's edge.
    p.drawRoundedRect(QRectF(1, 1, 220, 26), 7, 7);
    return image;
}

// The penguin, drawn into a picture of the given size. pose: 0 walk, 1 push, 2 happy, 3 sad;
// phase moves feet and flippers from picture to picture.
QImage penguinPicture(int w, int h, int pose, int phase)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Draw on a 24 x 34 model, centred at the bottom of the picture.
    const double scale = pose == 2 ? 1.55 : 1.0;
    // Puts the origin at the middle of the bottom edge, so heights below are negative y values.
    // The tilts that follow therefore turn the figure about its feet.
    p.translate(w / 2.0, h);
    p.scale(scale, scale);
    if (pose == 3)
        p.rotate(-8);
    if (pose == 1)
        p.rotate(12); // leaning into the block
    const QColor black(28, 32, 44), white(250, 250, 252), orange(248, 152, 32);
    // Shifts the feet in opposite directions: on even phases they start at -9.5 and 2.5, apart,
    // and on odd ones at -6.5 and -0.5, together.
    const double step = (phase % 2 == 0) ? -1.5 : 1.5;
    // Feet.
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    if (pose == 0 || pose == 1) {
        p.drawEllipse(QRectF(-8 + step, -3.5, 7, 3.5));
        p.drawEllipse(QRectF(1 - step, -3.5, 7, 3.5));
    } else {
        p.drawEllipse(QRectF(-8, -3.5, 7, 3.5));
        p.drawEllipse(QRectF(1, -3.5, 7, 3.5));
    }
    // Body and belly.
    p.setBrush(black);
    p.drawEllipse(QRectF(-10, -30, 20, 28));
    p.setBrush(white);
    p.drawEllipse(QRectF(-6.5, -23, 13, 20));
    // Flippers.
    p.setBrush(black);
    // Draws one flipper hanging from its shoulder; `side` is 1 for the right and -1 for the left
    // and also mirrors the angle. A negative angle swings it outwards and up, a positive one in
    // towards the body. The save and restore keep the turn from affecting later parts.
    auto flipper = [&](double side, double angle) {
        p.save();
        p.translate(side * 8.5, -20);
        p.rotate(angle * side);
        p.drawEllipse(QRectF(-2.5, 0, 5, 13));
        p.restore();
    };
    if (pose == 2) {
        // Both flippers are raised, higher at -150 than at -125, so alternating the two phases
        // makes them wave.
        flipper(1, phase == 0 ? -150 : -125);
        flipper(-1, phase == 0 ? -150 : -125);
    } else if (pose == 1) {
        flipper(1, -80 + phase * 10);
        flipper(-1, 20);
    } else if (pose == 3) {
        flipper(1, 5);
        flipper(-1, 5);
    } else {
        // The flippers swing in opposition: over phases 0 to 3 the right goes 20, 26, 32, 38 and
        // the left 38, 32, 26, 20.
        flipper(1, 20 + phase * 6);
        flipper(-1, 20 + (3 - phase) * 6);
    }
    // Head.
    p.setBrush(black);
    p.drawEllipse(QRectF(-8, -36, 16, 14));
    p.setBrush(white);
    p.drawEllipse(QRectF(-5.5, -32.5, 11, 8));
    // Eyes.
    p.setBrush(black);
    if (pose == 2) {
        p.setPen(QPen(black, 1.1));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree, so 180 * 16 is half a turn, here the upper
        // half, for eyes closed in a smile. Arcs need a pen, which is switched off again before
        // the beak.
        p.drawArc(QRectF(-4.6, -31, 3.2, 3), 0, 180 * 16);
        p.drawArc(QRectF(1.4, -31, 3.2, 3), 0, 180 * 16);
        p.setPen(Qt::NoPen);
    } else if (pose == 3) {
        p.setPen(QPen(black, 1.1));
        p.drawLine(QPointF(-4.5, -30), QPointF(-1.5, -29));
        p.drawLine(QPointF(1.5, -29), QPointF(4.5, -30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 170, 255));
        p.drawEllipse(QRectF(-5 + phase, -27.5 + phase * 2, 2, 3)); // a tear
    } else {
        // When pushing, the eyes move 1 to the right and the beak's tip below moves to 4, so the
        // penguin looks towards the block.
        p.drawEllipse(QRectF(-3.6 + (pose == 1 ? 1 : 0), -30.5, 2, 2.4));
        p.drawEllipse(QRectF(1.6 + (pose == 1 ? 1 : 0), -30.5, 2, 2.4));
    }
    // Beak.
    p.setBrush(orange);
    QPainterPath beak;
    beak.moveTo(-2.2, -27);
    beak.lineTo(2.2, -27);
    beak.lineTo(pose == 1 ? 4 : 0, -24);
    beak.closeSubpath();
    p.drawPath(beak);
    if (pose == 2) {
        // Cheeks.
        p.setBrush(QColor(255, 140, 160, 150));
        p.drawEllipse(QRectF(-6, -27, 2.5, 1.8));
        p.drawEllipse(QRectF(3.5, -27, 2.5, 1.8));
    }
    return image;
}

} // namespace

Artwork Artwork::create()
{
    Artwork art;
    // The fifteen named indexes assigned below must all stay under this size; a new picture needs
    // a larger one.
    art.main.resize(15);
    art.main[IceBlockLeft] = iceTile(0);
    art.main[IceBlockMiddle] = iceTile(1);
    art.main[IceBlockRight] = iceTile(2);
    art.main[Water1] = waterColumn(QColor(40, 110, 180), QColor(10, 40, 90), 255);
    // The second and third layers have see-through upper colours but an opaque lower one, so they
    // grow denser with depth.
    art.main[Water2] = waterColumn(QColor(50, 130, 200, 235), QColor(14, 52, 110), 230);
    art.main[Water3] = waterColumn(QColor(30, 100, 170, 200), QColor(10, 40, 92), 160);
    art.main[BubblePicture] = bubble();
    QImage s1(1, 1, QImage::Format_ARGB32_Premultiplied);
    s1.fill(Qt::white);
    art.main[Snow1] = s1;
    QImage s2(2, 2, QImage::Format_ARGB32_Premultiplied);
    s2.fill(QColor(255, 255, 255, 235));
    art.main[Snow2] = s2;
    art.main[Background] = background();
    art.main[Logo] = logo();
    art.main[IcebergBig] = iceberg(128, 64);
    art.main[IcebergSmall] = iceberg(42, 16);
    art.main[ScoreBox] = scoreBox();
    art.main[FrontScreen] = frontScreen();

    // Frames lie in runs by pose: 0 to 2 push, 3 and 4 sad, 5 and 6 happy, 7 to 10 walk. Adding a
    // frame to one run shifts the start of those after it and the total of 11. The picture size
    // differs from run to run.
    art.penguin.resize(11);
    for (int i = 0; i < 3; ++i)
        art.penguin[i] = penguinPicture(23, 34, 1, i);
    for (int i = 0; i < 2; ++i)
        art.penguin[3 + i] = penguinPicture(37, 32, 3, i);
    for (int i = 0; i < 2; ++i)
        art.penguin[5 + i] = penguinPicture(61, 57, 2, i);
    for (int i = 0; i < 4; ++i)
        art.penguin[7 + i] = penguinPicture(21, 34, 0, i);
    return art;
}

} // namespace skarvel
