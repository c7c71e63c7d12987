/*
 * Runs the game in a main window: a timer calls frame() about 30 times a second, which gathers
 * keys and joystick, advances the Game, paints it into the back buffer m_back and asks the
 * BoardView to show it. Menu commands write their choice to the ini file and then either pass it
 * to the running Game or call createGame(), which loads the settings again and builds a new one.
 * Everything shares one thread, and since reading levels handles events on the way, m_building and
 * m_busy keep frames and commands out at the wrong moment. Level files are read again only when
 * the kept catalogue no longer fits.
 */
#include "gamewindow.h"

#include "aboutdialog.h"
#include "game.h"
#include "levelfolders.h"
#include "orderdialog.h"
#include "quitsignals.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QScreen>

namespace skarvel {

namespace {

constexpr int boardW = Game::boardWidth;
constexpr int boardH = Game::boardHeight;

const char keysMessage[] = "Arrow Keys: Up, Down, Right\n\r";
const char readingLevels[] = "Reading the levels...";
// The progress window shows when reading lasts this long; events are handled this often meanwhile.
constexpr int readingWindowAfterMs = 400;
constexpr int eventsEveryMs = 40;

// The stored number has red in its lowest byte and blue in the third: 0x0000FF is red and 0xFF0000
// is blue. toBgr() is the exact reverse, apart from the alpha value, which is not stored.
QColor fromBgr(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 toBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Point sizes are turned into pixels at 96 dots an inch, as the board was laid out for.
QFont toQFont(const FontSpec &spec)
{
    QFont font(spec.name);
    // A size of 12 points becomes 16 pixels. The lower bound of 1 is there because Qt accepts only
    // pixel sizes above zero.
    font.setPixelSize(qMax(1, qRound(spec.size * 96.0 / 72.0)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

// A file name as a menu shows it: a "&" of the name is text, not the mark of a menu shortcut.
QString menuText(const QString &name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The view takes no focus, so key presses reach the GameWindow. With WA_OpaquePaintEvent Qt does
// not clear the background first, so paintEvent() has to cover every pixel itself, which is why it
// fills the borders with black.
BoardView::BoardView(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (size() == m_image.size()) {
        p.drawImage(0, 0, m_image);
        return;
    }
    // Full screen: the board scaled to fit, centred on black.
    p.fillRect(rect(), Qt::black);
    // On a 1920 x 1080 view the 640 x 480 board becomes 1440 x 1080 and starts at x = 240.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
}

QString GameWindow::applicationTitle()
{
    return QStringLiteral("Skarvel Wibbit - brivola");
}

// The order matters. The character table and the column fonts have to be ready before
// createGame(), because reading levels uses the table and measures texts in those fonts; the menus
// have to exist because createGame() sets their check marks and fills in the levels. m_building
// stays true throughout, so commands and frames do nothing yet, and the timer starts last.
GameWindow::GameWindow(QString programFolder, QWidget *parent)
    : QMainWindow(parent),
      m_folder(std::move(programFolder)),
      m_ini(m_folder + QLatin1Char('/') + QString::fromLatin1(settingsFileName)),
      m_art(Artwork::create()),
      m_painter(m_art),
      m_back(boardW, boardH, QImage::Format_ARGB32_Premultiplied),
      m_view(new BoardView(m_back, this))
{
    m_building = true;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(applicationTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    m_back.fill(Qt::black);
    m_view->setMinimumSize(boardW / 2, boardH / 2);
    setCentralWidget(m_view);
    m_sjis.load(m_folder);

    // The substitutes are used where the system does not have the named font.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
    m_fonts.score = QFont(QStringLiteral("Arial"));
    m_fonts.score.setPixelSize(16);
    const FontSpec builtIn = defaultColumnFont();
    for (int i = 0; i < 3; ++i)
        m_columnFonts[std::size_t(i)] = readFont(m_ini, QString::fromLatin1(configSection),
                                                  QString::fromLatin1(fontKeyPrefix) + QString::number(i), builtIn);
    applyFonts();
    buildMenus();

    m_timer.setInterval(33);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &GameWindow::frame);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { setActive(s == Qt::ApplicationActive); });
    createGame();
    m_building = false;
    resize(sizeHint()); // the board at its own size
    m_timer.start();
}

GameWindow::~GameWindow() = default;

void GameWindow::applyFonts()
{
    for (int i = 0; i < 3; ++i) {
        m_fonts.column[std::size_t(i)] = toQFont(m_columnFonts[std::size_t(i)]);
        m_fonts.colour[std::size_t(i)] = fromBgr(m_columnFonts[std::size_t(i)].color);
    }
}

// Builds the fixed part of the menus once; the levels are put in by createGame(), above
// m_levelSeparator or into the two study menus. The handlers hang on triggered, which Qt sends for
// a user's choice but not for setChecked(), so createGame() can set the check marks without
// writing settings back.
void GameWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);

    m_levelMenu = menuBar()->addMenu(QStringLiteral("Level"));
    m_levelSeparator = m_levelMenu->addSeparator();
    QMenu *study = m_levelMenu->addMenu(QStringLiteral("Study Lists"));
    m_japaneseMenu = study->addMenu(QStringLiteral("JMorwick"));
    m_chineseMenu = study->addMenu(QStringLiteral("CMorwick"));
    m_levelMenu->addSeparator();
    m_levelMenu->addAction(QStringLiteral("Save \".lvl\" Level File Now"), this, &GameWindow::saveLevelNow);
    m_levelGroup = new QActionGroup(this);

    QMenu *options = menuBar()->addMenu(QStringLiteral("Options"));
    for (int c = 0; c < ChoiceCount; ++c) {
        const ChoiceMenu &choice = choiceMenu(Choice(c));
        QMenu *sub = options->addMenu(QString::fromLatin1(choice.caption));
        auto *group = new QActionGroup(this);
        for (int i = 0; i < choice.items.size(); ++i) {
            QAction *item = sub->addAction(QString::fromLatin1(choice.items[i].caption));
            item->setCheckable(true);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [this, c, i] { chooseSetting(Choice(c), i); });
            // The actions are kept in the order of choice.items, so one position serves as index
            // into both and as the value in the ini file.
            m_choiceActions[std::size_t(c)].append(item);
        }
    }
    m_disableGraphics = options->addAction(QStringLiteral("Disable Graphic Effects"));
    m_disableGraphics->setCheckable(true);
    // Only the setting is written here, as frame() reads the check mark itself every time.
    connect(m_disableGraphics, &QAction::triggered, this, [this](bool on) {
        m_ini.writeBool(QString::fromLatin1(configSection), QString::fromLatin1(disableGraphicsKey), on);
    });
    m_useStats = options->addAction(QStringLiteral("Save/Use Level Stats"));
    m_useStats->setCheckable(true);
    connect(m_useStats, &QAction::triggered, this, [this](bool on) {
        m_ini.writeBool(QString::fromLatin1(configSection), QString::fromLatin1(useStatsKey), on);
        if (m_game)
            m_game->setUseStats(on);
    });
    options->addSeparator();
    QMenu *fonts = options->addMenu(QStringLiteral("Fonts"));
    const char *fontItems[3] = {"Word Font...", "Phonetic Reading Font...", "English Meaning Font..."};
    for (int i = 0; i < 3; ++i)
        fonts->addAction(QString::fromLatin1(fontItems[i]), this, [this, i] { chooseFont(i); });
    options->addAction(QStringLiteral("Column Order..."), this, &GameWindow::columnOrder);
    m_fullScreenAction = options->addAction(QStringLiteral("Full Screen"));
    m_fullScreenAction->setCheckable(true);
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F4));
    connect(m_fullScreenAction, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
    addAction(m_fullScreenAction);
    options->addSeparator();

    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Keys..."), this, [this] {
        QMessageBox::information(this, applicationTitle(), QString::fromLatin1(keysMessage));
    });
    help->addAction(QStringLiteral("About..."), this, [this] {
        AboutDialog about(m_folder, this);
        about.exec();
    });

    for (QMenu *menu : {file, m_levelMenu, options, help})
        watchMenuClosing(menu);
    menuBar()->installEventFilter(this);
}

// Sets the flag that eventFilter() relies on. The check waits for a zero timer because at
// aboutToHide the menu is still open and the keyboard focus has not settled.
void GameWindow::watchMenuClosing(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this] { m_menuLeftWithEscape = false; });
    // A menu closed with Escape hands the keyboard to the menu bar once it is hidden; a click
    // elsewhere, a chosen item or a move to the next menu does not.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_menuLeftWithEscape = !QApplication::activePopupWidget() && menuBar()->hasFocus();
        });
    });
}

// Any modifier but the keypad's rules a key out, so Ctrl+K or Ctrl+2 stays free for shortcuts. The
// digits 8, 2 and 6 steer only from the keypad, while the letters and arrows steer from either
// place.
bool GameWindow::isSteeringKey(const QKeyEvent &key)
{
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_K: case Qt::Key_J: case Qt::Key_L:
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Right:
        return true;
    case Qt::Key_8: case Qt::Key_2: case Qt::Key_6:
        return key.modifiers() == Qt::KeypadModifier;
    default:
        return false;
    }
}

// Lets the learner steer straight away after leaving a menu with Escape, when the menu bar still
// has the keyboard. A steering key arrives twice: first as ShortcutOverride, which is accepted so
// that Qt goes on to send it as a key press, then as KeyPress, which is passed on to the window.
// Without the flag, or for other objects, events take their normal way.
bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != menuBar() || !m_menuLeftWithEscape)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        m_menuLeftWithEscape = false;
    } else if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isSteeringKey(*key)) {
            if (event->type() == QEvent::KeyPress)
                m_menuLeftWithEscape = false; // the learner goes on in the menus
            return QMainWindow::eventFilter(watched, event);
        }
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // no shortcut takes it: it is a key press of the game
            return true;
        }
        // The menu bar lets go of the keyboard, and the key steers the block.
        m_menuLeftWithEscape = false;
        // The focus moves before the key is sent on, so that its release also arrives at the
        // window and keyReleaseEvent() can take it out of the held keys.
        setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(this, key);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Replaces the game and the level menus with ones made from the current settings in the ini file,
// so callers have to save a change first. m_building is set because levelCatalogue() handles
// events while m_game is empty; frame() and the commands return at once meanwhile. The former
// value is put back at the end, as the constructor is still building when it calls this.
void GameWindow::createGame()
{
    const bool wasBuilding = m_building;
    m_building = true;
    m_game.reset(); // no frame runs in between: frames and commands share this thread
    const GameSettings settings = GameSettings::load(m_ini);
    for (int c = 0; c < ChoiceCount; ++c)
        m_choiceActions[std::size_t(c)][settings.positions[std::size_t(c)]]->setChecked(true);
    m_useStats->setChecked(settings.useStats);
    m_disableGraphics->setChecked(settings.disableGraphics);

    const LevelCatalogue catalogue = levelCatalogue(settings);
    m_game = std::make_unique<Game>(settings, catalogue.levels, m_random);

    // Level menus: the program folder's levels above the first separator, the study lists below.
    for (QAction *a : std::as_const(m_levelActions)) {
        // Deleting an action also takes it out of the menu that shows it. The submenus belong to
        // the window and would stay behind, so they are deleted separately.
        m_levelGroup->removeAction(a);
        delete a;
    }
    m_levelActions.clear();
    qDeleteAll(m_levelGroupMenus);
    m_levelGroupMenus.clear();
    QSet<QKeySequence> usedShortcuts;
    auto fill = [&](QMenu *menu, QAction *before, const QList<LevelMenuEntry> &entries) {
        int number = 0;
        for (const LevelMenuEntry &entry : entries) {
            auto *item = new QAction(menuText(entry.name), this);
            item->setCheckable(true);
            m_levelGroup->addAction(item);
            if (number < 8) {
                // Ctrl+1 to Ctrl+8 in every menu; where two menus share one, the first menu keeps it.
                const QKeySequence key(Qt::CTRL | Qt::Key(Qt::Key_1 + number));
                if (!usedShortcuts.contains(key)) {
                    item->setShortcut(key);
                    usedShortcuts.insert(key);
                    addAction(item);
                }
            }
            ++number;
            const int index = entry.index;
            connect(item, &QAction::triggered, this, [this, index] { selectLevel(index); });
            m_levelActions.append(item);
        }
        // The entries just made are the tail of m_levelActions: with 10 actions from earlier menus
        // and 4 new ones, mid(10) gives the 4. A null before makes Qt append to the end of the
        // menu.
        placeLevelItems(menu, before, m_levelActions.mid(m_levelActions.size() - entries.size()), entries);
    };
    fill(m_levelMenu, m_levelSeparator, catalogue.mainMenu);
    fill(m_japaneseMenu, nullptr, catalogue.japaneseMenu);
    fill(m_chineseMenu, nullptr, catalogue.chineseMenu);
    m_building = wasBuilding;
}

// Items and entries run in parallel and have equal length. A short list goes straight into the
// menu; a longer one is split and each part is placed by a further call, which may split again. If
// levelsPerMenu were 10, 250 levels would need 25 groups of 10, so perGroup rises to 100 and three
// submenus of 84, 83 and 83 result, each split once more. levelsPerMenu has to be above 1, or
// perGroup would never grow.
void GameWindow::placeLevelItems(QMenu *menu, QAction *before, const QList<QAction *> &items,
                                 const QList<LevelMenuEntry> &entries)
{
    if (items.size() <= levelsPerMenu) {
        for (QAction *item : items)
            menu->insertAction(before, item);
        return;
    }
    // Too many for one menu on the screen: the levels go into submenus of consecutive names, as
    // many levels to each as keeps every menu at levelsPerMenu entries at most.
    qsizetype perGroup = levelsPerMenu;
    while ((items.size() + perGroup - 1) / perGroup > levelsPerMenu)
        perGroup *= levelsPerMenu;
    // The levels are shared evenly, so that no submenu is left with a name or two.
    const qsizetype groups = (items.size() + perGroup - 1) / perGroup;
    for (qsizetype g = 0, first = 0; g < groups; ++g) {
        const qsizetype count = items.size() / groups + (g < items.size() % groups ? 1 : 0);
        const QString range = menuText(entries[first].name) + QStringLiteral(" \u2013 ")
                              + menuText(entries[first + count - 1].name);
        auto *group = new QMenu(range, this);
        m_levelGroupMenus.append(group);
        menu->insertMenu(before, group);
        placeLevelItems(group, nullptr, items.mid(first, count), entries.mid(first, count));
        first += count;
    }
}

LevelCatalogue GameWindow::levelCatalogue(const GameSettings &settings)
{
    // A new number of rows keeps the levels: only a changed file, font or column order reads them again.
    const QList<LevelFileEntry> files = listLevelFiles(m_folder);
    // Fonts are not part of this comparison, so whoever changes them has to clear
    // m_catalogueValid, as chooseFont() does.
    if (m_catalogueValid && files == m_listedFiles && settings.columnOrder == m_catalogueOrder)
        return m_catalogue;

    std::array<QFontMetrics, 3> metrics{QFontMetrics(m_fonts.column[0]), QFontMetrics(m_fonts.column[1]),
                                        QFontMetrics(m_fonts.column[2])};
    // Widths are measured with the same fonts the painter draws with, so the ice blocks fit their
    // texts. The function refers to the local metrics and is valid only during this call.
    const TextMeasure measure = [&metrics](int slot, const QString &text) {
        return metrics[std::size_t(slot)].horizontalAdvance(text);
    };
    const auto askForFile = [this](const QString &path) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open level: %1").arg(path), m_folder,
                                            QStringLiteral("Levels (*.lvl *.bfg *.cmk);;All files (*)"));
    };
    // Many or large files take a while: a progress window appears when reading lasts, and the
    // reader lets it and the rest of the program handle their events a few times a second, so the
    // window paints at once and a signal to end the game stops the reading.
    QProgressDialog reading(QString::fromLatin1(readingLevels), QString(), 0, int(files.size()), this);
    reading.setWindowTitle(applicationTitle());
    reading.setWindowModality(Qt::ApplicationModal);
    reading.setMinimumDuration(readingWindowAfterMs);
    reading.setMinimumWidth(360);
    reading.setAutoClose(false);
    reading.setAutoReset(false);
    if (!isVisible()) {
        // At start the game window is not on the screen yet: the progress window takes the middle.
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            reading.adjustSize();
            QRect place(QPoint(), reading.frameGeometry().size());
            place.moveCenter(screen->availableGeometry().center());
            reading.move(place.topLeft());
        }
    }
    QElapsedTimer sinceStart, sinceEvents;
    sinceStart.start();
    sinceEvents.start();
    // Called by the reader as it goes; returning false tells it to stop. The quit signal is
    // checked on every call, but label, bar and events only when 40 ms have passed, so that short
    // files are not slowed down by repainting. It is checked again after the events, since
    // handling them takes time. The clock restarts after that work, which therefore does not count
    // towards the next 40 ms.
    const LevelReadProgress progress = [&](int done, int total) {
        if (QuitSignals::received())
            return false;
        if (sinceEvents.elapsed() < eventsEveryMs)
            return true;
        reading.setLabelText(QString::fromLatin1(readingLevels) + QStringLiteral(" %1 / %2").arg(done).arg(total));
        reading.setValue(done);
        if (!reading.isVisible() && sinceStart.elapsed() >= readingWindowAfterMs)
            reading.show();
        // Until the progress window holds the game, the learner's keys and clicks wait.
        QCoreApplication::processEvents(reading.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        sinceEvents.restart();
        return !QuitSignals::received();
    };
    LevelCatalogue catalogue = readLevelFiles(files, settings.columnOrder, &m_sjis, measure, askForFile, progress);
    // A broken-off reading leaves the kept catalogue and its validity mark as they were.
    if (!catalogue.complete)
        return catalogue; // the game is ending: nothing to keep
    m_catalogue = std::move(catalogue);
    m_listedFiles = files;
    m_catalogueOrder = settings.columnOrder;
    m_catalogueValid = true;
    ++m_levelReads;
    return m_catalogue;
}

// The timer is stopped and started around the change, so the first frame of the new level comes a
// full interval after it.
void GameWindow::selectLevel(int index)
{
    if (m_building || !m_game)
        return;
    m_timer.stop();
    m_game->selectLevel(index);
    m_timer.start();
}

// The ini file keeps the position in the menu, while the Game gets the tag belonging to it. Most
// choices act on the running game at once. A new number of rows needs a new Game, and because
// createGame() loads its settings from the file, the write has to come before the switch.
void GameWindow::chooseSetting(Choice which, int position)
{
    if (m_building || !m_game)
        return;
    const ChoiceMenu &menu = choiceMenu(which);
    m_choiceActions[std::size_t(which)][position]->setChecked(true);
    m_ini.writeInteger(QString::fromLatin1(configSection), QString::fromLatin1(menu.key), position);
    const int tag = menu.items[position].tag;
    switch (which) {
    case MissPercent:
        m_game->setMissPercent(tag);
        break;
    case CorrectPause:
        m_game->setCorrectDelaySeconds(tag);
        break;
    case MissPause:
        m_game->setMissDelaySeconds(tag);
        break;
    case PenguinSpeed:
        m_game->setSpeed(tag);
        break;
    case BoardRows:
        createGame();
        break;
    case ChoiceCount:
        break;
    }
}

void GameWindow::chooseFont(int slot)
{
    if (m_building)
        return;
    const FontSpec current = m_columnFonts[std::size_t(slot)];
    QFont initial(current.name);
    initial.setPointSize(current.size);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    initial.setUnderline(current.underline);
    initial.setStrikeOut(current.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this);
    if (ok) {
        FontSpec spec = current;
        spec.name = chosen.family();
        // pointSize() is -1 for a font given in pixels; the former size is kept then. In the same
        // way, a cancelled colour dialog returns an invalid colour and leaves the old one in
        // place.
        spec.size = chosen.pointSize() > 0 ? chosen.pointSize() : current.size;
        spec.bold = chosen.bold();
        spec.italic = chosen.italic();
        spec.underline = chosen.underline();
        spec.strikeOut = chosen.strikeOut();
        const QColor colour = QColorDialog::getColor(fromBgr(current.color), this, QStringLiteral("Font Colour"));
        if (colour.isValid())
            spec.color = toBgr(colour);
        m_columnFonts[std::size_t(slot)] = spec;
        writeFont(m_ini, QString::fromLatin1(configSection),
                  QString::fromLatin1(fontKeyPrefix) + QString::number(slot), spec);
        applyFonts();
        m_catalogueValid = false; // the widths are measured in the column fonts
    }
    createGame();
}

// The order is saved before createGame(), which loads it again; as it then differs from
// m_catalogueOrder, the level files are read anew. Cancelling changes nothing.
void GameWindow::columnOrder()
{
    if (m_building)
        return;
    OrderDialog dialog(m_ini, this);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.saveOrder();
        createGame();
    }
}

void GameWindow::saveLevelNow()
{
    if (m_building || !m_game || !m_game->levelInPlay())
        return;
    if (m_game->saveLevelFile())
        QMessageBox::information(this, applicationTitle(),
                                 QStringLiteral("Saved: ") + m_game->currentLevel()->fileName);
    else
        QMessageBox::warning(this, applicationTitle(),
                             QStringLiteral("The level file could not be written: ") + m_game->currentLevel()->fileName);
}

// Only the view changes: the back buffer keeps its size and BoardView::paintEvent() does the
// scaling. The size limits are lifted for full screen so the view can take whatever the screen
// offers, and the half-size minimum returns with the normal window.
void GameWindow::setFullScreen(bool on)
{
    m_fullScreen = on;
    if (on) {
        m_view->setMinimumSize(0, 0);
        m_view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_view->setCursor(Qt::BlankCursor);
        showFullScreen();
    } else {
        showNormal();
        m_view->unsetCursor();
        m_view->setMinimumSize(boardW / 2, boardH / 2);
    }
}

// Pausing simply means that no frames run. The held keys are dropped because their releases will
// go to another program. A timer already running is left alone, as starting it again would delay
// the next frame.
void GameWindow::setActive(bool active)
{
    setWindowTitle(active ? applicationTitle() : applicationTitle() + QStringLiteral(" [Pause]"));
    if (active) {
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        m_timer.stop();
        forgetKeys();
    }
}

// A direction counts if its key is down now or was pressed since the last frame. Without m_tapped,
// a key pressed and released between two frames would be lost.
Input GameWindow::heldInput()
{
    Input input;
    auto held = [this](std::initializer_list<int> keys) {
        for (int k : keys)
            if (m_held.contains(k) || m_tapped.contains(k))
                return true;
        return false;
    };
    // Keypad digits are told apart from the others by the keypad flag kept with the key.
    constexpr int pad = int(Qt::KeypadModifier);
    // The keypad sends digits with Num Lock on and arrows with it off, so both are listed with the
    // keypad flag.
    input.up = held({Qt::Key_K, Qt::Key_Up, pad | Qt::Key_8, pad | Qt::Key_Up});
    input.down = held({Qt::Key_J, Qt::Key_Down, pad | Qt::Key_2, pad | Qt::Key_Down});
    input.right = held({Qt::Key_L, Qt::Key_Right, pad | Qt::Key_6, pad | Qt::Key_Right});
    const JoystickState stick = m_joystick.poll();
    input.up = input.up || stick.up;
    input.down = input.down || stick.down;
    input.right = input.right || stick.right;
    return input;
}

// One step of the game. m_busy keeps a second frame from starting inside this one if an event loop
// runs meanwhile. The input is taken before m_tapped is cleared, so a short press counts for
// exactly one frame. Snow moves before painting, the other effects after it. With effects disabled
// they are neither drawn nor moved, and carry on from the same place later.
void GameWindow::frame()
{
    if (!m_game || m_busy || m_building)
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        forgetKeys(); // the keys are released in the dialog, where the window does not see it
        return;
    }
    m_busy = true;
    const Input input = heldInput();
    m_tapped.clear();
    Game &game = *m_game;
    const bool effects = !m_disableGraphics->isChecked();
    game.frame(input);
    if (effects)
        game.effects.advanceSnow(m_random);
    {
        // The block ends the painter before the view is asked to show the image.
        QPainter p(&m_back);
        m_painter.paint(p, game, m_fonts, effects);
    }
    if (effects) {
        // Waves, bubbles and icebergs move after they are drawn.
        game.effects.advanceWaves();
        game.effects.advanceBubbles(m_random);
        game.effects.advanceIcebergs(m_random);
    }
    m_view->update();
    m_busy = false;
}

// Escape and Alt+Enter act at once; other keys are only noted here, for heldInput() to read at the
// next frame. Auto-repeat is ignored, as a held key stays in m_held until its release.
void GameWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::AltModifier)) {
        setFullScreen(!m_fullScreen); // the menu's check mark stays as it is
        return;
    }
    if (!event->isAutoRepeat()) {
        const int key = event->key() | int(event->modifiers() & Qt::KeypadModifier);
        m_held.insert(key);
        m_tapped.insert(key);
    }
    event->accept();
}

void GameWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat()) {
        // The key is removed both with and without the keypad flag, so a release whose flag
        // differs from that of the press does not leave the block moving. m_tapped is left alone,
        // so that a quick press still reaches the next frame.
        m_held.remove(event->key() | int(event->modifiers() & Qt::KeypadModifier));
        m_held.remove(event->key());
        m_held.remove(event->key() | int(Qt::KeypadModifier));
    }
    event->accept();
}

void GameWindow::forgetKeys()
{
    m_held.clear();
    m_tapped.clear();
}

// Releases go to whatever has the focus next, so a key still held would otherwise seem to be down
// until pressed again.
void GameWindow::focusOutEvent(QFocusEvent *event)
{
    forgetKeys();
    QMainWindow::focusOutEvent(event);
}

bool GameWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The game's keys are never menu shortcuts.
        if (isSteeringKey(*static_cast<QKeyEvent *>(event))) {
            // Accepting makes Qt deliver the key as an ordinary press, which keyPressEvent() then
            // notes. This covers the window having the focus; eventFilter() does the same for the
            // menu bar.
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

} // namespace skarvel
