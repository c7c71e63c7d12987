#pragma once
// The recorder's drawing pad: the captured glyph as background, the traces the learner draws
// over it with a red pen, and a crosshair under the mouse. It reports presses, moves and releases
// in pad pixels; what they mean is the recorder's affair.

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace brivola {

class StrokePad : public QWidget {
    Q_OBJECT
public:
    static constexpr int PenWidth = 5;

    explicit StrokePad(QWidget *parent = nullptr);

    // The background picture, scaled to the pad; a null image leaves the pad white.
    void setPicture(const QImage &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    // Removes every trace; the picture stays.
    void clearDrawing();
    // Draws a line of the pen from `from` to `to` (a dot when they are equal).
    void drawLine(const QPointF &from, const QPointF &to);
    // What the pen drew over the picture (transparent elsewhere).
    const QImage &traces() const { return m_traces; }

signals:
    void pressed(QPointF position);
    void moved(QPointF position);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QImage m_traces;
    QPointF m_cross{-1, -1};
};

} // namespace brivola
