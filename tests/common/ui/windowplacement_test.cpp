#include "common/ui/windowhabits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

const QRect Screen(0, 0, 1280, 800);

// Shows the window and waits until a window manager, where there is one, has framed it.
void showFramed(QWidget &window)
{
    window.show();
    QElapsedTimer framed;
    framed.start();
    while (window.frameGeometry() == window.geometry() && framed.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

TEST(WindowPlacement, CentresOnTheOpenerOrTheScreenAndStaysOnScreen)
{
    struct Case {
        const char *what;
        QSize frame;
        QRect opener;
        QRect expected;
    };
    const Case cases[] = {
        {"no opener: the screen's centre", {400, 200}, {}, {440, 300, 400, 200}},
        {"on the opener's centre", {200, 100}, {100, 100, 600, 400}, {300, 250, 200, 100}},
        {"an opener near the bottom left: pulled up and right", {600, 500}, {0, 600, 300, 200}, {0, 300, 600, 500}},
        {"an opener near the top right", {600, 500}, {1100, 0, 180, 100}, {680, 0, 600, 500}},
        {"larger than the screen: shrunk to it", {1500, 900}, {}, Screen},
    };
    for (const Case &c : cases) {
        const QRect place = CentredPlace(c.frame, Screen, c.opener);
        EXPECT_EQ(place, c.expected) << c.what;
        EXPECT_TRUE(Screen.contains(place)) << c.what;
    }
}

TEST(WindowPlacement, WindowShownFirstIsCentredAndKeepsItsPlaceWhenShownAgain)
{
    InstallWindowPlacement();
    QWidget window;
    window.resize(300, 200);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - screen.center().x()), 4);
    window.hide();
    window.move(10, 20);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(10, 20));
}

TEST(WindowPlacement, WindowAsTallAsTheScreenKeepsItsTitleBarOnScreen)
{
    // Placed while it is being shown, before a window manager has framed it: the frame, title bar
    // included, still lies on a screen that the window nearly fills (a laptop screen, or a large
    // scale factor).
    InstallWindowPlacement();
    QWidget window;
    const QRect screen = window.screen()->availableGeometry();
    const QMargins decoration = WindowDecoration(&window);
    window.setFixedSize(400, screen.height() - decoration.top() - decoration.bottom() - 2);
    showFramed(window);
    EXPECT_GE(window.frameGeometry().top(), screen.top());
    EXPECT_LE(window.frameGeometry().bottom(), screen.bottom());
    EXPECT_LE(std::abs(window.geometry().center().x() - screen.center().x()), 4);
}

TEST(WindowPlacement, WindowWiderThanTheScreenStartsAtItsLeftEdge)
{
    // A window that cannot shrink to a narrow screen shows its left part whole, its title bar
    // included, and loses only what its width has too much on the right.
    InstallWindowPlacement();
    QWidget window;
    const QRect screen = window.screen()->availableGeometry();
    window.setFixedSize(screen.width() + 6, 300);
    showFramed(window);
    EXPECT_LE(window.geometry().left(), screen.left() + WindowDecoration(&window).left());
    EXPECT_GE(window.geometry().left(), screen.left());
    EXPECT_GE(window.frameGeometry().top(), screen.top());
}

} // namespace

namespace {

TEST(WindowPlacement, WindowWithoutFrameIsCentredOnItsOwnSize)
{
    // No title bar is allowed for: the window itself stands in the middle of the screen.
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(300, 200);
    CentreWindow(&window);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_EQ(window.geometry(), CentredPlace(QSize(300, 200), screen));
}

} // namespace
