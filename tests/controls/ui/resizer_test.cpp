/*
 * Checks how a Resizer makes the widgets in a window follow the window's size. The layout is
 * recorded when the window is first shown with some area, and later sizes are worked out from that
 * record by one factor across and one down. Tags can hold back single sides of a widget, Refresh()
 * applies changed tags without a resize, and Rebuild() takes the present layout as the new record.
 * Tests therefore show the window, let its events be handled, resize it, let events run again and
 * then compare rectangles.
 */
#include "controls/resizer/resizer.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using brivola::ResizeFlags;
using brivola::Resizer;

namespace {

// Called after each show and resize, because recording and scaling hang on events that may still
// be waiting.
void settle() { QApplication::processEvents(); }

class ResizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        button = new QPushButton(QStringLiteral("Start"), window.get());
        // At twice the window size this becomes (80, 60, 200, 40), a whole number on every side,
        // so those tests can compare exactly.
        button->setGeometry(40, 30, 100, 20);
        QFont font = button->font();
        font.setPointSizeF(10);
        button->setFont(font);
        frame = new QFrame(window.get());
        frame->setGeometry(200, 100, 160, 120);
        inner = new QLabel(QStringLiteral("inside"), frame);
        inner->setGeometry(10, 20, 60, 30);
        // Nothing is recorded yet at this point. Widgets that a test adds before the first showing
        // are therefore recorded with the others.
        resizer = new Resizer(window.get());
    }
    void showAndResize(int w, int h)
    {
        // Showing comes first so that 400 by 300 is the recorded size; the resize then scales by w
        // / 400 across and h / 300 down.
        window->show();
        settle();
        window->resize(w, h);
        settle();
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    QFrame *frame = nullptr;
    QLabel *inner = nullptr;
    Resizer *resizer = nullptr;
};

TEST(ResizeTag, SelectorsAfterThePrefix)
{
    // A tag without the whole prefix, even one letter short, lets a widget follow on all four
    // sides, while the prefix alone holds all four. Then a capital Y frees a side and a missing or
    // lower-case letter does not: "QUVRESIZENYNNYYYY" frees the top alone, since letters after the
    // fourth are ignored.
    struct Case { const char *tag; ResizeFlags flags; };
    const Case cases[] = {
        {"", {true, true, true, true}},
        {"Start", {true, true, true, true}},
        {"QUVRESIZ", {true, true, true, true}},
        {"QUVRESIZE", {false, false, false, false}},
        {"QuvResize", {false, false, false, false}},
        {"quvresize", {false, false, false, false}},
        // Left, Top, Width, Height selectors; flags are listed Top, Left, Width, Height.
        {"QUVRESIZEYYNN", {true, true, false, false}},
        {"quvresizeNNYY", {false, false, true, true}},
        {"QUVRESIZEyyyy", {false, false, false, false}},
        {"QUVRESIZEY", {false, true, false, false}},
        {"QUVRESIZENYNNYYYY", {true, false, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resizer::ParseResizeTag(QString::fromLatin1(c.tag)), c.flags) << c.tag;
}

TEST_F(ResizerTest, FirstShowingRecordsLaterResizesScale)
{
    resizer->setResizeFont(true);
    window->show();
    settle();
    ASSERT_TRUE(resizer->isRecorded());
    EXPECT_EQ(resizer->recordCount(), 3) << "button, frame and the label inside the frame";

    window->resize(800, 600);
    settle();
    EXPECT_EQ(button->geometry(), QRect(80, 60, 200, 40));
    EXPECT_EQ(frame->geometry(), QRect(400, 200, 320, 240));
    // The label is placed relative to its frame, so its own numbers double; the frame's new
    // position does not enter into them.
    EXPECT_EQ(inner->geometry(), QRect(20, 40, 120, 60));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 20);

    // The factors are now 2 across and 1 down, taken from the record and not from the present
    // layout: the button's top goes from 60 back to 30. Fonts take the smaller factor, so 20
    // points become 10 again.
    window->resize(800, 300);
    settle();
    EXPECT_EQ(button->geometry(), QRect(80, 30, 200, 20));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10) << "the smaller factor scales fonts";
}

TEST_F(ResizerTest, FontsKeepTheirSizeWithoutResizeFont)
{
    showAndResize(800, 600);
    EXPECT_EQ(button->geometry(), QRect(80, 60, 200, 40));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10);
}

// At this size the positions are rounded to almost nothing. The layout can come back exactly
// because each resize starts from the record and not from the rounded result.
TEST_F(ResizerTest, ShrinkingToNothingAndBackRestoresTheLayout)
{
    resizer->setResizeFont(true);
    showAndResize(1, 1);
    window->resize(400, 300);
    settle();
    EXPECT_EQ(button->geometry(), QRect(40, 30, 100, 20));
    EXPECT_EQ(inner->geometry(), QRect(10, 20, 60, 30));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10);
}

TEST_F(ResizerTest, WindowFirstShownWithoutHeightKeepsItsControlsOnceItGrows)
{
    auto *surface = new QWidget;
    QMainWindow main;
    main.setCentralWidget(surface);
    auto *label = new QLabel(QStringLiteral("kept"), surface);
    label->setGeometry(10, 20, 60, 30);
    Resizer mainResizer(&main);
    // A height of zero cannot serve as the base of a factor, so recording has to wait for the
    // first size with some area.
    surface->setFixedHeight(0); // the window opens with no room below its menu
    surface->setFixedWidth(300);
    main.show();
    settle();
    ASSERT_EQ(surface->height(), 0);
    EXPECT_FALSE(mainResizer.isRecorded());

    surface->setFixedHeight(200);
    settle();
    EXPECT_TRUE(mainResizer.isRecorded());
    EXPECT_EQ(label->geometry(), QRect(10, 20, 60, 30));
    // Recorded at 300 by 200, so this size doubles both ways.
    surface->setFixedSize(600, 400);
    settle();
    EXPECT_EQ(label->geometry(), QRect(20, 40, 120, 60));
}

TEST_F(ResizerTest, TagDecidesWhatFollowsAndIsReadAtEachRefresh)
{
    // Left and top follow; the two selectors left out count as no, so the size stays at 100 by 20.
    Resizer::setTag(button, QStringLiteral("QUVRESIZEYY"));
    Resizer::setTag(inner, QStringLiteral("quvresizeNNYY"));
    showAndResize(800, 600);
    EXPECT_EQ(button->geometry(), QRect(80, 60, 100, 20)) << "moves, keeps its size";
    EXPECT_EQ(inner->geometry(), QRect(10, 20, 120, 60)) << "keeps its place, takes the size";

    // The new tag is read at the next resize. It holds all four sides, so the button keeps the
    // place it has now and does not go back to the recorded one.
    Resizer::setTag(button, QStringLiteral("QUVRESIZE"));
    window->resize(400, 300);
    settle();
    EXPECT_EQ(button->geometry(), QRect(80, 60, 100, 20)) << "now fixed in all four";
    Resizer::setTag(button, QStringLiteral("Start"));
    // Applies the tag without a resize. The window is at its recorded size, factor 1, so the
    // button returns to its recorded place.
    resizer->Refresh();
    EXPECT_EQ(button->geometry(), QRect(40, 30, 100, 20));
}

// A widget added after the recording has no record and is left as it is until Rebuild() takes it
// in.
TEST_F(ResizerTest, LaterControlsWaitForRebuild)
{
    window->show();
    settle();
    auto *late = new QLabel(QStringLiteral("late"), window.get());
    late->setGeometry(10, 10, 50, 20);
    late->show();
    window->resize(800, 600);
    settle();
    EXPECT_EQ(late->geometry(), QRect(10, 10, 50, 20));

    resizer->Rebuild(); // the current layout at 800 x 600 becomes the reference
    // Half of the new reference in both directions: the late label shrinks from (10, 10, 50, 20)
    // to (5, 5, 25, 10), and the button from (80, 60, 200, 40) to its first size.
    window->resize(400, 300);
    settle();
    EXPECT_EQ(late->geometry(), QRect(5, 5, 25, 10));
    EXPECT_EQ(button->geometry(), QRect(40, 30, 100, 20));
}

TEST_F(ResizerTest, LayoutsPlaceTheirWidgetsAndCompositeInsidesAreLeftAlone)
{
    resizer->setResizeFont(true);
    auto *box = new QComboBox(window.get());
    box->setGeometry(10, 250, 100, 24);
    auto *managed = new QWidget(window.get());
    managed->setGeometry(150, 250, 200, 40);
    auto *layout = new QVBoxLayout(managed);
    auto *inLayout = new QLabel(QStringLiteral("laid out"));
    QFont font = inLayout->font();
    font.setPointSizeF(8);
    inLayout->setFont(font);
    layout->addWidget(inLayout);
    window->show();
    settle();
    // button, frame, inner, combo box, managed container, the label in its layout; not the
    // combo box's own insides.
    EXPECT_EQ(resizer->recordCount(), 6);
    window->resize(800, 600);
    settle();
    EXPECT_EQ(box->geometry(), QRect(20, 500, 200, 48));
    EXPECT_EQ(managed->geometry(), QRect(300, 500, 400, 80));
    EXPECT_EQ(inLayout->geometry(), managed->contentsRect().marginsRemoved(layout->contentsMargins()))
        << "the layout, not the resizer, places it";
    // The layout decides the label's place, but its font is still scaled by the resizer, from 8
    // points to 16.
    EXPECT_DOUBLE_EQ(inLayout->font().pointSizeF(), 16);
}

TEST_F(ResizerTest, KeepRatioMakesTheHeightFollowTheWidth)
{
    resizer->setKeepRatio(true);
    window->show();
    settle();
    const float ratio = resizer->heightRatio();
    ASSERT_GT(ratio, 0.0f);
    // The height asked for is overruled: 800 times the ratio 0.75 gives 600, so the button is
    // scaled by 2 in both directions.
    window->resize(800, 300);
    settle();
    EXPECT_FLOAT_EQ(ratio, 0.75f);
    EXPECT_NEAR(window->height(), window->width() * ratio, 1.0);
    EXPECT_EQ(button->geometry(), QRect(80, 60, 200, 40));
}

// The ratio kept is the inner area's as designed, not the whole window's: a menu bar (or a
// frame) does not grow with the window, and taking it into the ratio squashed the controls
// (2.0 across, less down).
TEST_F(ResizerTest, KeepRatioScalesTheControlsAlikeAcrossAndDown)
{
    QMainWindow main;
    auto *central = new QWidget;
    main.setCentralWidget(central);
    main.menuBar()->addMenu(QStringLiteral("&File"));
    auto *label = new QLabel(QStringLiteral("x"), central);
    label->setGeometry(40, 30, 100, 50);
    Resizer mainResizer(&main);
    mainResizer.setKeepRatio(true);
    main.resize(400, 300);
    main.show();
    settle();
    // The inner area as first shown. The height of the menu bar depends on the style, so the
    // expected values are worked out from this size and not written as numbers.
    const QSize designed = central->size();
    ASSERT_GT(main.height(), designed.height()) << "the menu bar stands above the inner area";
    EXPECT_FLOAT_EQ(mainResizer.heightRatio(), float(designed.height()) / float(designed.width()));

    // The width alone is doubled. The window must then grow by as much as the inner area needs to
    // double its height, while the menu bar keeps its own.
    main.resize(2 * main.width(), main.height()); // the learner drags the width only
    settle();
    EXPECT_EQ(central->width(), 2 * designed.width());
    EXPECT_NEAR(central->height(), 2 * designed.height(), 1);
    EXPECT_EQ(label->geometry(), QRect(80, 60, 200, 100));
}

TEST_F(ResizerTest, ShowingAgainRecordsAnew)
{
    showAndResize(800, 600);
    window->hide();
    settle();
    window->show();
    settle();
    ASSERT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(button->geometry(), QRect(80, 60, 200, 40)) << "recorded as it is now";
    window->resize(400, 300);
    settle();
    EXPECT_EQ(button->geometry(), QRect(40, 30, 100, 20));
}

TEST_F(ResizerTest, MainWindowScalesWithItsCentralWidget)
{
    QMainWindow main;
    auto *central = new QWidget;
    main.setCentralWidget(central);
    auto *label = new QLabel(QStringLiteral("x"), central);
    label->setGeometry(20, 20, 40, 20);
    main.menuBar()->addMenu(QStringLiteral("&File"));
    Resizer mainResizer(&main);
    main.resize(400, 300);
    main.show();
    settle();
    const QSize start = central->size();
    // Adding the inner area's height to the window's doubles that area, as the menu bar takes no
    // share of the gain. The factors below are still measured, and a difference of 1 allows for
    // rounding.
    main.resize(800, 300 + start.height());
    settle();
    const float sx = float(central->width()) / float(start.width());
    const float sy = float(central->height()) / float(start.height());
    EXPECT_NEAR(label->x(), 20 * sx, 1);
    EXPECT_NEAR(label->y(), 20 * sy, 1);
    EXPECT_NEAR(label->height(), 20 * sy, 1);
}

TEST(ResizerProperties, StoredFormLeavesOutFalse)
{
    QWidget window;
    // Declared after the window, so the resizer is destroyed first.
    Resizer resizer(&window);
    QVariantMap bag;
    resizer.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
    resizer.ReadProperties({{"ResizeFont", true}});
    EXPECT_TRUE(resizer.resizeFont());
    EXPECT_FALSE(resizer.keepRatio());
    resizer.WriteProperties(bag);
    // A false value leaves no key behind, so the bag holds just the one that was read as true.
    EXPECT_EQ(bag, QVariantMap({{"ResizeFont", true}}));
}

} // namespace
