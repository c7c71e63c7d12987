/*
 * Paints a drawing surface in layers and turns mouse input into signals. The strokes are kept in
 * their own transparent image, so they can be cleared without touching the picture below. Mouse
 * input draws no trace by itself: the receiver of the signals calls drawLine.
 */
#include "strokes/ui/strokepad.h"

#include <QMouseEvent>
#include <QPainter>

namespace brivola {

StrokePad::StrokePad(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves would arrive only while a button is held, and the crosshair would
    // not follow a free mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void StrokePad::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void StrokePad::clearDrawing()
{
    m_traces.fill(Qt::transparent);
    update();
}

void StrokePad::drawLine(const QPointF &from, const QPointF &to)
{
    if (m_traces.isNull())
        return;
    QPainter p(&m_traces);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A press marks its point with a dot of the pen: a line of no length draws nothing.
    if (from == to)
        p.drawPoint(to);
    else
        p.drawLine(from, to);
    update();
}

// Old traces are copied unscaled to the top left corner: growing adds transparent space, shrinking
// cuts off what lies outside. The first resize creates the image that drawLine needs.
void StrokePad::resizeEvent(QResizeEvent *event)
{
    QImage traces(size(), QImage::Format_ARGB32_Premultiplied);
    traces.fill(Qt::transparent);
    if (!m_traces.isNull()) {
        QPainter p(&traces);
        p.drawImage(0, 0, m_traces);
    }
    m_traces = traces;
    QWidget::resizeEvent(event);
}

void StrokePad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        p.drawImage(rect(), m_picture);
    p.drawImage(0, 0, m_traces);
    if (isEnabled() && m_cross.x() >= 0) {
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawLine(QPointF(0, m_cross.y()), QPointF(width(), m_cross.y()));
        p.drawLine(QPointF(m_cross.x(), 0), QPointF(m_cross.x(), height()));
    }
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void StrokePad::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position());
}

void StrokePad::mouseMoveEvent(QMouseEvent *event)
{
    m_cross = event->position();
    update();
    emit moved(event->position());
}

void StrokePad::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}

} // namespace brivola
