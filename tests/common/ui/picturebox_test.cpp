// Picture buttons from the keyboard: a picture box made a button takes the focus and is pressed
// by Space, Enter and Return; a plain picture box is no stop for Tab.

#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace brivola;

TEST(PictureBox, KeyboardReachesAndPressesAButtonButNotAPlainBox)
{
    // A window whose only other control is a text box: Tab goes on to the button, and Space,
    // Return and Enter press it. A picture box that is no button (a pile bar) stays out of reach.
    QWidget window;
    window.resize(300, 120);
    auto *text = new QLineEdit(&window);
    text->setGeometry(10, 10, 100, 24);
    auto *bar = new PictureBox(&window);
    bar->setGeometry(10, 40, 100, 20);
    auto *box = new PictureBox(&window);
    box->setGeometry(120, 10, 140, 50);
    PictureButton button;
    button.InitButton(box, "Create list", true, 0.75f, 7, 25, true);
    window.show();
    text->setFocus();
    int clicks = 0, barClicks = 0;
    QObject::connect(box, &PictureBox::clicked, [&] { ++clicks; });
    QObject::connect(bar, &PictureBox::clicked, [&] { ++barClicks; });
    const auto key = [](QWidget *to, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(to, &release);
    };

    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    key(text, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), box);
    const QImage released = box->surface().copy();
    for (int k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        key(box, k);
    EXPECT_EQ(clicks, 3);
    // The raised face is back after each press.
    EXPECT_EQ(box->surface(), released);
    // Other keys and held modifiers do not press it.
    key(box, Qt::Key_A);
    key(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 3);
    key(bar, Qt::Key_Space);
    EXPECT_EQ(barClicks, 0);
}
