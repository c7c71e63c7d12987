#pragma once
// A borderless picture box with a persistent image: what it shows is its surface, stretched
// to the box. It reports presses and clicks like a button; one that takes the keyboard focus
// (a picture button) is pressed by Space, Enter or Return as well, and shows a focus frame.

#include "common/colorref.h"

#include <QImage>
#include <QWidget>

namespace brivola {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    ColorRef backColor() const { return m_back; }
    void setBackColor(ColorRef c);
    ColorRef foreColor() const { return m_fore; }
    void setForeColor(ColorRef c) { m_fore = c; }

    // The persistent surface, as big as the box.
    QImage &surface();
    // Fills the surface with the back colour.
    void cls();
    // Copies `image` onto the surface, stretched to the box, and repaints.
    void showImage(const QImage &image);
    // What showImage does to the surface, on any image (any thread).
    static void drawStretched(QImage &surface, const QImage &image);

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QImage m_surface;
    ColorRef m_back = 0x0000FFFF;
    ColorRef m_fore = 0x00800000;
};

} // namespace brivola
