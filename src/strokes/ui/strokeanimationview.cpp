/*
 * Plays one stroke animation by clock time. The timer asks for repaints, and paintEvent picks the
 * frame from the time elapsed since the first paint. Once the duration has passed, the timer stops
 * and later repaints show the end frame until restart clears that state.
 */
#include "strokes/ui/strokeanimationview.h"

#include <QMouseEvent>
#include <QPainter>

namespace brivola {

StrokeAnimationView::StrokeAnimationView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrokeAnimationView"));
    setFixedSize(AnimationPage::Width, AnimationPage::Height);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click to write the character again"));
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Before the first paint the clock is invalid, so ticks merely ask for a repaint. With a
        // duration of 2000 ms, a tick at 2010 freezes the view at 2000.
        if (m_clock.isValid() && m_clock.elapsed() >= m_animation.durationMs()) {
            m_timer.stop();
            m_frozenMs = m_animation.durationMs();
        }
        update();
    });
}

void StrokeAnimationView::setStrokeData(const StrokeData &data, const PlayerStyle &style, const QString &damage)
{
    m_animation = StrokeAnimation(data, style, damage);
    restart();
}

void StrokeAnimationView::restart()
{
    m_frozenMs = -1;
    // The clock starts with the first frame on screen, so that a player scrolled into view
    // later still writes its character from the first stroke.
    m_clock.invalidate();
    if (m_animation.isEmpty())
        m_timer.stop();
    else
        m_timer.start();
    update();
}

void StrokeAnimationView::paintEvent(QPaintEvent *)
{
    if (!m_clock.isValid())
        m_clock.start();
    QPainter painter(this);
    m_animation.drawFrame(painter, rect(), m_frozenMs >= 0 ? m_frozenMs : m_clock.elapsed());
}

void StrokeAnimationView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        restart();
    QWidget::mousePressEvent(event);
}

} // namespace brivola
