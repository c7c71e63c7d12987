/*
 * Runs a matching test in which fifteen answer buttons are dragged onto fifteen word places. The
 * window's event filter turns mouse events on the buttons into a drag, and dropAt decides where
 * the button lands and tells m_test about it. The DragAndDropTest is given this window as its
 * front end and acts on it through the overrides for pages, colours and returned buttons. m_test
 * exists from load until closing, and start loads again when it is missing.
 */
#include "study/ui/draganddropwindow.h"

#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"

#include "common/ui/plaintext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace brivola {

namespace {
const char *const kRest = "background: #FFFF00;";
const char *const kRight = "background: #00FF00;";
const char *const kWrong = "background: #FF0000;";
} // namespace

DragAndDropWindow::DragAndDropWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("frmDragAndDrop"), QStringLiteral("Drag and Drop"), QStringLiteral("frmdraganddrop.rtf"), parent)
{
    setClientSize(10590, 8445);
    QWidget *a = area();
    a->setAutoFillBackground(true);
    QPalette pal = a->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    a->setPalette(pal);
    const int columns[] = {120, 2760, 5400};
    const int rows[] = {120, 1680, 3240, 4800, 6360};
    // Places are numbered down the columns: k = 7 gives column 7 / 5 = 1 and row 7 % 5 = 2, so
    // left 2760 and top 3240. The same k is the place number that dropAt passes to the test.
    for (int k = 0; k < 15; ++k) {
        const int left = columns[k / 5], top = rows[k % 5];
        m_labels[k] = new QLabel(a);
        m_labels[k]->setObjectName(QStringLiteral("LblEntry(%1)").arg(k));
        m_labels[k]->setGeometry(twipRect(left, top, 2415, 315));
        m_labels[k]->setStyleSheet(QStringLiteral("background: white;"));
        m_words[k] = new QLineEdit(a);
        m_words[k]->setGeometry(twipRect(left, top + 360, 2415, 855));
        m_words[k]->setReadOnly(true);
        m_words[k]->setAlignment(Qt::AlignCenter);
    }
    // Created after the labels and word boxes, so the buttons are stacked above them. The event
    // filter receives their mouse events, which is why no clicked signal is connected.
    for (int i = 0; i < 15; ++i) {
        m_buttons[i] = new QPushButton(a);
        m_buttons[i]->setObjectName(QStringLiteral("cmdclicka(%1)").arg(i));
        m_buttons[i]->resize(px(2415), px(435));
        m_buttons[i]->installEventFilter(this);
        placeAtRest(i);
    }
    auto *start = new QPushButton(QStringLiteral("Start"), a);
    start->setGeometry(twipRect(120, 7680, 2415, 375));
    start->setStyleSheet(QStringLiteral("background: #80FF80;"));
    for (int i = 0; i < 5; ++i) {
        m_pages[i] = new QPushButton(QString::number(i + 1), a);
        m_pages[i]->setObjectName(QStringLiteral("Nr(%1)").arg(i));
        m_pages[i]->setGeometry(twipRect(2760 + 480 * i, 7680, 375, 375));
        m_pages[i]->setStyleSheet(QStringLiteral("QPushButton { background: #80FF80; } QPushButton:disabled { color: #808080; }"));
        // i is captured by value and so stays the page's index, while the choice of translation or
        // pinyin is read at the moment of the click.
        connect(m_pages[i], &QPushButton::clicked, this, [this, i] {
            if (m_test)
                m_test->showPage(i, m_translation->isChecked());
        });
    }
    auto *check = new QPushButton(QStringLiteral("Check result"), a);
    check->setGeometry(twipRect(5400, 7680, 2415, 375));
    check->setStyleSheet(QStringLiteral("background: #80FF80;"));
    m_translation = new QRadioButton(QStringLiteral("Translation"), a);
    m_translation->setGeometry(twipRect(8040, 7440, 2415, 375));
    m_pinyin = new QRadioButton(QStringLiteral("Pinyin"), a);
    m_pinyin->setGeometry(twipRect(8040, 7800, 2415, 375));
    const char *pileNames[] = {"All", "0", "1", "2", "3", "4"};
    const int pileLefts[] = {120, 720, 1200, 1680, 2160, 2640};
    for (int i = 0; i < 6; ++i) {
        m_piles[i] = new QCheckBox(QString::fromLatin1(pileNames[i]), a);
        m_piles[i]->setObjectName(QStringLiteral("CPile(%1)").arg(i));
        // "All" takes the room up to the first pile's box.
        m_piles[i]->setGeometry(twipRect(pileLefts[i], 8040, i == 0 ? pileLefts[1] - pileLefts[0] : 495, 375));
    }
    SelectAllPiles(m_piles);
    addReturnAndHelp();
    connect(start, &QPushButton::clicked, this, &DragAndDropWindow::start);
    connect(check, &QPushButton::clicked, this, [this] {
        if (m_test)
            m_test->check();
    });
}

DragAndDropWindow::~DragAndDropWindow() = default;

void DragAndDropWindow::load()
{
    for (QCheckBox *b : m_piles)
        b->setChecked(true);
    m_translation->setChecked(true);
    for (QLineEdit *w : m_words)
        w->setFont(QFont(w->font().family(), 25));
    // start may call load as well, so a database that is already open is kept.
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    m_test = std::make_unique<DragAndDropTest>(m_db, *this, RandomSource::instance());
    resetPage();
    // A count of 0 disables the five page buttons until the test reports how many pages it has.
    setPageButtons(0);
}

// The test was given m_db, so it is dropped before the database closes. A null m_test is also what
// makes the next start load again.
void DragAndDropWindow::closing()
{
    m_test.reset();
    m_db.close();
}

// Puts back the place, colour, caption and tip together; returnButton below resets the place
// alone.
void DragAndDropWindow::placeAtRest(int button)
{
    m_buttons[button]->move(restPlace(button));
    m_buttons[button]->setStyleSheet(QString::fromLatin1(kRest));
    m_buttons[button]->setText(QString());
    m_buttons[button]->setToolTip(QString());
}

void DragAndDropWindow::start()
{
    // load ticks the piles and selects Translation, so it has to run before the boxes are read;
    // after such a load the test starts with those defaults.
    if (!m_test)
        load();
    // Index 0 is "All" and the numbered piles follow one place later: the box captioned "2" is
    // piles[3].
    std::array<bool, 6> piles{};
    for (int i = 0; i < 6; ++i)
        piles[i] = m_piles[i]->isChecked();
    m_test->start(shared().CurrentList, piles, m_translation->isChecked());
}

// Reads the display font anew at every reset, so a changed font shows on the next page. Captions
// get size 10 to fit the low buttons, words size 25.
void DragAndDropWindow::resetPage()
{
    const QFont chinese(shared().ChineseDisplayFont);
    for (int i = 0; i < 15; ++i) {
        placeAtRest(i);
        m_buttons[i]->setFont(QFont(chinese.family(), 10));
        m_words[i]->clear();
        m_words[i]->setFont(QFont(chinese.family(), 25));
    }
}

// The two arrays are independent: words[i] goes to place i and captions[i] to button i. Places and
// colours of the buttons are left alone here, since resetPage is what restores them.
void DragAndDropWindow::showPage(const std::array<QString, 15> &words, const std::array<QString, 15> &captions)
{
    for (int i = 0; i < 15; ++i) {
        m_words[i]->setText(words[i]);
        m_buttons[i]->setText(captions[i]);
        // A button shows one line: a longer translation is read whole in its tip, as plain text.
        m_buttons[i]->setToolTip(plainTip(captions[i]));
    }
}

// The first count buttons are enabled: with 3, indexes 0 to 2 can be clicked and 3 and 4 are
// greyed.
void DragAndDropWindow::setPageButtons(int count)
{
    for (int i = 0; i < 5; ++i)
        m_pages[i]->setEnabled(i < count);
}

// A colour that is neither Right nor Wrong falls through to the resting yellow.
void DragAndDropWindow::setButtonColour(int button, ButtonColour colour)
{
    m_buttons[button]->setStyleSheet(QString::fromLatin1(colour == ButtonColour::Right ? kRight
                                                         : colour == ButtonColour::Wrong ? kWrong
                                                                                         : kRest));
}

void DragAndDropWindow::returnButton(int button) { m_buttons[button]->move(restPlace(button)); }

// The resting column stands to the right of the places. Buttons are 435 high and 480 apart, so
// they do not touch; the last one, 14, starts at 120 + 6720 = 6840 and ends at 7275, above the
// Translation option at 7440.
QPoint DragAndDropWindow::restPlace(int button) { return QPoint(px(8040), px(120) + px(480) * button); }

// point is the pointer's position in the area's coordinates and grab is where the pointer held the
// button, measured from the button's corner. The places are tested first, then other controls, and
// what remains counts as the bare window.
void DragAndDropWindow::dropAt(int button, const QPoint &point, const QPoint &grab)
{
    for (int k = 0; k < 15; ++k) {
        if (m_labels[k]->geometry().contains(point) || m_words[k]->geometry().contains(point)) {
            // The button snaps onto the place's label before the test is told, so if drop answers
            // with returnButton, that move is the one that stays.
            m_buttons[button]->move(m_labels[k]->pos());
            if (m_test)
                m_test->drop(k, button);
            return;
        }
    }
    // Dropped on another control: nothing happens, the button is where it was before the drag.
    for (QWidget *other : area()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Direct children share the area's coordinates with point. The dragged button is left out
        // because it lies under the pointer itself. The test is not told, so what it knew about
        // this button still holds.
        if (other != m_buttons[button] && other->isVisible() && other->geometry().contains(point)) {
            m_buttons[button]->move(m_dragStart);
            return;
        }
    }
    // Dropped on the window: the grabbed point stays under the pointer, and the button answers
    // no place any more.
    m_buttons[button]->move(point - grab);
    if (m_test)
        m_test->takeAway(button);
}

// Returning true keeps press, move and release from the button, so it neither looks pressed nor
// emits clicked. For a watched object that is not an answer button, find yields 15 and the event
// goes to the base class.
bool DragAndDropWindow::eventFilter(QObject *watched, QEvent *event)
{
    const int index = static_cast<int>(std::find(m_buttons.begin(), m_buttons.end(), watched) - m_buttons.begin());
    if (index < 15) {
        // The cast comes before the type is known, but the pointer is used in the three mouse
        // cases alone.
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Remembers what the rest of the drag needs: the button, the grabbed point within it
            // and the place to go back to. raise keeps the button above its siblings while it
            // moves.
            m_dragIndex = index;
            m_grab = mouse->position().toPoint();
            m_dragStart = m_buttons[index]->pos();
            m_buttons[index]->raise();
            return true;
        case QEvent::MouseMove:
            // The position is relative to the button, which itself moves, so it is mapped to the
            // parent first. A button at (600, 100) grabbed at (20, 10) with the pointer now at
            // (50, 15) gives (650, 115), and the corner moves to (630, 105).
            if (m_dragIndex == index)
                m_buttons[index]->move(m_buttons[index]->mapToParent(mouse->position().toPoint()) - m_grab);
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragIndex == index) {
                // The drag is ended before dropAt runs, so the state is already clean when the
                // test is called.
                m_dragIndex = -1;
                dropAt(index, m_buttons[index]->mapToParent(mouse->position().toPoint()), m_grab);
            }
            return true;
        default:
            break;
        }
    }
    return StudyWindow::eventFilter(watched, event);
}

} // namespace brivola
