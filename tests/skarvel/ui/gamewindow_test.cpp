/*
 * Drives the real game window, its menus and its column order dialog over a temporary folder of
 * level files, plus the handler that turns termination signals into a quit step. A test writes its
 * files first, since the window reads the folder while it is built, then triggers menu actions or
 * sends keys and looks at the state of the game. Most tests advance the game by calling frame()
 * themselves, so that they do not depend on the timer. Choices made in the menus are checked both
 * in the running game and in the INI file.
 */
#include "game.h"
#include "inifile/inifile.h"
#include "gamewindow.h"
#include "orderdialog.h"
#include "quitsignals.h"
#include "control.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <functional>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace skarvel;
using brivola::test::control;

namespace {

class SkarvelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file object is local, so it is flushed and closed when SetUp returns, before a test
        // builds its window. Its two lines give the board of two blocks that later tests count on.
        QFile level(dir.filePath(QStringLiteral("Greetings.lvl")));
        ASSERT_TRUE(level.open(QIODevice::WriteOnly));
        level.write("你好|nǐ hǎo|hello\r\n谢谢|xièxie|thank you\r\n");
    }
    QAction *findAction(QWidget &window, const QString &text)
    {
        // The text must match exactly, and the first match wins. Texts such as "6" or "8" may
        // occur in more than one menu, so tests that want a row count also ask for a checkable
        // action.
        for (QAction *a : window.findChildren<QAction *>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SkarvelWindowTest, StartsAtTheTitleAndPlaysAChosenLevel)
{
    GameWindow window(dir.path());
    ASSERT_NE(window.game(), nullptr);
    EXPECT_EQ(window.game()->state, gsTitle);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("jmorwick"))));
    QAction *level = findAction(window, QStringLiteral("Greetings"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    level->trigger();
    EXPECT_EQ(window.game()->state, gsPlaying);
    ASSERT_EQ(window.game()->board.size(), 2);
    EXPECT_GT(window.game()->board[0]->wordWidth, 0); // measured in the column font
    // No event loop runs between these calls, so the timer cannot add frames of its own and the
    // count is exactly 5.
    for (int i = 0; i < 5; ++i)
        window.frame();
    EXPECT_EQ(window.game()->frameCount, 5);
}

TEST_F(SkarvelWindowTest, LevelWithLinuxLineEndsPlaysWordByWord)
{
    QFile level(dir.filePath(QStringLiteral("Linux.lvl")));
    ASSERT_TRUE(level.open(QIODevice::WriteOnly));
    // Lines end in a bare line feed here, unlike the other level files. The last word starts with
    // a character outside the BMP, which takes two UTF-16 units. Each line must still become one
    // block, so 3 are left.
    level.write("水|shuǐ|water\n火|huǒ|fire\n𠀀|qiū|hill\n");
    // Closing flushes the buffered text; without it the window could read an empty file.
    level.close();
    GameWindow window(dir.path());
    QAction *lfLevel = findAction(window, QStringLiteral("Linux"));
    ASSERT_NE(lfLevel, nullptr);
    lfLevel->trigger();
    EXPECT_EQ(window.game()->blocksLeft(), 3);
}

TEST_F(SkarvelWindowTest, LevelNamesWithAnAmpersandShowAsWritten)
{
    // List names may hold "&"; the menu must not take it for a shortcut mark.
    for (const char *name : {"R&B words.lvl", "Tom & Jerry.lvl"}) {
        QFile level(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(level.open(QIODevice::WriteOnly));
        level.write("水|shuǐ|water\r\n");
    }
    GameWindow window(dir.path());
    QStringList shown;
    // iconText() is the action's text with its shortcut marks removed, so it shows what the player
    // sees. A name put in unescaped as "R&B words" would come back as "RB words"; with the
    // ampersand doubled it comes back whole.
    for (QAction *a : window.findChildren<QAction *>())
        if (a->isCheckable())
            shown << a->iconText();
    EXPECT_TRUE(shown.contains(QStringLiteral("R&B words"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Tom & Jerry"))) << shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(SkarvelWindowTest, EveryLevelOfAFullFolderStaysOnTheScreen)
{
    // 500 level files (and Greetings): every level and every item of the Level menu must be
    // reachable on a 1280 x 900 screen, and a rebuilt game builds the same menus again.
    for (int i = 0; i < 500; ++i) {
        // The number is padded to three digits, so the names run from "Lesson 000" to "Lesson
        // 499".
        QFile level(dir.filePath(QStringLiteral("Lesson %1.lvl").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(level.open(QIODevice::WriteOnly));
        level.write("水|shuǐ|water\r\n");
    }
    GameWindow window(dir.path());
    QMenu *levelMenu = nullptr;
    for (QAction *a : window.menuBar()->actions())
        if (a->text() == QStringLiteral("Level"))
            levelMenu = a->menu();
    ASSERT_NE(levelMenu, nullptr);

    auto check = [&] {
        QStringList levels;
        // A std::function is used because the lambda has to call itself for each submenu.
        std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            EXPECT_LE(menu->sizeHint().height(), 900) << menu->title().toStdString();
            // The extra 4 leaves room for entries that are not levels, such as submenus and
            // commands.
            EXPECT_LE(menu->actions().size(), GameWindow::levelsPerMenu + 4) << menu->title().toStdString();
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    walk(a->menu());
                else if (a->isCheckable())
                    levels << a->text();
            }
        };
        walk(levelMenu);
        EXPECT_EQ(levels.size(), 501);
        // The list size shows that no level is lost, and the set size that none is listed twice.
        EXPECT_EQ(QSet<QString>(levels.begin(), levels.end()).size(), 501);
        EXPECT_TRUE(levels.contains(QStringLiteral("Lesson 499")));
        QStringList top;
        for (QAction *a : levelMenu->actions())
            top << a->text();
        EXPECT_TRUE(top.contains(QStringLiteral("Study Lists")));
        EXPECT_TRUE(top.contains(QStringLiteral("Save \".lvl\" Level File Now")));
    };
    check();
    // The first levels keep their Ctrl+number keys inside the submenus.
    EXPECT_EQ(findAction(window, QStringLiteral("Greetings"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    QAction *last = findAction(window, QStringLiteral("Lesson 499"));
    ASSERT_NE(last, nullptr);
    last->trigger();
    EXPECT_EQ(window.game()->state, gsPlaying);

    QAction *eightRows = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("8") && a->isCheckable())
            eightRows = a;
    ASSERT_NE(eightRows, nullptr);
    // The check after this uses the levelMenu pointer found earlier, so the rebuild must refill
    // that menu and not replace it.
    eightRows->trigger(); // another row count builds the game and its menus anew
    check();
}

TEST_F(SkarvelWindowTest, OpenDialogsHoldTheGame)
{
    GameWindow window(dir.path());
    window.show();
    window.game()->selectLevel(0);
    window.frame();
    const int before = window.game()->frameCount;
    // The start value of -1 can never equal a frame count, so the test also fails if the timer
    // callback does not run.
    int duringDialog = -1;
    // The message box below blocks in its own event loop, and this callback runs inside that loop.
    // It must close the box, or information() would not return. The ten frames it asks for must
    // leave the count as it was.
    QTimer::singleShot(0, &window, [&] {
        for (int i = 0; i < 10; ++i)
            window.frame();
        duringDialog = window.game()->frameCount;
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::information(&window, GameWindow::applicationTitle(), QStringLiteral("reading"));
    EXPECT_EQ(duringDialog, before);
    // The frame timer may already have run once the dialog was gone; frames go on either way.
    window.frame();
    EXPECT_GT(window.game()->frameCount, before);
}

TEST_F(SkarvelWindowTest, NewRowCountKeepsTheLevelsButChangedFilesAreReadAgain)
{
    GameWindow window(dir.path());
    // levelReads() counts how often the folder was read: once for the new window, still once after
    // a rebuild with the same files, and twice when a file has been added.
    EXPECT_EQ(window.levelReads(), 1);
    QAction *six = nullptr;
    QAction *eight = nullptr;
    for (QAction *a : window.findChildren<QAction *>()) {
        if (a->text() == QStringLiteral("6") && a->isCheckable())
            six = a;
        if (a->text() == QStringLiteral("8") && a->isCheckable())
            eight = a;
    }
    ASSERT_TRUE(six && eight);
    six->trigger();
    EXPECT_EQ(window.levelReads(), 1);
    ASSERT_NE(findAction(window, QStringLiteral("Greetings")), nullptr);

    QFile added(dir.filePath(QStringLiteral("Added.lvl")));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("a|b|c\r\n");
    added.close();
    // This action was looked up before the first rebuild, so the row count actions have to outlive
    // one.
    eight->trigger();
    EXPECT_EQ(window.levelReads(), 2);
    EXPECT_NE(findAction(window, QStringLiteral("Added")), nullptr);
}

TEST(SkarvelQuitSignals, TerminationAndCtrlCRunTheQuitStep)
{
    for (int signal : {SIGTERM, SIGINT}) {
        int runs = 0;
        {
            QuitSignals quit([&runs] { ++runs; });
            // This must hold before the signal is raised: with no handler installed, the default
            // action would end the whole test program.
            ASSERT_TRUE(quit.isActive());
            std::raise(signal);
            // The quit step runs from the event loop and not inside raise(), so events are
            // processed until it has run. The limit of 100 rounds of about 10 ms keeps a failure
            // from hanging the test.
            for (int i = 0; i < 100 && runs == 0; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_EQ(runs, 1) << signal;
    }
}

TEST_F(SkarvelWindowTest, RowsChoiceIsStoredAndRebuildsTheGame)
{
    GameWindow window(dir.path());
    // A level is started first so that the later return to the title shows that the game was
    // really rebuilt.
    window.game()->selectLevel(0);
    QAction *six = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("6") && a->isCheckable())
            six = a;
    ASSERT_NE(six, nullptr);
    six->trigger();
    EXPECT_EQ(window.game()->rows, 6);
    EXPECT_EQ(window.game()->state, gsTitle);
    IniFile ini(dir.filePath(QStringLiteral("wibbit.ini")));
    // The stored number is the place of the choice and not the row count: 6 rows is stored as 2.
    // The fallback of -1 would show that nothing was written.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Config"), QStringLiteral("mnuSubBoardRows"), -1), 2);

    QAction *speed = findAction(window, QStringLiteral("Ludicrous"));
    ASSERT_NE(speed, nullptr);
    speed->trigger();
    EXPECT_EQ(window.game()->stepDelay, 0);
    EXPECT_EQ(window.game()->penguin.animations[Penguin::Push].period, 0);
}

TEST_F(SkarvelWindowTest, ColumnOrderDialogWritesWhatItReadsAndMovesEntries)
{
    IniFile ini(dir.filePath(QStringLiteral("wibbit.ini")));
    OrderDialog dialog(ini);
    // The INI file did not exist before, so the dialog itself has stored the default order on
    // opening.
    EXPECT_EQ(ini.readString(QStringLiteral("ColumnData"), QStringLiteral("order"), QString()), QStringLiteral("012"));
    control<QListWidget>(dialog, "lstOrder")->setCurrentRow(2); // "Meanings" to the top
    dialog.moveSelected(-1);
    dialog.moveSelected(-1);
    dialog.moveSelected(-1); // already first: stays
    dialog.saveOrder();
    // Each digit is the place of one column, not the column at that place. With "Meanings" (column
    // 2) on top the list reads 2, 0, 1, so column 0 is at place 1, column 1 at place 2 and column
    // 2 at place 0: "120".
    EXPECT_EQ(ini.readString(QStringLiteral("ColumnData"), QStringLiteral("order"), QString()), QStringLiteral("120"));
    OrderDialog again(ini);
    EXPECT_EQ(control<QListWidget>(again, "lstOrder")->item(0)->text(), QStringLiteral("Meanings"));
}

TEST_F(SkarvelWindowTest, KeyTappedBetweenTwoFramesStillMovesThePenguin)
{
    GameWindow window(dir.path());
    QAction *level = findAction(window, QStringLiteral("Greetings"));
    ASSERT_NE(level, nullptr);
    level->trigger();
    ASSERT_EQ(window.game()->row, 1);
    // A quick tap: pressed and released before the next frame looks at the keys.
    auto tap = [&window](Qt::Key key) {
        for (int i = 0; i <= Game::keyRepeatFrames; ++i) // a key is taken once the repeat wait is over
            window.frame();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        // sendEvent() delivers at once, so press and release are both over before the next frame.
        // A game that only looked at which keys are down during a frame would miss the tap.
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &release);
        window.frame();
    };
    tap(Qt::Key_Up);
    EXPECT_EQ(window.game()->row, 0);
    tap(Qt::Key_Down);
    EXPECT_EQ(window.game()->row, 1);
}

// Escape closes a menu and leaves the menu bar with the keyboard, as in every window; the next
// steering key must move the block, not open the menu again. Keys and clicks go the way the
// window system hands them over, to whatever holds the keyboard.
TEST_F(SkarvelWindowTest, ArrowKeySteersAfterAMenuIsClosedWithEscape)
{
    GameWindow window(dir.path());
    window.show();
    window.activateWindow();
    // Keys sent to the native window reach the right widget only once the window is active, which
    // the window system may grant late.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAction *level = findAction(window, QStringLiteral("Greetings"));
    ASSERT_NE(level, nullptr);
    level->trigger();
    ASSERT_EQ(window.game()->row, 1);
    QWindow *handle = window.windowHandle();
    auto steer = [&](Qt::Key key) {
        for (int i = 0; i <= Game::keyRepeatFrames; ++i)
            window.frame();
        // Unlike the quick tap in the test above, the key stays down during the frame.
        QTest::keyPress(handle, key);
        window.frame();
        QTest::keyRelease(handle, key);
    };

    for (const QString &title : {QStringLiteral("Options"), QStringLiteral("Level")}) {
        QAction *menuAction = nullptr;
        for (QAction *a : window.menuBar()->actions())
            if (a->text() == title)
                menuAction = a;
        ASSERT_NE(menuAction, nullptr);
        // The click is sent to the window as a whole, so the title's position is converted from
        // menu bar to window coordinates.
        const QPoint onTitle = window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(menuAction).center());
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, onTitle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menuAction->menu(); }, 5000))
            << title.toStdString() << " did not open";
        QTest::keyClick(handle, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        // Lets events still queued from closing the menu be handled before the next key arrives.
        QCoreApplication::processEvents();

        const int before = window.game()->row;
        // Picks a direction that stays on the board: Up from row 1 gives 0, while from row 0 only
        // Down can move. The opposite key below then brings the block back, so both rounds start
        // from the same row.
        const Qt::Key key = before > 0 ? Qt::Key_Up : Qt::Key_Down;
        steer(key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the arrow key opened " << title.toStdString() << " again";
        EXPECT_EQ(window.game()->row, key == Qt::Key_Up ? before - 1 : before + 1) << title.toStdString();
        // Reached with a popup only if the check above failed; closing it lets the remaining
        // checks still run.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // The keys go on steering: the window has the keyboard back.
        steer(key == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(window.game()->row, before) << title.toStdString();
        EXPECT_TRUE(window.isVisible()) << "a key closed the game";
    }

    // A learner who goes on in the menus with another key keeps them: Left moves along the menu
    // bar, and Down then opens the menu there.
    QAction *help = window.menuBar()->actions().constLast();
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier,
                      window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(help).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == help->menu(); }, 5000));
    QTest::keyClick(handle, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    QCoreApplication::processEvents();
    // No steering key comes between Escape and Left, so the menu bar still has the keyboard, and
    // Down must open a menu here instead of moving the block.
    QTest::keyClick(handle, Qt::Key_Left);
    QTest::keyClick(handle, Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}
