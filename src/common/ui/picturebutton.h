#pragma once
// PictureButton turns a picture box into a three-dimensional push button: InitButton computes a
// raised (released) and a sunk (pressed) image with the caption drawn on them, can round the
// box's corners, and shows the released image; the pressed image shows while the mouse is held
// on the box. The pressed image is computed from what InitButton saw, when it is first needed.

#include "common/colorref.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <functional>

namespace brivola {

class PictureBox;

class PictureButton : public QObject {
    Q_OBJECT
public:
    explicit PictureButton(QObject *parent = nullptr);

    // Returns the seconds the build took.
    float InitButton(PictureBox *box, const QString &caption, bool rounded, float level, int edge, int radius,
                     bool clear);
    // InitButton in three steps, so that a window with several buttons can shade them on another
    // thread while it goes on: beginInit reads the box (GUI thread) and returns the shading, which
    // touches nothing but its own copies and may run on any thread (it draws the caption on the
    // released face too); finishInit (GUI thread, after it has run) shows the released face. The faces equal
    // InitButton's. `behind`, when given, is surfaceBehind() of the box's parent with this box
    // among its boxes, so that several buttons of one window share it; else it is made here.
    std::function<void()> beginInit(PictureBox *box, const QString &caption, bool rounded, float level, int edge,
                                    int radius, bool clear, const QImage &behind = QImage());
    // The surface of `container` behind `boxes` (its children), as the shading reads it.
    static QImage surfaceBehind(QWidget *container, const QList<QWidget *> &boxes);
    void finishInit();
    // Shows the pressed image; the released image comes back when the mouse button is let go.
    void TriggerButton();
    bool hasImages() const { return !m_up.isNull() && !downImage().isNull(); }
    const QImage &upImage() const { return m_up; }
    const QImage &downImage() const;

    // The region of a rounded button of W x H (the inner size less one pixel).
    static QRegion roundRegion(int W, int H, int radius, int edge);

private:
    static QRegion shapeOf(int W, int H, int radius, int edge);
    // The box's own mouse press shows the sunk face until the mouse button is let go.
    void showPressed();
    void showReleased();
    static void drawCaption(QImage &image, const QString &caption, int d, const QFont &font, ColorRef foreColor);

    QPointer<PictureBox> m_box;
    QImage m_up;
    // The box's surface with the released face shown, made with the face; empty before.
    QImage m_upSurface;
    mutable QImage m_down;
    // Builds m_down from the box as InitButton found it; empty once built.
    mutable std::function<void()> m_buildDown;
    bool m_pressed = false;
};

} // namespace brivola
