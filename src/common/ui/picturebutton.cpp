#include "common/ui/picturebutton.h"

#include "common/buttonshading.h"
#include "common/ui/picturebox.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <array>
#include <cmath>
#include <map>

namespace brivola {

namespace {
// The builds read the container from one pixel before the button to one pixel after it.
QRect neededAround(const QWidget *box) { return box->geometry().adjusted(-2, -2, 2, 2); }

// A copy of `font` that shares nothing with it, for use on another thread: a size set to another
// value and back makes the copy its own.
QFont unsharedCopy(const QFont &font)
{
    QFont copy = font;
    if (font.pixelSize() > 0) {
        copy.setPixelSize(font.pixelSize() + 1);
        copy.setPixelSize(font.pixelSize());
    } else {
        copy.setPointSizeF(font.pointSizeF() + 1);
        copy.setPointSizeF(font.pointSizeF());
    }
    return copy;
}
} // namespace

QImage PictureButton::surfaceBehind(QWidget *container, const QList<QWidget *> &boxes)
{
    // Only the places around the boxes are painted: the shading reads nothing else.
    QImage img(container->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    const QBrush background = container->palette().brush(container->backgroundRole());
    for (const QWidget *box : boxes)
        p.fillRect(neededAround(box) & img.rect(), background);
    return img;
}

namespace {

// An ellipse given by two corners in either order, right and bottom edges excluded.
QRegion ellipse(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return QRegion(QRect(l, t, r - l, b - t), QRegion::Ellipse);
}
QRegion rect(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return QRegion(QRect(l, t, r - l, b - t));
}
} // namespace

PictureButton::PictureButton(QObject *parent) : QObject(parent) {}

QRegion PictureButton::roundRegion(int W, int H, int radius, int edge)
{
    // A window's buttons come in a few sizes: each shape is worked out once (a few are kept).
    static std::map<std::array<int, 4>, QRegion> shapes;
    const std::array<int, 4> key{W, H, radius, edge};
    if (const auto found = shapes.find(key); found != shapes.end())
        return found->second;
    if (shapes.size() >= 32)
        shapes.clear();
    return shapes[key] = shapeOf(W, H, radius, edge);
}

QRegion PictureButton::shapeOf(int W, int H, int radius, int edge)
{
    if (W == H)
        return ellipse(0, 0, W + 1, H + 1);
    const int D = 2 * (radius + edge);
    const int re = radius + edge;
    QRegion r = ellipse(0, 0, D + 1, D + 1);
    r += ellipse(W + 1, H + 1, W - 1 - D, H - 1 - D);
    r += ellipse(0, H + 1, D + 1, H - 1 - D);
    r += ellipse(W + 1, 0, W - 1 - D, D + 1);
    r += rect(0, re + 1, W + 1, H - re);
    r += rect(re + 1, 0, W - re, H + 1);
    return r;
}

float PictureButton::InitButton(PictureBox *box, const QString &caption, bool rounded, float level, int edge, int radius,
                            bool clear)
{
    QElapsedTimer timer;
    timer.start();
    if (const auto build = beginInit(box, caption, rounded, level, edge, radius, clear, QImage())) {
        build();
        finishInit();
    }
    return float(timer.nsecsElapsed() / 1e9);
}

std::function<void()> PictureButton::beginInit(PictureBox *box, const QString &caption, bool rounded, float level,
                                               int edge, int radius, bool clear, const QImage &behind)
{
    if (!box)
        return {};
    if (m_box != box) {
        if (m_box)
            m_box->disconnect(this);
        m_box = box;
        // A button is reached with Tab and pressed from the keyboard like any other.
        box->setFocusPolicy(Qt::StrongFocus);
        connect(box, &PictureBox::pressed, this, &PictureButton::showPressed);
        connect(box, &PictureBox::released, this, &PictureButton::showReleased);
    }
    const int W = box->width() - 1;
    const int H = box->height() - 1;
    if (rounded)
        box->setMask(roundRegion(W, H, radius, edge));
    else
        box->clearMask();

    QImage container = behind;
    if (container.isNull() && box->parentWidget())
        container = surfaceBehind(box->parentWidget(), {box});
    // Both faces are built from the box's surface as it is now; the released build draws on its
    // own copy, and what it draws there is covered when the face is shown.
    QImage picture = box->surface();
    const QFont font = box->font();
    const ColorRef foreColor = box->foreColor();
    ShadingSource place;
    place.position = box->pos();
    place.innerWidth = box->width();
    place.innerHeight = box->height();
    place.backColor = box->backColor();
    // The shading is arithmetic on images, and the caption is drawn on the released face after it
    // there too, with a font of its own: a font is not shared between threads while in use.
    auto shade = [=](QImage &target, QImage &surface, bool released) {
        ShadingSource src = place;
        src.picture = &surface;
        src.container = container.isNull() ? nullptr : &container;
        if (rounded)
            ButtonShading::BuildRoundImage(target, released, src, level, edge, radius, clear);
        else
            ButtonShading::BuildRectImage(target, released, src, level, edge, clear);
    };
    m_up = QImage();
    m_down = QImage();
    m_buildDown = [this, shade, picture, caption, font, foreColor]() mutable {
        shade(m_down, picture, false);
        drawCaption(m_down, caption, +1, font, foreColor);
        picture = QImage();
    };
    m_upSurface = QImage();
    return [this, shade, surface = picture.copy(), caption, ownFont = unsharedCopy(font), foreColor]() mutable {
        shade(m_up, surface, true);
        drawCaption(m_up, caption, -1, ownFont, foreColor);
        // The box's surface as showing the released face will make it (the face covers it).
        PictureBox::drawStretched(surface, m_up);
        m_upSurface = surface;
    };
}

void PictureButton::finishInit()
{
    if (m_box && !m_upSurface.isNull() && m_box->surface().size() == m_upSurface.size()) {
        m_box->surface() = m_upSurface;
        m_box->update();
    } else if (m_box)
        m_box->showImage(m_up);
}

const QImage &PictureButton::downImage() const
{
    if (m_buildDown) {
        const auto buildDown = std::move(m_buildDown);
        m_buildDown = nullptr;
        buildDown();
    }
    return m_down;
}

void PictureButton::drawCaption(QImage &image, const QString &caption, int d, const QFont &font, ColorRef foreColor)
{
    if (image.isNull() || caption.isEmpty())
        return;
    const int w = image.width(), h = image.height();
    const ColorRef centre =
        colorRefFromRgb(image.pixel(std::clamp(int(std::nearbyint(w / 2.0)), 0, w - 1),
                                    std::clamp(int(std::nearbyint(h / 2.0)), 0, h - 1)));
    const ColorRef light = ButtonShading::LightenColor(centre, 0.4f);
    QPainter p(&image);
    p.setFont(font);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    p.setPen(qColorFromColorRef(light));
    p.drawText(QRect(d + 2, d + 2, w - (d + 2), h - (d + 2)), flags, caption);
    p.setPen(qColorFromColorRef(foreColor));
    p.drawText(QRect(d, d, w - d, h - d), flags, caption);
}

void PictureButton::TriggerButton()
{
    showPressed();
    // Pressed without a mouse button held (called from code): back to the released face.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        showReleased();
}

void PictureButton::showPressed()
{
    if (!m_box)
        return;
    m_box->cls();
    if (!downImage().isNull())
        m_box->showImage(m_down);
    m_pressed = true;
}

void PictureButton::showReleased()
{
    if (!m_box || !m_pressed)
        return;
    m_pressed = false;
    m_box->cls();
    if (!m_up.isNull())
        m_box->showImage(m_up);
}

} // namespace brivola
