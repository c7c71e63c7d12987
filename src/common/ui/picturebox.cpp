/*
 * Keeps the picture in an image of the widget's size: cls() and showImage() write to it and
 * request a repaint, and paintEvent() copies it to the screen. The focus frame is drawn on the
 * widget alone, so the stored picture stays free of it. Mouse and keyboard report through the same
 * signals, released() before clicked().
 */
#include "common/ui/picturebox.h"

#include "common/ui/presskey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace brivola {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::setBackColor(ColorRef c)
{
    m_back = c;
    // This wipes the picture too, so the colour has to be set before showImage().
    cls();
}

QImage &PictureBox::surface()
{
    if (m_surface.size() != size() || m_surface.isNull()) {
        // After a resize the old pixels stay unscaled at the top left; the 1x1 minimum keeps the
        // image valid for an empty widget.
        QImage fresh(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        fresh.fill(rgbFromColorRef(m_back));
        if (!m_surface.isNull())
            QPainter(&fresh).drawImage(0, 0, m_surface);
        m_surface = fresh;
    }
    return m_surface;
}

void PictureBox::cls()
{
    surface().fill(rgbFromColorRef(m_back));
    update();
}

void PictureBox::showImage(const QImage &image)
{
    drawStretched(surface(), image);
    update();
}

void PictureBox::drawStretched(QImage &surface, const QImage &image)
{
    if (image.isNull())
        return;
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(surface.rect(), image);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, surface());
    if (hasFocus()) {
        // A dotted frame in the caption's colour, inside the face and clear of rounded corners.
        const int inset = std::min(height() / 4, 10);
        p.setPen(QPen(QColor(rgbFromColorRef(m_fore)), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A height of 24 gives inset 6 and corner radius 3; from 40 up the inset stays 10.
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset - 1, -inset - 1), inset / 2.0, inset / 2.0);
    }
}

void PictureBox::resizeEvent(QResizeEvent *) { surface(); }

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    emit released();
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

void PictureBox::keyPressEvent(QKeyEvent *e)
{
    if (!isPressKey(*e) || !(focusPolicy() & Qt::TabFocus)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    // Repeats of a held key are swallowed, so it clicks once.
    if (e->isAutoRepeat())
        return;
    emit pressed();
    emit released();
    emit clicked();
}

} // namespace brivola
