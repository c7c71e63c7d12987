#pragma once
// The game window: a 640 x 480 board under the menu bar, the 33 ms frame timer, the keys and
// the joystick, window or full screen, and the menus that choose levels and settings.

#include "artwork.h"
#include "boardpainter.h"
#include "gamerandom.h"
#include "gamesettings.h"
#include "inifile/inifile.h"
#include "joystick.h"
#include "levelfolders.h"
#include "textconv.h"

#include <QImage>
#include <QMainWindow>
#include <QSet>
#include <QTimer>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;

namespace skarvel {

class Game;
struct Input;

// Shows the board at its own size, or scaled to fit and centred on black when the window is
// larger or smaller (a maximised window, full screen, a window manager that ignores the size).
class BoardView : public QWidget {
public:
    explicit BoardView(const QImage &image, QWidget *parent = nullptr);
    QSize sizeHint() const override { return m_image.size(); }
protected:
    void paintEvent(QPaintEvent *) override;
private:
    const QImage &m_image;
};

class GameWindow : public QMainWindow {
public:
    explicit GameWindow(QString programFolder, QWidget *parent = nullptr);
    ~GameWindow() override;

    static QString applicationTitle();
    // The most entries a level menu holds; more levels go into submenus, so every one stays on
    // the screen however many files there are.
    static constexpr int levelsPerMenu = 25;

    Game *game() const { return m_game.get(); }
    // One frame of the timer (public for tests and scripted runs). No frame runs while a menu,
    // a message box or a dialog is open: the game waits for the learner.
    void frame();
    // How often the level files were read since the window was made.
    int levelReads() const { return m_levelReads; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void createGame();
    // The levels for a new game: read anew when a file changed or the fonts or column order did.
    LevelCatalogue levelCatalogue(const GameSettings &settings);
    // Puts the level items into `menu` before `before`, in submenus when there are more than fit.
    void placeLevelItems(QMenu *menu, QAction *before, const QList<QAction *> &items,
                         const QList<LevelMenuEntry> &entries);
    void selectLevel(int index);
    void chooseSetting(Choice which, int position);
    void chooseFont(int slot);
    void columnOrder();
    void saveLevelNow();
    void setFullScreen(bool on);
    void applyFonts();
    void setActive(bool active);
    Input heldInput();
    static bool isSteeringKey(const QKeyEvent &key);
    // Escape closed a menu: the menu bar keeps the keyboard (as window menus do), but the next
    // steering key goes to the game instead of opening the menu again.
    void watchMenuClosing(QMenu *menu);

    QString m_folder;
    IniFile m_ini;
    SjisTable m_sjis;
    Artwork m_art;
    BoardPainter m_painter;
    QImage m_back;
    BoardView *m_view;
    QTimer m_timer;
    ClockRandom m_random;
    Joystick m_joystick;
    std::unique_ptr<Game> m_game;
    std::array<FontSpec, 3> m_columnFonts;
    BoardFonts m_fonts;
    bool m_building = false;
    bool m_busy = false;
    bool m_fullScreen = false;
    bool m_menuLeftWithEscape = false;
    QSet<int> m_held;
    // Keys pressed since the last frame: a tap shorter than a frame still counts as held once.
    QSet<int> m_tapped;
    void forgetKeys();
    QList<LevelFileEntry> m_listedFiles;
    LevelCatalogue m_catalogue;
    ColumnOrder m_catalogueOrder = defaultColumnOrder;
    bool m_catalogueValid = false;
    int m_levelReads = 0;

    QMenu *m_levelMenu = nullptr;
    QMenu *m_japaneseMenu = nullptr;
    QMenu *m_chineseMenu = nullptr;
    QAction *m_levelSeparator = nullptr;
    QActionGroup *m_levelGroup = nullptr;
    QList<QAction *> m_levelActions;
    QList<QMenu *> m_levelGroupMenus; // the submenus that hold levels when a menu has too many
    std::array<QList<QAction *>, ChoiceCount> m_choiceActions;
    QAction *m_useStats = nullptr;
    QAction *m_disableGraphics = nullptr;
    QAction *m_fullScreenAction = nullptr;
};

} // namespace skarvel
