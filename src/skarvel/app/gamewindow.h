#pragma once
// The game window: a 640 x 480 board under the menu bar, the 33 ms frame timer, the keys and
// the joystick, window or full screen, and the menus that choose levels and settings.

#include "artwork.h"
#include "boardpainter.h"
#include "gamerandom.h"
#include "gamesettings.h"
#include "inifile.h"
#include "joystick.h"
#include "textconv.h"

#include <QImage>
#include <QMainWindow>
#include <QSet>
#include <QTimer>
#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

namespace skarvel {

class Game;
struct Input;

class BoardView : public QWidget {
public:
    explicit BoardView(const QImage &image, QWidget *parent = nullptr);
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

    Game *game() const { return m_game.get(); }
    // One frame of the timer (public for tests and scripted runs).
    void frame();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildMenus();
    void createGame();
    void rebuildLevelMenus();
    void selectLevel(int index);
    void chooseSetting(Choice which, int position);
    void chooseFont(int slot);
    void columnOrder();
    void saveLevelNow();
    void setFullScreen(bool on);
    void applyFonts();
    void setActive(bool active);
    Input heldInput();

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
    QSet<int> m_held;

    QMenu *m_levelMenu = nullptr;
    QMenu *m_japaneseMenu = nullptr;
    QMenu *m_chineseMenu = nullptr;
    QAction *m_levelSeparator = nullptr;
    QActionGroup *m_levelGroup = nullptr;
    QList<QAction *> m_levelActions;
    std::array<QList<QAction *>, ChoiceCount> m_choiceActions;
    QAction *m_useStats = nullptr;
    QAction *m_disableGraphics = nullptr;
    QAction *m_fullScreenAction = nullptr;
};

} // namespace skarvel
