#pragma once
// frmSplash: the product name and version, a ten-second countdown and "Skip this screen".
// When the countdown ends or the button is clicked the splash goes and `finished` runs once.

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace brivola {

class PictureBox;
class clsButton;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(std::function<void()> finished, QWidget *parent = nullptr);

    int countdown() const { return m_countdown; }
    QLabel *tid() const { return m_tid; }
    PictureBox *skipButton() const { return m_cmd1; }
    QTimer *timer() const { return m_timer1; }
    // One tick of the countdown timer.
    void tick();
    // The skip button's click.
    void skip();

private:
    void closeSplash();

    std::function<void()> m_finished;
    int m_countdown = 10;
    bool m_done = false;
    QLabel *m_tid = nullptr;
    PictureBox *m_cmd1 = nullptr;
    clsButton *m_button = nullptr;
    QTimer *m_timer1 = nullptr;
};

} // namespace brivola
