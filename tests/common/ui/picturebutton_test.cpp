#include "common/ui/picturebutton.h"
#include "common/ui/picturebox.h"

#include <QElapsedTimer>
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
