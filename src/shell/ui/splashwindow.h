#pragma once
// The splash window: the product name and version, a ten-second countdown and "Skip this screen".
// When the countdown ends or the button is clicked the splash goes and `finished` runs once.

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace brivola {

class PictureBox;
class PictureButton;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(std::function<void()> finished, QWidget *parent = nullptr);

    int countdown() const { return m_countdown; }
    QTimer *countdownTimer() const { return m_countdownTimer; }
    // One tick of the countdown timer.
    void tick();
    // The skip button's click.
    void skip();

private:
    void closeSplash();

    std::function<void()> m_finished;
    int m_countdown = 10;
    bool m_done = false;
    QLabel *m_secondsLeft = nullptr;
    PictureBox *m_skipButton = nullptr;
    PictureButton *m_skipPainter = nullptr;
    QTimer *m_countdownTimer = nullptr;
};

} // namespace brivola
