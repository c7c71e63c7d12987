// The calligraphy window and the stroke workbench driven through their controls: piles and
// targets, strokes drawn with the mouse on the pads, the candidates and their animations, undo,
// "Create list", and closing back to the main window.

#include "common/sharedstate.h"
#include "control.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "shell/menutable.h"
#include "strokes/strokeanimation.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/calligraphywindow.h"
#include "strokes/ui/candidatelabels.h"
#include "strokes/ui/strokeanimationview.h"
#include "strokes/ui/strokeswindows.h"
#include "strokes/ui/strokeworkbench.h"
#include "strokes/ui/writingpad.h"
#include "strokes_fixture.h"
#include "pageview.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using namespace brivola;

namespace {

// Takes the main window's place during a test: the two table and pile callbacks do nothing, and
// showMain only counts, so a test can tell from the count how often a window asked for the main
// window back.
class Hooks : public MainWindowHooks {
public:
    void ReadTables() override {}
    void CreatePiles() override {}
    void showMain() override { ++shown; }
    // Starts at zero for each test, because GoogleTest builds a new fixture object, and with it a
    // new Hooks, for each TEST_F.
    int shown = 0;
};

// The workbench's sample character, 学, with fewer strokes than it has.
const QString SampleStrokes = QStringLiteral("#2PO:80,40;100,70;#2PO:130,30;140,60;#4PR:200,30;170,70;");

// Seeds a small dictionary before each test and offers helpers that drive the windows as a user
// would: mouse sends single pointer events, drag builds a stroke from them, click presses a button
// by object name, and shown reads the candidates back as one string.
class CalligraphyWindowTest : public test::StrokesFixture {
protected:
    void SetUp() override
    {
        StrokesFixture::SetUp();
        // The hooks are a member of this fixture and are passed by address, so TearDown has to
        // withdraw them before the object is destroyed.
        MainWindowHooks::set(&hooks);
        addCharacter(u'十', page(QStringLiteral("#1PO:31,130;264,120;#3PO:129,25;144,264;")));
        // The stroke codes here run 3, 1N, 3, 1, and 中 below starts with the same four before its
        // fifth, 3PR. Drawing 口 therefore has to offer both characters.
        addCharacter(u'口', page(QStringLiteral("#3PO:65,89;99,212;#1NO:86,94;215,97;#3PO:215,97;187,178;#1PO:105,202;211,191;")));
        addCharacter(u'中', page(QStringLiteral("#3PO:55,86;84,163;#1NO:74,88;220,86;#3PO:220,86;199,129;#1PO:89,156;218,142;"
                                                "#3PR:127,22;141,258;")));
        // A null string stands for a character that has no animation page, while 国 still occurs in
        // the word 中国.
        addCharacter(u'国', QVariant(QMetaType(QMetaType::QString)));
        addCharacter(u'学', page(SampleStrokes));
        // The first argument spells the word as decimal UTF-16 codes, each closed by a colon:
        // 20013 is U+4E2D, 中, and 22269 is U+56FD, 国.
        addWord(QStringLiteral("20013:22269:"), QString::fromUtf8("中国"), QStringLiteral("zhong1 guo2"), QStringLiteral("China"));
        addWord(QStringLiteral("21313:"), QString::fromUtf8("十"), QStringLiteral("shi2"), QStringLiteral("ten"));
        // Puts 十 alone in category 2, which the pile test relies on. If the update fails, the
        // fatal assertion ends SetUp and GoogleTest skips the test body, but TearDown still runs.
        ASSERT_TRUE(words.exec(QStringLiteral("UPDATE List1 SET Category = 2 WHERE ChineseChars = ?"), {QString::fromUtf8("十")}));
        characters.close(); // the window rebuilds the codes through its own connection
    }
    void TearDown() override
    {
        // Runs before the base class cleans up, in the reverse order of SetUp, so that nothing
        // keeps pointing at the hooks member once the fixture is gone.
        MainWindowHooks::set(nullptr);
        StrokesFixture::TearDown();
    }
    static void mouse(QWidget *w, QEvent::Type type, QPointF at)
    {
        // Follows Qt's convention: a move reports no button as its cause but the left one as held,
        // and a release names the left button while none is held any longer.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the stack object is enough and a test
        // can check the result on its next line.
        QApplication::sendEvent(w, &e);
    }
    // Draws one stroke through the corners, with 20 moves on each leg. From (80,60) to (240,60)
    // the pointer advances 8 pixels at a time, and the twentieth move lands exactly on the corner.
    // The list must not be empty; a single corner gives a press and a release without a move.
    static void drag(QWidget *pad, QList<QPointF> corners)
    {
        mouse(pad, QEvent::MouseButtonPress, corners.first());
        for (qsizetype i = 1; i < corners.size(); ++i)
            for (int s = 1; s <= 20; ++s)
                mouse(pad, QEvent::MouseMove, corners.at(i - 1) + (corners.at(i) - corners.at(i - 1)) * s / 20);
        mouse(pad, QEvent::MouseButtonRelease, corners.last());
    }
    // What the window's candidate labels "Chars(0)".. show, in their order.
    static QString shown(const QWidget &window)
    {
        QString s;
        // The loop ends at the first number that has no label, so the names must run without gaps
        // from 0. Labels without a candidate add nothing to the string.
        for (int k = 0; auto *l = window.findChild<CandidateLabel *>(QStringLiteral("Chars(%1)").arg(k)); ++k)
            s += l->text();
        return s;
    }
    // The default argument is evaluated where click is called, so control receives the test's own
    // line and not this helper's. QPushButton::click also works on a hidden button, but does
    // nothing on a disabled one.
    static void click(QWidget *window, const char *name, std::source_location at = std::source_location::current())
    {
        test::control<QPushButton>(*window, name, at)->click();
    }
    Hooks hooks;
};

// Follows the path a user takes, from the menu entry to its target name, then to the registered
// window and the workbench it opens, and closes the pair in two different ways.
TEST_F(CalligraphyWindowTest, OpensFromTheTestsMenuAndTheLookupFromIt)
{
    registerStrokesWindows();
    const auto item = MenuTable::find(QStringLiteral("Calligraphy"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->guard, MenuGuard::StudyList);
    ASSERT_TRUE(WindowRegistry::has(item->target));
    // A QPointer becomes null when its window is deleted, which is what lets the checks after
    // closing ask whether the window still exists.
    QPointer<CalligraphyWindow> window = WindowRegistry::get<CalligraphyWindow>(item->target);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), QStringLiteral("FrmDraw"));
    click(window.data(), "cmdLookup");
    QPointer<StrokeWorkbenchWindow> workbench = WindowRegistry::get<StrokeWorkbenchWindow>(QStringLiteral("FrmDraw2"));
    ASSERT_TRUE(workbench);
    EXPECT_TRUE(workbench->isVisible());
    // Closing the calligraphy window closes the workbench it opened, whichever way it closes.
    window->close();
    EXPECT_TRUE(workbench.isNull() || !workbench->isVisible());
    // No event loop runs in the test, so deletions put off with deleteLater have to be delivered
    // by hand before the pointer can be expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(workbench.isNull());
    EXPECT_EQ(hooks.shown, 1);

    window = WindowRegistry::get<CalligraphyWindow>(item->target);
    click(window.data(), "cmdLookup");
    workbench = WindowRegistry::get<StrokeWorkbenchWindow>(QStringLiteral("FrmDraw2"));
    ASSERT_TRUE(workbench);
    // The second round leaves through the Return action instead of close(), and the workbench must
    // be gone in the same way.
    test::control<QAction>(*window, "Return")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(workbench.isNull());
}

TEST_F(CalligraphyWindowTest, WorkbenchButtonsSayWhatTheyDoAndThePadHasAHint)
{
    // The window is shown because isVisible() on the hint is true only when its ancestors are
    // visible as well.
    StrokeWorkbenchWindow bench;
    bench.show();
    // The buttons that carried their own names get words; the ones with words keep them.
    const struct {
        const char *name;
        const char *caption;
    } buttons[] = {{"Command1", "Trace row"},   {"Command2", "Next stroke"}, {"Command9", "Skip row"},
                   {"Command11", "Second player"}, {"Command6", "Start Full"},  {"Command7", "Start"},
                   {"Command3", "Next"},         {"Command4", "Create list"}, {"Command10", "Next"},
                   {"Command5", "Clear All"},    {"Command8", "Clear stroke"}};
    for (const auto &b : buttons) {
        auto *button = test::control<QPushButton>(bench, b.name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption)) << b.name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << b.name;
    }
    // The two "Next" buttons tell apart when the pointer rests on them.
    EXPECT_NE(test::control<QPushButton>(bench, "Command3")->toolTip(), test::control<QPushButton>(bench, "Command10")->toolTip());
    auto *position = test::control<QLineEdit>(bench, "Text1");
    EXPECT_TRUE(position->text().isEmpty());
    EXPECT_TRUE(position->isReadOnly());
    auto *drawingPad = test::control<WritingPad>(bench, "Picme2");
    // The position field reads x:y of the pointer on the pad, so moving from (30,40) to (31,42)
    // must leave 31:42 there.
    mouse(drawingPad, QEvent::MouseButtonPress, {30, 40});
    mouse(drawingPad, QEvent::MouseMove, {31, 42});
    EXPECT_EQ(position->text(), QStringLiteral("31:42"));
    mouse(drawingPad, QEvent::MouseButtonRelease, {31, 42});

    // A hint stands over the tracing pad and names its buttons.
    auto *hint = test::control<QLabel>(bench, "tracingHint");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    for (const char *caption : {"Trace row", "Next stroke", "Next"})
        EXPECT_TRUE(hint->text().contains(QLatin1String(caption))) << caption;
    const QRect pad = test::control<WritingPad>(bench, "PicMe")->geometry();
    // QRect::bottom() is the last row inside the rectangle, so the two may share one pixel row at
    // most. The next two checks require that hint and pad overlap horizontally.
    EXPECT_LE(hint->geometry().bottom(), pad.top());
    EXPECT_LT(hint->geometry().left(), pad.right());
    EXPECT_GT(hint->geometry().right(), pad.left());
}

// Covers the pile boxes, which all start ticked, and the walk through the targets that Start
// collects from them.
TEST_F(CalligraphyWindowTest, StartGathersTheTargetsOfTheTickedPiles)
{
    auto *window = new CalligraphyWindow;
    auto *target = test::control<QLineEdit>(*window, "TextBox1");
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(test::control<QCheckBox>(*window, QStringLiteral("CPile(%1)").arg(i))->isChecked());
    click(window, "Command1");
    EXPECT_EQ(target->text(), QString::fromUtf8("中"));
    // It takes two steps to get from 中 to 十, since the word 中国 comes first and its second
    // character lies between them.
    click(window, "Command2");
    click(window, "Command2");
    EXPECT_EQ(target->text(), QString::fromUtf8("十"));
    click(window, "Command2"); // past the end: the target stays
    EXPECT_EQ(target->text(), QString::fromUtf8("十"));

    // "All" unticks every pile: Start refuses, after clearing the pad.
    test::control<QCheckBox>(*window, "CPile(0)")->click();
    EXPECT_FALSE(test::control<QCheckBox>(*window, "CPile(3)")->isChecked());
    // A stroke is drawn first so that there is something to clear; otherwise the empty pattern and
    // candidates checked below would prove nothing.
    drag(test::control<WritingPad>(*window, "Picme2"), {{40, 140}, {280, 140}});
    click(window, "Command1");
    EXPECT_EQ(messages.last(), QString::fromLatin1(CalligraphyTargets::NoPileText));
    EXPECT_TRUE(window->lookup().writing().pattern().isEmpty());
    EXPECT_TRUE(shown(*window).isEmpty());
    // Pile 2 alone: only 十.
    test::control<QCheckBox>(*window, "CPile(3)")->click();
    click(window, "Command1");
    // Targets are kept as decimal codes without the colon: 21313 is U+5341, 十, the one word SetUp
    // moved to category 2. The box for that category is CPile(3), one number higher.
    EXPECT_EQ(window->targets().targets(), (QList<QString>{"21313"}));
    window->close();
}

TEST_F(CalligraphyWindowTest, DrawnStrokesOfferTheCharacterAndAClickPlaysIt)
{
    auto *window = new CalligraphyWindow;
    // The stroke codes are rebuilt before anything is drawn, because the candidates are looked up
    // by them. The button responds although it is hidden.
    click(window, "Command4"); // the hidden "Create list"
    EXPECT_EQ(messages.last(), QString::fromLatin1(RebuildDoneText));
    EXPECT_FALSE(test::control<QPushButton>(*window, "Command4")->isVisibleTo(window));

    auto *pad = test::control<WritingPad>(*window, "Picme2");
    auto *browser = test::control<HtmlView>(*window, "browser");
    drag(pad, {{80, 60}, {80, 230}});
    // One drag with a corner yields two codes, 1n and 3, so three drags make the four entries of
    // the pattern below.
    drag(pad, {{80, 60}, {240, 60}, {240, 230}});
    drag(pad, {{80, 230}, {240, 230}});
    EXPECT_EQ(window->lookup().writing().pattern(), QStringLiteral("3;1n;3;1;"));
    // 口 matches the drawn pattern completely and comes first; 中 only begins with it and needs one
    // more stroke.
    EXPECT_EQ(shown(*window), QString::fromUtf8("口中"));
    EXPECT_EQ(pad->image().pixel(80, 150), qRgb(0, 0, 0));

    auto *second = test::control<CandidateLabel>(*window, "Chars(1)");
    second->setFocus();
    mouse(second, QEvent::MouseButtonPress, {5, 5});
    EXPECT_TRUE(browser->isVisibleTo(window));
    // This stroke is the fifth of 中 and does not occur in 口, so finding it in the page proves that
    // the second label's character is the one played.
    EXPECT_TRUE(readFile(StrokeOrderPage::path()).contains("#3PR:127,22;141,258;"));
    mouse(test::control<CandidateLabel>(*window, "Chars(20)"), QEvent::MouseButtonPress, {5, 5}); // empty: nothing
    EXPECT_TRUE(browser->isVisibleTo(window));

    // Clear Last Stroke: the stroke is erased, the pattern shrinks, the candidates are asked again.
    click(window, "Command8");
    EXPECT_FALSE(browser->isVisibleTo(window));
    EXPECT_EQ(window->lookup().writing().pattern(), QStringLiteral("3;1n;3;"));
    // (160,230) is the middle of the bottom stroke just undone, and (80,150) lies on the first
    // one. Checking both tells a single undo from a cleared pad.
    EXPECT_EQ(pad->image().pixel(160, 230), qRgb(255, 255, 255));
    EXPECT_EQ(pad->image().pixel(80, 150), qRgb(0, 0, 0));
    EXPECT_EQ(shown(*window), QString::fromUtf8("口中"));

    click(window, "Command5");
    EXPECT_TRUE(window->lookup().writing().pattern().isEmpty());
    EXPECT_TRUE(shown(*window).isEmpty());
    EXPECT_EQ(pad->image().pixel(80, 150), qRgb(255, 255, 255));
    click(window, "Command8"); // nothing left to undo
    EXPECT_TRUE(window->lookup().writing().paths().isEmpty());
    window->close();
}

TEST_F(CalligraphyWindowTest, ClosingReturnsToTheMainWindow)
{
    auto *window = new CalligraphyWindow;
    window->show();
    window->close();
    EXPECT_EQ(hooks.shown, 1);
}

// Takes the workbench through its separate jobs in turn: finding a character by drawing, growing
// its preview stroke by stroke, and tracing the rows of the list.
TEST_F(CalligraphyWindowTest, WorkbenchTracesFindsAndRebuilds)
{
    auto *bench = new StrokeWorkbenchWindow;
    click(bench, "Command4");
    EXPECT_EQ(messages.last(), QString::fromLatin1(RebuildDoneText));

    auto *drawingPad = test::control<WritingPad>(*bench, "Picme2");
    // Horizontal first and then vertical, the order in which 十 is stored, since the lookup goes by
    // the sequence of strokes.
    drag(drawingPad, {{40, 140}, {280, 140}});
    drag(drawingPad, {{160, 20}, {160, 270}});
    EXPECT_EQ(shown(*bench).left(1), QString::fromUtf8("十"));
    mouse(test::control<CandidateLabel>(*bench, "Chars(0)"), QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(bench->chosen(), u'十');
    click(bench, "Command7"); // the first stroke of the chosen character
    // The apostrophe at the end is the closing quote of the page's value, so the match also shows
    // that no second stroke follows the first.
    EXPECT_TRUE(readFile(StrokeOrderPage::path()).contains("#1PO:31,130;264,120;'"));
    click(bench, "Command3");
    EXPECT_TRUE(readFile(StrokeOrderPage::path()).contains("#1PO:31,130;264,120;#3PO:129,25;144,264;'"));
    click(bench, "Command3"); // past the last stroke: the first alone again
    EXPECT_FALSE(readFile(StrokeOrderPage::path()).contains("#3PO"));

    click(bench, "Command5");
    EXPECT_TRUE(bench->lookup().writing().pattern().isEmpty());

    // Tracing: the list's first word is 中 (no previews move the list cursor).
    auto *tracingPad = test::control<WritingPad>(*bench, "PicMe");
    EXPECT_FALSE(tracingPad->isEnabled());
    click(bench, "Command1");
    EXPECT_TRUE(tracingPad->isEnabled());
    EXPECT_EQ(bench->tracing().index(), 1);
    // Stroke coordinates are divided by 1.3 to reach pad pixels, so (75,150) becomes pixel
    // (58,115). The first stroke of 中 runs from (55,86) to (84,163) and passes x 79 at that
    // height, which puts the probe inside its blue body.
    EXPECT_EQ(tracingPad->image().pixel(qRound(75 / 1.3), qRound(150 / 1.3)), qRgb(0, 0, 255));
    click(bench, "Command2");
    EXPECT_EQ(bench->tracing().index(), 2);
    drag(tracingPad, {{10, 10}, {50, 50}});
    EXPECT_EQ(bench->tracing().index(), 2); // the release redraws the stroke shown, no more
    // A row is traced by the first character of its word, so the step after 中国 leads to 十 and not
    // to 国.
    click(bench, "Command10"); // next row: 十
    EXPECT_EQ(bench->tracing().currentRow(), std::optional<char16_t>(u'十'));
    click(bench, "Command10"); // the last row stays
    click(bench, "Command9");
    EXPECT_EQ(bench->tracing().currentRow(), std::optional<char16_t>(u'十'));
    bench->close();
    EXPECT_EQ(hooks.shown, 0); // the workbench only closes itself
}

TEST_F(CalligraphyWindowTest, WorkbenchPlaysTheSample)
{
    registerStrokesWindows(); // the players that stand in the pages' applets
    auto *bench = new StrokeWorkbenchWindow;
    bench->show();
    // Looks the player up again on each call, because a button may have replaced the page and the
    // widget in it. It gives null unless exactly one player is embedded, so the tests assert the
    // result before using it.
    auto player = [bench]() -> StrokeAnimationView * {
        const auto embedded = test::embeddedWidgets(*test::control<HtmlView>(*bench, "browser"));
        return embedded.size() == 1 ? qobject_cast<StrokeAnimationView *>(embedded.first()) : nullptr;
    };

    // No candidate chosen: "Start" plays the sample's first stroke, "Next" one more.
    click(bench, "Command7");
    EXPECT_TRUE(test::control<HtmlView>(*bench, "browser")->isVisible());
    // Compares the whole file, including the final line break, so anything extra in the page would
    // fail here, unlike the contains checks elsewhere.
    EXPECT_EQ(readFile(StrokeOrderPage::path()), page(QStringLiteral("#2PO:80,40;100,70;")).toLatin1() + "\r\n");
    click(bench, "Command3");
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->animation().data().strokes.size(), 2);

    // "Start Full": the sample as stored.
    click(bench, "Command6");
    EXPECT_EQ(readFile(StrokeOrderPage::path()), page(SampleStrokes).toLatin1() + "\r\n");
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->animation().style(), PlayerStyle());

    // "Command11": the second player's page, played natively in its own style.
    click(bench, "Command11");
    const QByteArray second = readFile(StrokeOrderPage::path());
    EXPECT_TRUE(second.startsWith("<applet Archive = 'StrokePlayer.jar'"));
    // The second page writes the stroke codes in lower case, yet the player's data must come back
    // as the upper-case sample text, so reading them must not depend on case.
    EXPECT_TRUE(second.contains("value ='#2po:80,40;100,70;#2po:130,30;140,60;#4pr:200,30;170,70;'>"));
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->animation().data().toText(), SampleStrokes);
    EXPECT_EQ(player()->animation().style(), (PlayerStyle{SecondPlayerPage::StrokeIntervalMs, false, PlayerStyle::Grid::Mi}));
    bench->close();
}

} // namespace
