/*
 * Shows word cards that turn by themselves or by hand, with the pinyin and translation as separate
 * lines. The window keeps no card state: buttons, menu items and two timers pass their events to
 * m_cards, which answers through showCard, setShowTimer and setRevealTimer. The times travel from
 * scroll bar to text box to m_cards. load sets these controls and readies the voice before it
 * opens the list, because the first card already depends on them.
 */
#include "study/ui/flashcardwindow.h"

#include "platform/programfolder.h"
#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace brivola {

namespace {
// Read-only and not disabled, so the text of a card can be selected and copied but not changed.
QLineEdit *cardBox(QWidget *parent, const char *name, const QRect &place, const QFont &font)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setFont(font);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("color: #FF0000;"));
    return box;
}

QLabel *heading(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    return l;
}

// The tick is set before the caller connects toggled, so building the menus sends nothing to
// m_cards.
QAction *checkItem(QMenu *menu, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setCheckable(true);
    a->setChecked(true);
    return a;
}
} // namespace

// m_cards is handed this window in the initialiser list, before a single box exists, so nothing
// may be asked of the front end until the body has run. The body builds the controls first and
// connects them afterwards.
FlashCardWindow::FlashCardWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("Visa"), QStringLiteral("View Chinese"), QStringLiteral("visa.rtf"), parent),
      m_speaker(this), m_cards(*this, RandomSource::instance())
{
    setClientSize(10665, 4590);
    QWidget *a = area();
    m_chinese = cardBox(a, "TextBox2", twipRect(0, 0, 10665, 1530), QFont(QString(), 60, QFont::Bold));
    heading(a, "Label3", QStringLiteral("Pinyin"), twipRect(0, 1560, 10665, 195));
    m_pinyin = cardBox(a, "TextBox4", twipRect(0, 1800, 10665, 690), QFont(QString(), 20, QFont::Bold));
    heading(a, "Label1", QStringLiteral("Translation"), twipRect(0, 2520, 10665, 195));
    m_translation = cardBox(a, "TextBox1", twipRect(0, 2760, 10665, 690), QFont(QStringLiteral("STSong Std Acro Light"), 18, QFont::Bold));

    auto *showLabel = new QLabel(QStringLiteral("Time between each new word"), a);
    showLabel->setObjectName(QStringLiteral("Label4"));
    // Given in plain pixels, unlike its neighbours: at fifteen units to a pixel, row 240 is the
    // 3600 used for the other label, so the two stand on one line.
    showLabel->setGeometry(0, 240, 182, 17);
    showLabel->setAlignment(Qt::AlignCenter);
    m_showScroll = new QScrollBar(Qt::Horizontal, a);
    m_showScroll->setObjectName(QStringLiteral("HScroll1"));
    m_showScroll->setGeometry(twipRect(0, 3840, 2295, 375));
    // Starts at 1 because a QTimer with an interval of 0 fires whenever the event loop is idle,
    // and the cards would race past. The reveal bar below may go down to 0.
    m_showScroll->setRange(1, 20);
    m_showText = new QLineEdit(a);
    m_showText->setObjectName(QStringLiteral("Text1"));
    m_showText->setGeometry(twipRect(2280, 3840, 495, 375));
    // Disabled for the user, so the number changes through the scroll bar; textChanged is still
    // emitted when the program sets the text.
    m_showText->setEnabled(false);
    m_showText->setAlignment(Qt::AlignCenter);
    auto *revealLabel = new QLabel(QStringLiteral("Time to translation"), a);
    revealLabel->setObjectName(QStringLiteral("Label6"));
    revealLabel->setGeometry(twipRect(2760, 3600, 2295, 255));
    revealLabel->setAlignment(Qt::AlignCenter);
    m_revealScroll = new QScrollBar(Qt::Horizontal, a);
    m_revealScroll->setObjectName(QStringLiteral("HScroll2"));
    m_revealScroll->setGeometry(twipRect(2760, 3840, 2295, 375));
    m_revealScroll->setRange(0, 20);
    m_revealText = new QLineEdit(a);
    m_revealText->setObjectName(QStringLiteral("Text2"));
    m_revealText->setGeometry(twipRect(5040, 3840, 495, 375));
    m_revealText->setEnabled(false);
    m_revealText->setAlignment(Qt::AlignCenter);
    m_start = new QPushButton(QStringLiteral("Start"), a);
    m_start->setObjectName(QStringLiteral("Command2"));
    m_start->setGeometry(380, 232, 56, 49);
    m_listen = new QPushButton(a);
    m_listen->setObjectName(QStringLiteral("BtnListen"));
    m_listen->setGeometry(436, 232, 50, 49);
    m_listen->setIcon(QIcon::fromTheme(QStringLiteral("audio-volume-high")));
    m_listen->setToolTip(QStringLiteral("Listen"));
    // An icon theme need not have this icon; the button then shows a note sign so that it is not
    // blank.
    if (m_listen->icon().isNull())
        m_listen->setText(QStringLiteral("\u266A"));
    m_manual = new QPushButton(QStringLiteral("Nex manual random"), a);
    m_manual->setObjectName(QStringLiteral("Commandbutton1"));
    m_manual->setGeometry(488, 232, 118, 49);
    auto *shape = new QFrame(a);
    shape->setObjectName(QStringLiteral("Shape1"));
    // The order options in their frame at the right edge.
    shape->setGeometry(610, 232, 101, 49);
    shape->setFrameShape(QFrame::Box);
    // The two options are children of the area and not of the frame. As siblings they exclude each
    // other, and being created after the frame they lie above it.
    m_randomized = new QRadioButton(QStringLiteral("Randomized"), a);
    m_randomized->setObjectName(QStringLiteral("typ(1)"));
    m_randomized->setGeometry(612, 234, 98, 22);
    m_normal = new QRadioButton(QStringLiteral("Normal order"), a);
    m_normal->setObjectName(QStringLiteral("typ(0)"));
    m_normal->setGeometry(612, 257, 98, 22);

    m_navBar = new QFrame(a);
    m_navBar->setObjectName(QStringLiteral("Data1"));
    m_navBar->setGeometry(twipRect(0, 4245, 10665, 345));
    auto *nav = new QHBoxLayout(m_navBar);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    // Adds to the layout in the order of the calls, so that order is the one seen on the bar. The
    // caption goes in between with stretch 1 and takes the width that the four fixed buttons
    // leave.
    auto navButton = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text, m_navBar);
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, slot);
        nav->addWidget(b);
    };
    navButton(QStringLiteral("|<"), [this] { m_cards.first(); });
    navButton(QStringLiteral("<"), [this] { m_cards.previous(); });
    m_navCaption = new QLabel(m_navBar);
    m_navCaption->setTextFormat(Qt::PlainText); // the list's name
    m_navCaption->setStyleSheet(QStringLiteral("background: white; padding-left: 4px;"));
    nav->addWidget(m_navCaption, 1);
    navButton(QStringLiteral(">"), [this] { m_cards.next(); });
    navButton(QStringLiteral(">|"), [this] { m_cards.last(); });
    // The controls that hideSettings switches off and on. The Listen button is not among them and
    // stays usable while the settings are hidden.
    m_settings = {shape, m_normal, m_randomized, showLabel, m_showScroll, m_showText, m_revealScroll, m_start,
                  m_revealText, revealLabel, m_navBar, m_manual};

    m_showTimer = new QTimer(this);
    m_revealTimer = new QTimer(this);
    connect(m_showTimer, &QTimer::timeout, this, [this] { m_cards.showTick(); });
    connect(m_revealTimer, &QTimer::timeout, this, [this] { m_cards.revealTick(); });
    // First link of the chain: the bar writes its value into the box, and the box's textChanged
    // below carries it on.
    connect(m_showScroll, &QScrollBar::valueChanged, this, [this](int v) { m_showText->setText(QString::number(v)); });
    connect(m_revealScroll, &QScrollBar::valueChanged, this, [this](int v) { m_revealText->setText(QString::number(v)); });
    // A text of "6" gives m_cards 6 seconds and the timer 6000 milliseconds. A timer that is
    // already running goes on with the new interval.
    connect(m_showText, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_cards.setShowSeconds(t.toInt());
        m_showTimer->setInterval(t.toInt() * 1000);
    });
    // No timer is touched here, because the reveal delay is passed in milliseconds each time
    // m_cards switches that timer on.
    connect(m_revealText, &QLineEdit::textChanged, this, [this](const QString &t) { m_cards.setRevealSeconds(t.toInt()); });
    connect(m_start, &QPushButton::clicked, this, [this] { m_cards.startButton(); });
    connect(m_manual, &QPushButton::clicked, this, [this] { m_cards.manualRandom(); });
    connect(m_listen, &QPushButton::clicked, this, [this] { m_cards.speak(); });
    // clicked answers the user alone, so setChecked in load marks an option without calling
    // setRandomized.
    connect(m_normal, &QRadioButton::clicked, this, [this] { m_cards.setRandomized(false); });
    connect(m_randomized, &QRadioButton::clicked, this, [this] { m_cards.setRandomized(true); });

    fileMenu()->addAction(QStringLiteral("Voice settings"), this, [] { WindowRegistry::show(QStringLiteral("voicesettings")); });
    fileMenu()->addAction(QStringLiteral("Edit database"), this, [this] {
        close();
        WindowRegistry::show(QStringLiteral("EditDatabase"));
    });
    QMenu *view = menuBar()->addMenu(QStringLiteral("View"));
    m_viewChinese = checkItem(view, QStringLiteral("Chinese"));
    m_viewPinyin = checkItem(view, QStringLiteral("Pinyin"));
    m_viewTranslation = checkItem(view, QStringLiteral("Translation"));
    // Unlike clicked, toggled is also emitted when load ticks an item again, so a line switched
    // off earlier is reported to m_cards as visible before the list is opened.
    connect(m_viewChinese, &QAction::toggled, this, [this](bool on) { m_cards.setViewChinese(on); });
    connect(m_viewPinyin, &QAction::toggled, this, [this](bool on) { m_cards.setViewPinyin(on); });
    connect(m_viewTranslation, &QAction::toggled, this, [this](bool on) { m_cards.setViewTranslation(on); });
    QMenu *voice = menuBar()->addMenu(QStringLiteral("Voice"));
    m_autoVoice = checkItem(voice, QStringLiteral("AutoVoice on"));
    connect(m_autoVoice, &QAction::toggled, this, [this](bool on) { m_cards.setAutoVoice(on); });
    QMenu *hide = menuBar()->addMenu(QStringLiteral("Hide"));
    m_hideSettings = hide->addAction(QStringLiteral("Hide Settings"));
    m_hideSettings->setCheckable(true);
    connect(m_hideSettings, &QAction::toggled, this, [this](bool on) { hideSettings(on); });
    QMenu *action = menuBar()->addMenu(QStringLiteral("Action"));
    action->addAction(QStringLiteral("Start"), this, [this] { m_cards.menuStart(); });
    action->addAction(QStringLiteral("Stop"), this, [this] { m_cards.menuStop(); });
    action->addAction(QStringLiteral("Full screen"), this, [this] {
        // setGeometry places the area inside the window frame, so the frame's margins are passed
        // along for fullScreenPlace to take off.
        setGeometry(fullScreenPlace(this->screen()->availableGeometry(), WindowDecoration(this)));
    });
    action->addAction(QStringLiteral("Normal screen"), this, [this] {
        // The size has to be restored first, since rect() below must measure the normal window. On
        // a screen of 1920 by 1040, a window of 711 by 306 gives (959, 519) - (355, 152) = (604,
        // 367).
        setClientSize(10665, 4590);
        const QRect screen = this->screen()->availableGeometry();
        move(screen.center() - rect().center());
    });
    // The menu bar lists Return and Help last.
    addReturnAndHelp();
    rescaleWithWindow(true, false);
}

// Runs in a fixed order: fonts, times and view options first, then the databases and the voice,
// and the cards last, because opening them builds the first card from what was set before.
void FlashCardWindow::load()
{
    m_chinese->setFont(QFont(shared().ChineseDisplayFont, 60, QFont::Bold));
    m_pinyin->setFont(QFont(shared().ChineseDisplayFont, 20, QFont::Bold));
    // Setting the bar runs the whole chain when its value changes: 6 is written into the box, and
    // from there m_cards gets its seconds and the timer its interval. If the bar already stands at
    // 6, no signal is sent and the earlier values stay in force.
    m_showScroll->setValue(6);
    m_revealScroll->setValue(3);
    m_showText->setText(QStringLiteral("6"));
    m_revealText->setText(QStringLiteral("3"));
    m_randomized->setChecked(true);
    for (QAction *a : {m_viewChinese, m_viewPinyin, m_viewTranslation, m_autoVoice})
        a->setChecked(true);
    // Unticking the item brings the settings back through its toggled signal if they were hidden.
    m_hideSettings->setChecked(false);
    TileBackground(area());
    // closing leaves both databases open, so a second load may find them ready and must not open
    // them again.
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    if (!m_chars.isOpen())
        m_chars.open(ProgramFolder::file(QStringLiteral("qrndata.db")));
    // The voice is ready before the first card is built, so that card is spoken too.
    m_speaker.init();
    m_cards.open(m_db, &m_chars, shared().CurrentList, &m_speaker);
}

// Stops both timers so that no tick turns a card or reveals a translation after the window has
// closed.
void FlashCardWindow::closing()
{
    m_showTimer->stop();
    m_revealTimer->stop();
}

// The base class handles the new size first; the background is then tiled again to cover the area
// as it now is.
void FlashCardWindow::resizeEvent(QResizeEvent *event)
{
    StudyWindow::resizeEvent(event);
    TileBackground(area());
}

QRect FlashCardWindow::fullScreenPlace(const QRect &available, const QMargins &frame)
{
    // The place and size are the whole window's, title bar and borders included.
    const QRect outer(available.left() + 1, available.top() + 1, available.width() - px(200), available.height() - px(400));
    // Turns the outer rectangle into the one setGeometry expects. With a frame of 8 at the left
    // and 31 at the top, an outer corner at (1, 1) becomes (9, 32).
    return outer.marginsRemoved(frame);
}

void FlashCardWindow::hideSettings(bool hidden)
{
    for (QWidget *w : std::as_const(m_settings))
        w->setVisible(!hidden);
}

// Texts are filled in even for lines that are hidden, and visibility comes from separate flags.
// Revealing a translation therefore takes nothing more than another call with its flag set.
void FlashCardWindow::showCard(const FlashCardView &view)
{
    m_navCaption->setText(view.navCaption);
    m_chinese->setText(view.chinese);
    m_pinyin->setText(view.pinyin);
    m_translation->setText(view.translation);
    // A text longer than its box is shown from its start, not scrolled to its end.
    for (QLineEdit *box : {m_chinese, m_pinyin, m_translation})
        box->setCursorPosition(0);
    m_chinese->setVisible(view.chineseVisible);
    m_pinyin->setVisible(view.pinyinVisible);
    m_translation->setVisible(view.translationVisible);
    // The same button starts and pauses, so its caption follows the running state in every view.
    m_start->setText(view.running ? QStringLiteral("Pause") : QStringLiteral("Start"));
}

// Asks m_cards for the interval at each start, so the current setting is used. Starting a timer
// that is already running begins its wait anew, which gives a new card its full time.
void FlashCardWindow::setShowTimer(bool on)
{
    if (on)
        m_showTimer->start(m_cards.showInterval());
    else
        m_showTimer->stop();
}

// The timer is not single-shot: it goes on firing at this interval until it is called with on
// false, in which case milliseconds is ignored.
void FlashCardWindow::setRevealTimer(bool on, int milliseconds)
{
    if (on)
        m_revealTimer->start(milliseconds);
    else
        m_revealTimer->stop();
}

} // namespace brivola
