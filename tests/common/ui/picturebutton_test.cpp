#include "common/ui/picturebutton.h"
#include "common/ui/picturebox.h"

#include <QElapsedTimer>
#include <thread>
#include <gtest/gtest.h>

using namespace brivola;

TEST(PictureButton, ImagesAreOnePixelSmallerAndPressShowsTheSunkImage)
{
    QWidget window;
    window.resize(200, 100);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(30, 90, 160));
    window.setPalette(pal);
    auto *box = new PictureBox(&window);
    box->setGeometry(10, 10, 120, 50);
    PictureButton button;
    EXPECT_FALSE(button.hasImages());
    button.InitButton(box, "Start", true, 0.75f, 7, 25, true);
    ASSERT_TRUE(button.hasImages());
    EXPECT_EQ(button.upImage().size(), QSize(119, 49));
    EXPECT_EQ(button.downImage().size(), QSize(119, 49));
    EXPECT_NE(button.upImage(), button.downImage());
    EXPECT_FALSE(box->mask().isEmpty());
    // Called with no mouse button held, the press shows and the released face comes back.
    const QImage before = box->surface().copy();
    button.TriggerButton();
    EXPECT_EQ(box->surface(), before);
    // A press from the mouse leaves the sunk face until the button is let go.
    emit box->pressed();
    EXPECT_NE(box->surface(), before);
    emit box->released();
    EXPECT_EQ(box->surface(), before);
}

TEST(PictureButton, RegionShapes)
{
    // A square button becomes a circle.
    const QRegion circle = PictureButton::roundRegion(40, 40, 5, 5);
    EXPECT_TRUE(circle.contains(QPoint(20, 20)));
    EXPECT_FALSE(circle.contains(QPoint(1, 1)));
    EXPECT_FALSE(circle.contains(QPoint(40, 40)));
    // An oblong one keeps its sides and loses its corners.
    const QRegion round = PictureButton::roundRegion(120, 50, 25, 7);
    EXPECT_TRUE(round.contains(QPoint(60, 0)));
    EXPECT_TRUE(round.contains(QPoint(0, 25)));
    EXPECT_FALSE(round.contains(QPoint(0, 0)));
    EXPECT_FALSE(round.contains(QPoint(120, 50)));
}

TEST(PictureButton, SunkFaceComesFromTheBoxAsInitButtonFoundIt)
{
    // Two buttons on twin boxes: one face is asked for at once, the other after its box has
    // been drawn on and moved. Both must be the face of the box InitButton saw.
    QWidget window;
    window.resize(300, 100);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(200, 120, 40));
    window.setPalette(pal);
    PictureBox *boxes[2];
    PictureButton buttons[2];
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new PictureBox(&window);
        boxes[i]->setGeometry(10, 10, 120, 50);
        boxes[i]->setBackColor(0x0000FFFF);
        buttons[i].InitButton(boxes[i], "Go", true, 0.75f, 7, 25, true);
    }
    const QImage atOnce = buttons[0].downImage().copy();
    boxes[1]->surface().fill(Qt::black);
    boxes[1]->move(150, 40);
    boxes[1]->setFont(QFont(QStringLiteral("Serif"), 20));
    EXPECT_EQ(buttons[1].downImage(), atOnce);
    EXPECT_NE(atOnce, buttons[0].upImage());
}

TEST(PictureButton, ShadingOnAnotherThreadGivesTheSameFaces)
{
    // The same box twice: built at once, and shaded on a worker thread while the window goes on.
    QWidget window;
    window.resize(300, 100);
    QPalette pal = window.palette();
    QImage backdrop(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            backdrop.setPixel(x, y, qRgb(x % 256, (x + y) % 256, y * 2));
    pal.setBrush(QPalette::Window, QBrush(backdrop));
    window.setPalette(pal);
    PictureBox *boxes[2];
    PictureButton buttons[2];
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new PictureBox(&window);
        boxes[i]->setGeometry(20, 20, 140, 50);
        boxes[i]->setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
    }
    buttons[0].InitButton(boxes[0], "Create list", true, 0.75f, 7, 25, true);
    auto shade = buttons[1].beginInit(boxes[1], "Create list", true, 0.75f, 7, 25, true);
    ASSERT_TRUE(shade);
    std::thread worker(shade);
    worker.join();
    buttons[1].finishInit();
    EXPECT_EQ(buttons[1].upImage(), buttons[0].upImage());
    EXPECT_EQ(boxes[1]->surface(), boxes[0]->surface());
    EXPECT_EQ(buttons[1].downImage(), buttons[0].downImage());
    // No box, nothing to do.
    EXPECT_FALSE(PictureButton().beginInit(nullptr, "x", true, 0.75f, 7, 25, true));
}

TEST(PictureButton, ButtonsSharingTheSurfaceBehindThemGetTheFacesTheyGetAlone)
{
    // Touching buttons on a patterned window, one at the top edge: the shared surface holds
    // every button's surroundings, and each face equals the one built from its own surface.
    QWidget window;
    window.resize(320, 120);
    QImage backdrop(320, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            backdrop.setPixel(x, y, qRgb((x * 3) % 256, (x + 2 * y) % 256, (y * 5) % 256));
    QPalette pal = window.palette();
    pal.setBrush(QPalette::Window, QBrush(backdrop));
    window.setPalette(pal);
    const QRect places[3] = {{0, 0, 140, 50}, {141, 0, 120, 50}, {0, 51, 140, 50}};
    PictureBox *alone[3], *shared[3];
    PictureButton aloneButtons[3], sharedButtons[3];
    for (int i = 0; i < 3; ++i) {
        alone[i] = new PictureBox(&window);
        shared[i] = new PictureBox(&window);
        for (PictureBox *box : {alone[i], shared[i]}) {
            box->setGeometry(places[i]);
            box->setBackColor(0x0000FFFF);
        }
    }
    for (int i = 0; i < 3; ++i)
        aloneButtons[i].InitButton(alone[i], "Create list", true, 0.75f, 7, 25, true);
    const QImage behind = PictureButton::surfaceBehind(&window, {shared[0], shared[1], shared[2]});
    for (int i = 0; i < 3; ++i) {
        auto shade = sharedButtons[i].beginInit(shared[i], "Create list", true, 0.75f, 7, 25, true, behind);
        ASSERT_TRUE(shade);
        shade();
        sharedButtons[i].finishInit();
        EXPECT_EQ(sharedButtons[i].upImage(), aloneButtons[i].upImage()) << i;
        EXPECT_EQ(sharedButtons[i].downImage(), aloneButtons[i].downImage()) << i;
        EXPECT_EQ(shared[i]->surface(), alone[i]->surface()) << i;
    }
}
