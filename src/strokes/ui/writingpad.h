#pragma once
// A white pad the learner writes on with the mouse: what is drawn lives in a back-buffer image
// (kept on repaint); the writing grid is painted over it and never becomes part of the drawing,
// so clearing the pad leaves the grid.

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace brivola {

class WritingPad : public QWidget {
    Q_OBJECT
public:
    struct GridLine {
        QLineF line; // in pixels of the pad
        QColor colour;
    };

    explicit WritingPad(QWidget *parent = nullptr);

    void setPenWidth(int width) { m_penWidth = width; }
    void setGrid(const QList<GridLine> &grid);
    // Guide lines designed in twips of the pad: the top and left edges in black, the middle
    // lines through `middle` and the two diagonals in red.
    static QList<GridLine> guideLines(int right, int bottom, QPointF middle, QLineF diagonal1, QLineF diagonal2);

    QImage &image() { return m_image; }
    void clear();
    void drawDot(QPointF at, const QColor &colour = Qt::black);
    void drawLine(QPointF from, QPointF to, const QColor &colour = Qt::black);
    // A black line from the end of the last dot or line drawn.
    void lineTo(QPointF to) { drawLine(m_lastDrawn, to); }
    // A stroke in the given colour: a dot at its first point and lines between the rest (white
    // erases it).
    void drawStroke(const QList<QPointF> &points, const QColor &colour);

signals:
    void pressed(QPointF at);
    void moved(QPointF at);
    void released(QPointF at);
    // The mouse moved over the pad, held or not (with mouse tracking on).
    void hovered(QPointF at);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QImage m_image;
    QList<GridLine> m_grid;
    int m_penWidth = 8;
    QPointF m_lastDrawn;
    bool m_down = false;
};

} // namespace brivola
