/*
 * Keeps the drawing in m_image and copies it to the screen on repaint, with the grid on top. Mouse
 * events draw nothing themselves: they go out as signals, and it is for the receiver to call the
 * drawing methods. Dots, strokes and lineTo() end in drawLine(), which remembers its end point for
 * the next lineTo().
 */
#include "strokes/ui/writingpad.h"

#include <QMouseEvent>
#include <QPainter>

namespace brivola {

WritingPad::WritingPad(QWidget *parent) : QWidget(parent)
{
    // paintEvent() covers the whole widget with m_image, so Qt need not erase the background
    // first; resizeEvent() keeps the image large enough for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void WritingPad::setGrid(const QList<GridLine> &grid)
{
    m_grid = grid;
    update();
}

QList<WritingPad::GridLine> WritingPad::guideLines(int right, int bottom, QPointF middle, QLineF diagonal1, QLineF diagonal2)
{
    // 15 twips make one pixel at 96 dpi, so a right edge of 1500 lands at x = 100.
    auto pt = [](double x, double y) { return QPointF(x / 15, y / 15); };
    auto line = [&](QLineF l) { return QLineF(pt(l.x1(), l.y1()), pt(l.x2(), l.y2())); };
    const QColor red(Qt::red), black(Qt::black);
    return {{QLineF(pt(0, 0), pt(right, 0)), black},
            {QLineF(pt(0, 0), pt(0, bottom)), black},
            {QLineF(pt(0, middle.y()), pt(right, middle.y())), red},
            {QLineF(pt(middle.x(), 0), pt(middle.x(), bottom)), red},
            {line(diagonal1), red},
            {line(diagonal2), red}};
}

void WritingPad::clear()
{
    if (m_image.size() != size())
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    update();
}

void WritingPad::drawDot(QPointF at, const QColor &colour) { drawLine(at, at, colour); }

void WritingPad::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    QPainter p(&m_image);
    // Without smoothing there are no half-tone edge pixels, so the same stroke redrawn in white at
    // the same pen width leaves no rim.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (from == to)
        p.drawPoint(from);
    else
        p.drawLine(from, to);
    m_lastDrawn = to;
    update();
}

void WritingPad::drawStroke(const QList<QPointF> &points, const QColor &colour)
{
    if (points.isEmpty())
        return;
    drawDot(points.first(), colour);
    for (qsizetype i = 1; i < points.size(); ++i)
        drawLine(points.at(i - 1), points.at(i), colour);
}

void WritingPad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    for (const GridLine &g : m_grid) {
        p.setPen(QPen(g.colour, 1));
        p.drawLine(g.line);
    }
}

void WritingPad::resizeEvent(QResizeEvent *)
{
    // The old drawing stays at the top left; growing adds white, shrinking cuts off the rest for
    // good.
    QImage old = m_image;
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    if (!old.isNull()) {
        QPainter p(&m_image);
        p.drawImage(0, 0, old);
    }
}

void WritingPad::mousePressEvent(QMouseEvent *e)
{
    m_down = true;
    emit pressed(e->position());
}

void WritingPad::mouseMoveEvent(QMouseEvent *e)
{
    emit hovered(e->position());
    if (m_down)
        emit moved(e->position());
}

void WritingPad::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_down)
        return;
    m_down = false;
    emit released(e->position());
}

} // namespace brivola
