#pragma once
// Plays a stroke animation in a widget of 320 x 355 pixels, as the stored page asks; a click
// plays it again from the start.

#include "strokes/strokeanimation.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace brivola {

class StrokeAnimationView : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameMs = 16;

    explicit StrokeAnimationView(QWidget *parent = nullptr);

    // The strokes to play, in the style given; starts playing at once. An empty animation shows
    // an empty square; strokes no character holds are not played, and the square says why, as it
    // does with `damage` (why the page's strokes could not be read) when given.
    void setStrokeData(const StrokeData &data, const PlayerStyle &style = {}, const QString &damage = {});
    const StrokeAnimation &animation() const { return m_animation; }

    void restart();
    bool isPlaying() const { return m_timer.isActive(); }

    QSize sizeHint() const override { return QSize(AnimationPage::Width, AnimationPage::Height); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    StrokeAnimation m_animation;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_frozenMs = -1; // the whole animation has been drawn: show its last frame
};

} // namespace brivola
