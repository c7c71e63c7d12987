// The stroke-order pop-up, the glyph capture and the review list window.

#include "common/sharedstate.h"
#include "control.h"
#include "common/ui/htmlview.h"
#include "platform/programfolder.h"
#include "strokes/characterpick.h"
#include "strokes/strokeanimation.h"
#include "strokes/strokelistpages.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/glyphcapturewindow.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokelistwindow.h"
#include "strokes/ui/strokepopup.h"
#include "strokes/ui/strokeswindows.h"
#include "strokes_fixture.h"
#include "pageview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QTextBrowser>

using namespace brivola;

namespace {

// Drives the stroke windows through their real widgets and checks what ends up on screen and on
// disk. SetUp stores three characters; a test then writes an order page or a word list, opens a
// window, finds its controls by object name and presses buttons or emits link clicks. The pages
// embed StrokeAnimationView widgets, so counting these tells which characters can be played.
// Settings, the chosen character code and the page files live outside the windows, so a test must
// set them before the step that reads them. Windows that delete themselves are watched through
// QPointer.
class StrokeWindowsTest : public test::StrokesFixture {
protected:
    void SetUp() override
    {
        StrokesFixture::SetUp();
        registerStrokesWindows();
        // Each "#nPO:" part is one stroke with its points, so 中 has two strokes and 国 one. The
        // player and stroke counts in the tests rest on these pages.
        addCharacter(u'中', page(QStringLiteral("#3PO:30,40;40,200;#1PO:40,40;250,40;250,200;")));
        addCharacter(u'国', page(QStringLiteral("#3PO:30,40;40,200;")));
        // A typed null: the character is stored, but without a drawing. It gets no player in the
        // pop-up and counts as one missing character.
        addCharacter(u'文', QVariant(QMetaType(QMetaType::QString)));
    }
    // sendEvent runs the widget's handler before it returns, so the result can be checked at once,
    // apart from a deletion that is still queued.
    static void press(QWidget *w, Qt::MouseButton button)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Keeps the embedded widgets that cast to StrokeAnimationView, in the order they are reported.
    // A new page can replace them, so the list is fetched again after a page change.
    static QList<StrokeAnimationView *> players(HtmlView *view)
    {
        QList<StrokeAnimationView *> out;
        for (QWidget *w : test::embeddedWidgets(*view))
            if (auto *p = qobject_cast<StrokeAnimationView *>(w))
                out.append(p);
        return out;
    }
};

TEST_F(StrokeWindowsTest, PopupPlaysEveryCharacterOfTheWord)
{
    // Decimal codes of 中, 国 and 文, each ended by a colon.
    ASSERT_TRUE(StrokeOrderPage::Writehtml2(QStringLiteral("20013:22269:25991:")).written);
    QPointer<StrokeOrderPopup> popup = new StrokeOrderPopup;
    popup->show();
    auto *view = test::control<HtmlView>(*popup, "Browser");
    EXPECT_EQ(view->history().size(), 1) << "the page was read more than once on opening";
    const auto shown = players(view);
    // Three codes but two players, because 文 has a null page. The first player is 中 with its two
    // strokes.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0)->animation().data().strokes.size(), 2);
    EXPECT_TRUE(shown.at(0)->isPlaying());
    EXPECT_EQ(test::control<QLabel>(*popup, "lblCaption")->text(), QStringLiteral("Strokes"));

    // Writing the page again while the window is open shows the new page.
    ASSERT_TRUE(StrokeOrderPage::Writehtml(QStringLiteral("&H4E2D")).written);
    // &H4E2D is 20013 in hexadecimal, so the new page holds 中 alone and the count must drop from
    // two to one. The open window notices the change through the event loop, which has to be kept
    // running here, for three seconds at most.
    QElapsedTimer waited;
    waited.start();
    while (players(view).size() != 1 && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(players(view).size(), 1);
    ASSERT_TRUE(StrokeOrderPage::Writehtml2(QStringLiteral("20013:22269:")).written);
    // No event loop runs between hiding and showing, so show() itself has to read the page again
    // for the count to go from one to two.
    popup->hide();
    popup->show();
    EXPECT_EQ(players(view).size(), 2);
    delete popup;
}

TEST_F(StrokeWindowsTest, PopupCloseBoxAndResize)
{
    QPointer<StrokeOrderPopup> popup = new StrokeOrderPopup;
    popup->show();
    auto *closeMark = test::control<QLabel>(*popup, "imgClose");
    // Going narrower and then wider shows that the mark is placed from the current width: x is 682
    // at 702, 480 at 500 and 880 at 900.
    for (int w : {702, 500, 900}) {
        popup->resize(w, 501);
        EXPECT_EQ(closeMark->pos(), QPoint(w - 16 - 4, 4)) << w;
    }
    EXPECT_EQ(test::control<QLabel>(*popup, "lblCaption")->pos(), QPoint(9, 6));
    // The right button goes first, because the left press ends the window.
    press(closeMark, Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    press(closeMark, Qt::LeftButton);
    // Closing queues a deferred deletion. Until it is delivered, the QPointer would still hold the
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(StrokeWindowsTest, PopupWithoutPageOrDatabaseShowsNothing)
{
    // Removed before the pop-up is shown, because opening it reads the file.
    QFile::remove(StrokeOrderPage::path());
    StrokeOrderPopup popup;
    popup.show();
    auto *view = test::control<HtmlView>(popup, "Browser");
    EXPECT_TRUE(test::embeddedWidgets(*view).isEmpty());
    // An applet tag without readable strokes must not become a player. The check below asks for no
    // players, not for no widgets at all.
    ASSERT_TRUE(StrokeOrderPage::writeLines({QStringLiteral("<applet>garbage</applet>"), QString()}).written);
    popup.hide();
    popup.show();
    EXPECT_TRUE(players(view).isEmpty());
}

TEST_F(StrokeWindowsTest, AnimationTimelineWritesStrokesInOrder)
{
    // The second stroke is 42 units long, which takes 100 ms at the same speed. A position is the
    // index of the stroke and the share of it already written.
    const StrokeAnimation a(*AnimationPage::read(page(QStringLiteral("#1PO:0,0;210,0;#3PO:0,0;0,42;"))));
    // 210 units at 420 a second: 500 ms, then the pause.
    EXPECT_EQ(a.positionAt(0), (StrokeAnimation::Position{0, 0.0}));
    EXPECT_EQ(a.positionAt(250), (StrokeAnimation::Position{0, 0.5}));
    // Once the pause is over, the position is the start of the next stroke, not the end of the
    // last one.
    EXPECT_EQ(a.positionAt(500 + StrokeAnimation::PauseMs), (StrokeAnimation::Position{1, 0.0}));
    // At the end the index equals the number of strokes, one past the last stroke.
    EXPECT_EQ(a.positionAt(a.durationMs()), (StrokeAnimation::Position{2, 0.0}));
    // A pause follows the last stroke too, hence two pauses for two strokes.
    EXPECT_EQ(a.durationMs(), 500 + 100 + 2 * StrokeAnimation::PauseMs);
}

TEST_F(StrokeWindowsTest, ThePlayerStyleDecidesShadowAndGrid)
{
    const auto data = StrokeData::parse(u"#1PO:31,60;120,60;");
    ASSERT_TRUE(data);
    // Draws time 0, when nothing of the stroke is written yet, so a mark can come from the shadow
    // or the grid but not from the writing.
    auto frame = [&](const PlayerStyle &style) {
        // Qt leaves the pixels of a new image uninitialised, so the checks below rely on drawFrame
        // painting the paper too.
        QImage image(AnimationPage::Width, AnimationPage::Height, QImage::Format_RGB32);
        QPainter painter(&image);
        StrokeAnimation(*data, style).drawFrame(painter, image.rect(), 0);
        return image;
    };
    // Inside the writing square, pixels other than the paper's at the start of the animation.
    auto marked = [](const QImage &image, QRgb paper) {
        // Covers 300 by 300 pixels; each comparison adds 0 or 1.
        int n = 0;
        for (int y = 10; y < 310; ++y)
            for (int x = 10; x < 310; ++x)
                n += image.pixel(x, y) != paper;
        return n;
    };
    const QPoint onStroke(84, 68); // the middle of the stroke, away from the guide lines
    const QImage plain = frame({200, false, PlayerStyle::Grid::None});
    // The paper colour is read from one pixel. The zero count that follows proves the whole square
    // has it, so the other frames can be measured against it.
    const QRgb paper = plain.pixel(10, 10);
    EXPECT_EQ(marked(plain, paper), 0);
    const QImage shadow = frame({200, true, PlayerStyle::Grid::None});
    EXPECT_NE(shadow.pixel(onStroke), paper);
    const QImage grid = frame({200, false, PlayerStyle::Grid::Mi});
    EXPECT_EQ(grid.pixel(onStroke), paper);
    // One straight line a pixel wide marks at most 300 pixels here, so a higher count needs more
    // than one guide line.
    EXPECT_GT(marked(grid, paper), 300);
}

TEST_F(StrokeWindowsTest, GlyphCaptureSavesThePicture)
{
    // Read first, because the counter is shared and a saved picture raises it by one.
    const int before = shared().CaptureNumber;
    QPointer<GlyphCaptureWindow> capture = new GlyphCaptureWindow;
    capture->setText(QStringLiteral("中 "));
    capture->show();
    const QString path = capture->cmdCaptureActive_Click();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("0.bmp"));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(467, 466));
    // Black ink on white.
    int dark = 0;
    // Samples every fourth pixel both ways, 117 by 117 or 13689 points. White has grey value 255,
    // so a blank picture would count 0.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
    EXPECT_EQ(shared().CaptureNumber, before + 1);
    // The capture also ends its window, which is gone once the queued deletion is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(capture.isNull());
}

TEST_F(StrokeWindowsTest, ListWindowsStartOnTheirOwnPage)
{
    // Both shipped start pages in the program folder: a list window shows its own.
    for (const char *name : {"start.html", "strokestart.html"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRIVOLA_BUILD_DATA_DIR "/") + QLatin1String(name),
                                ProgramFolder::path() + QLatin1Char('/') + QLatin1String(name)));
    // Built after the files are copied, because the start page is already loaded by the
    // constructor. Neither window is shown in this test.
    StrokeReviewListWindow review;
    MissingStrokesListWindow missing;
    // The casts bring both window types to their common base, so one loop can test them; the trace
    // names the window when a check fails.
    for (StrokeListWindow *window : {static_cast<StrokeListWindow *>(&review), static_cast<StrokeListWindow *>(&missing)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto *view = test::control<HtmlView>(*window, "Browser");
        const QString shown = view->browser()->toPlainText();
        EXPECT_TRUE(shown.contains(QLatin1String("Create file")));
        EXPECT_TRUE(shown.contains(QLatin1String("Back")));
        EXPECT_FALSE(shown.contains(QLatin1String("annotation"), Qt::CaseInsensitive));
        EXPECT_FALSE(shown.contains(QLatin1String("Paste")));
        // Back to the start page from a list is no pick.
        test::control<QPushButton>(*window, "Command1")->click();
        test::control<QPushButton>(*window, "Command2")->click();
        EXPECT_TRUE(view->location().endsWith(QLatin1String(StrokeListTexts::StartPage)));
        EXPECT_EQ(ChosenCharCode(), 0);
    }
}

TEST_F(StrokeWindowsTest, ReviewListLinksAndPlaysAndCleansUp)
{
    addWord(QStringLiteral("20013:22269:25991:"), QStringLiteral("中国文"), QStringLiteral("zhōngguó wén"), QStringLiteral("China"));
    // "Create file" turns the list named here into a page, so the name is set before the click.
    shared().CurrentList = QStringLiteral("List1");
    QPointer<StrokeReviewListWindow> window = new StrokeReviewListWindow;
    window->show();
    auto *view = test::control<HtmlView>(*window, "Browser");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stroke Order List"));
    test::control<QPushButton>(*window, "Command1")->click(); // "Create file"
    EXPECT_EQ(view->location(), StrokeListPages::listPagePath(QStringLiteral("List1")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stroke Order List"));
    // Stands in for a mouse click on the link. 22269 is 国, so its page has one player.
    emit view->browser()->anchorClicked(QUrl::fromLocalFile(StrokeListPages::characterPagePath(22269)));
    ASSERT_EQ(players(view).size(), 1);
    test::control<QPushButton>(*window, "Command2")->click(); // "Back"
    EXPECT_EQ(view->location(), StrokeListPages::listPagePath(QStringLiteral("List1")));
    window->close();
    // The folder is checked after the deletion is delivered, so pages removed by the destructor
    // count as cleaned up too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QDir(StrokeListPages::folder()).entryList({QStringLiteral("*.html")}, QDir::Files).isEmpty());
}

TEST_F(StrokeWindowsTest, MissingListCaptionCountsAndUnreadableListTells)
{
    addWord(QStringLiteral("25991:"), QStringLiteral("文"), QStringLiteral("wén"), QStringLiteral("script"));
    shared().CurrentList = QStringLiteral("List1");
    MissingStrokesListWindow window;
    auto *createFile = test::control<QPushButton>(window, "Command1");
    createFile->click();
    // The title is the number of characters without a drawing, here 文 alone.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("1"));
    // The same window now meets a list it cannot read: the count must fall from 1 to 0 instead of
    // keeping the old value.
    shared().CurrentList = QStringLiteral("Gone");
    createFile->click();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("0"));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The list Gone could not be read")));
}

TEST_F(StrokeWindowsTest, PickWithoutServiceKeepsTheListUsable)
{
    addWord(QStringLiteral("25991:"), QStringLiteral("文"), QStringLiteral("wén"), QStringLiteral("script"));
    shared().CurrentList = QStringLiteral("List1");
    shared().ServerIP.clear();
    // A left-over pick. The constructor must clear it, as the check before show() proves.
    ChosenCharCode() = 5;
    QPointer<MissingStrokesListWindow> window = new MissingStrokesListWindow;
    EXPECT_EQ(ChosenCharCode(), 0);
    window->show();
    auto *view = test::control<HtmlView>(*window, "Browser");
    test::control<QPushButton>(*window, "Command1")->click(); // "Create file"
    emit view->browser()->anchorClicked(QUrl::fromLocalFile(StrokeListPages::characterPagePath(25991)));
    // The title takes the code although the request fails, while the chosen code stays 0, so a
    // failed request cannot be taken for a pick.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("25991"));
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_FALSE(messages.messages.isEmpty()); // the learner is told the service cannot be asked
    EXPECT_TRUE(window->isVisible());
    // A page name that is no character number picks nothing.
    const int before = static_cast<int>(messages.messages.size());
    view->setHtml(QString(), StrokeListPages::folder() + QStringLiteral("/99999.html"));
    EXPECT_EQ(messages.messages.size(), before);
    delete window;
}

} // namespace
