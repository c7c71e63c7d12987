/*
 * Shows a writing test in one of two modes, asking for Chinese characters or for pinyin, and
 * leaves the course of the test to a WritingTest engine. Buttons, key presses and text changes go
 * to the engine; it answers through showTest, which fills the boxes while m_showing keeps those
 * changes from going back. The constructor builds the controls of the chosen mode, load opens the
 * word database and starts the engine on the current list, and closing closes the database again.
 */
#include "study/ui/writingtestwindow.h"

#include "input/chartables.h"
#include "input/ui/pinyininputbinder.h"
#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace brivola {

namespace {
QLabel *caption(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    return l;
}

QLineEdit *box(QWidget *parent, const QRect &place, double points, bool bold = true)
{
    auto *b = new QLineEdit(parent);
    b->setGeometry(place);
    QFont f = b->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    b->setFont(f);
    return b;
}

// Made as a line edit and not a label because the learner can change the count; the constructor
// forwards such edits to the test.
QLineEdit *counter(QWidget *parent, const QRect &place, const char *colour)
{
    auto *c = new QLineEdit(QStringLiteral("0"), parent);
    c->setGeometry(place);
    c->setFrame(false);
    c->setAlignment(Qt::AlignRight);
    c->setStyleSheet(QStringLiteral("background: #FFFFC0; color: %1;").arg(QLatin1String(colour)));
    return c;
}

QFrame *outline(QWidget *parent, const QRect &place)
{
    auto *f = new QFrame(parent);
    f->setGeometry(place);
    f->setFrameShape(QFrame::Box);
    // Puts the frame behind its siblings, so it cannot cover the radio buttons that stand inside
    // it.
    f->lower();
    return f;
}
} // namespace

// The test receives *this before any box exists, so showTest may be called only after the
// constructor has run. The candidate label, the character set buttons and the input binder are
// created in Chinese mode only; code that uses them must check m_mode first.
WritingTestWindow::WritingTestWindow(WriteMode mode, const QString &objectName, const QString &title,
                                     const QString &helpFile, QWidget *parent)
    : StudyWindow(objectName, title, helpFile, parent), m_mode(mode), m_title(title), m_test(mode, *this, RandomSource::instance())
{
    const bool pinyin = mode == WriteMode::Pinyin;
    setClientSize(10665, pinyin ? 3870 : 4455);
    QWidget *a = area();
    caption(a, pinyin ? QStringLiteral("Chinese") : QStringLiteral("Translation"), twipRect(0, 0, 10665, 195));
    m_prompt = box(a, twipRect(0, 240, 10665, 690), 20.25);
    // Replaces the font that box() gave the prompt. In this mode load leaves the prompt's font
    // alone, so this one stays.
    if (!pinyin)
        m_prompt->setFont(QFont(QStringLiteral("STSong Std Acro Light"), 20, QFont::Bold));
    m_prompt->setReadOnly(true);
    m_prompt->setObjectName(QStringLiteral("TextBox4"));
    caption(a, QStringLiteral("Your answer"), twipRect(0, 960, 10665, 195));
    m_answer = box(a, twipRect(0, 1200, 10665, 570), 20.25);
    m_answer->setObjectName(QStringLiteral("TextBox3"));
    // Write Pinyin: the last answer sent; Write Chinese: the characters the input method composed.
    // Either way the learner types into the entry box, not here.
    m_answer->setReadOnly(true);
    caption(a, QStringLiteral("Answer in Database"), twipRect(0, 1800, 10665, 195));
    m_right = box(a, twipRect(0, 2040, 10665, 570), pinyin ? 18 : 20.25);
    m_right->setReadOnly(true);
    m_right->setObjectName(QStringLiteral("TextBox1"));
    const int orderTop = pinyin ? 2640 : 3240;
    outline(a, twipRect(0, orderTop, 1695, pinyin ? 735 : 615));
    m_randomized = new QRadioButton(QStringLiteral("Randomized"), a);
    // The buttons are offset in pixels from the frame's top. In Pinyin mode px(2640) is 176 at 15
    // twips to the pixel, so they stand at 177 and 200.
    m_randomized->setGeometry(2, px(orderTop) + 1, 110, 19);
    m_normal = new QRadioButton(QStringLiteral("Normal order"), a);
    m_normal->setGeometry(2, px(orderTop) + (pinyin ? 24 : 21), 110, 19);
    m_randomized->setObjectName(QStringLiteral("typ_1"));
    m_normal->setObjectName(QStringLiteral("typ_0"));
    // Radio buttons with the same parent exclude each other unless they are grouped. Without
    // separate groups, choosing Simplified would clear the chosen order.
    auto *order = new QButtonGroup(this);
    order->addButton(m_randomized);
    order->addButton(m_normal);
    // Set by addButtons in whichever branch runs below, and connected to the test near the end of
    // the constructor.
    QPushButton *start = nullptr, *check = nullptr, *skip = nullptr;
    // Start, "Check your answer" and Skip side by side from (left, top).
    auto addButtons = [&](int left, int top) {
        // The offsets leave 2 pixels between the buttons: 65 + 2 gives 67, and 67 + 118 + 2 gives
        // 187.
        start = new QPushButton(QStringLiteral("Start"), a);
        start->setGeometry(px(left), px(top), 65, 33);
        check = new QPushButton(QStringLiteral("Check your answer"), a);
        check->setGeometry(px(left) + 67, px(top), 118, 33);
        skip = new QPushButton(QStringLiteral("Skip"), a);
        skip->setGeometry(px(left) + 187, px(top), 65, 33);
        start->setObjectName(QStringLiteral("Command2"));
        check->setObjectName(QStringLiteral("CommandButton1"));
        skip->setObjectName(QStringLiteral("CommandButton2"));
    };
    // The right and wrong counts under each other, their captions on the left.
    auto addCounters = [&](int captionLeft, int countLeft, int countWidth, int top) {
        // The caption ends 2 pixels before its count. In Chinese mode the count is at 624 and the
        // caption at 504, which gives a width of 118.
        const int captionWidth = px(countLeft) - px(captionLeft) - 2;
        caption(a, QStringLiteral("Correct Answers:"), QRect(px(captionLeft), px(top), captionWidth, 18));
        m_correctCount = counter(a, QRect(px(countLeft), px(top), px(countWidth), 18), "#008000");
        caption(a, QStringLiteral("Wrong Answers:"), QRect(px(captionLeft), px(top) + 19, captionWidth, 18));
        m_wrongCount = counter(a, QRect(px(countLeft), px(top) + 19, px(countWidth), 18), "#FF0000");
    };
    if (pinyin) {
        m_entry = box(a, twipRect(3480, 2640, 3495, 735), 24);
        addButtons(3480, 3360);
        addCounters(8040, 9800, 855, 2640);
    } else {
        // The candidate line of the pinyin input method.
        m_candidates = new QLabel(a);
        m_candidates->setGeometry(twipRect(0, 2640, 10662, 495));
        m_entry = new QLineEdit(a);
        m_entry->setGeometry(twipRect(3720, 3240, 2775, 615));
        addCounters(7560, 9360, 1215, 3360);
        outline(a, twipRect(0, 3840, 1695, 615));
        m_simplified = new QRadioButton(QStringLiteral("Simplified"), a);
        m_simplified->setGeometry(twipRect(0, 3960, 1695, 255));
        m_traditional = new QRadioButton(QStringLiteral("Traditional"), a);
        m_traditional->setGeometry(twipRect(0, 4200, 1695, 255));
        auto *set = new QButtonGroup(this);
        set->addButton(m_simplified);
        set->addButton(m_traditional);
        addButtons(3360, 3960);
        // Chosen characters go to the answer box; the window keeps no code list.
        m_input = new PinyinInputBinder(m_entry, m_candidates, m_answer, this);
        connect(m_simplified, &QRadioButton::clicked, this, [this] {
            m_input->method().SelectCharacterSet(CharacterSet::Simplified);
            focusEntry();
        });
        connect(m_traditional, &QRadioButton::clicked, this, [this] {
            m_input->method().SelectCharacterSet(CharacterSet::Traditional);
            focusEntry();
        });
    }
    m_entry->setObjectName(pinyin ? QStringLiteral("TextBox2") : QStringLiteral("Textbox2"));
    m_correctCount->setObjectName(QStringLiteral("Ratt"));
    m_wrongCount->setObjectName(QStringLiteral("Fel"));
    // Installed after the input method's own filter, so Enter reaches the check first.
    m_entry->installEventFilter(this);

    fileMenu()->addAction(QStringLiteral("Edit database"), this, [this] {
        // Closing first runs closing(), so this window's database is shut before the editor opens.
        close();
        WindowRegistry::show(QStringLiteral("EditDatabase"));
    });
    addReturnAndHelp();
    // Comes after all controls are placed and the client size is set, because the present area
    // size becomes the design that is scaled.
    rescaleWithWindow(true, true);

    connect(start, &QPushButton::clicked, this, [this] { m_test.StartWriteTest(); });
    connect(check, &QPushButton::clicked, this, [this] { m_test.CheckAnswer(); });
    connect(skip, &QPushButton::clicked, this, [this] { m_test.SkipWord(); });
    // clicked is not emitted by setChecked, so load can mark a button without calling the test.
    connect(m_normal, &QRadioButton::clicked, this, [this] { m_test.setRandomized(false); });
    connect(m_randomized, &QRadioButton::clicked, this, [this] { m_test.setRandomized(true); });
    // The learner's edits reach the test; the window's own updates do not come back.
    auto forwardEdits = [this](QLineEdit *box, void (WritingTest::*set)(const QString &)) {
        connect(box, &QLineEdit::textChanged, this, [this, set](const QString &t) {
            if (!m_showing)
                (m_test.*set)(t);
        });
    };
    forwardEdits(m_entry, &WritingTest::setEntry);
    forwardEdits(m_answer, &WritingTest::setYourAnswer);
    forwardEdits(m_correctCount, &WritingTest::setCorrectCount);
    forwardEdits(m_wrongCount, &WritingTest::setWrongCount);
}

// Runs on the first show after each close, so a display font or current list changed in between is
// picked up here. Only the family of the box fonts is replaced; their sizes and weights stay as
// constructed.
void WritingTestWindow::load()
{
    const QFont chinese(shared().ChineseDisplayFont);
    for (QLineEdit *b : {m_answer, m_right, m_entry}) {
        QFont f = b->font();
        f.setFamily(chinese.family());
        b->setFont(f);
    }
    if (m_mode == WriteMode::Pinyin) {
        QFont f = m_prompt->font();
        f.setFamily(chinese.family());
        m_prompt->setFont(f);
    } else {
        m_simplified->setChecked(true);
        m_candidates->setFont(QFont(chinese.family(), 18));
        // Outside showTest, so if the box held text, the test is told that the answer is now
        // empty.
        m_answer->clear();
    }
    m_randomized->setChecked(true);
    TileBackground(area());
    if (!m_db.isOpen())
        WordDatabase::open(m_db);
    // Needs the database opened just above. With a list named Food, the Pinyin window's title
    // becomes "Write Pinyin :  Food".
    m_test.open(m_db, shared().CurrentList);
    setWindowTitle(m_title + QStringLiteral(" :  ") + shared().CurrentList);
}

// load finds the database closed on the next show and opens it again.
void WritingTestWindow::closing() { m_db.close(); }

void WritingTestWindow::resizeEvent(QResizeEvent *event)
{
    StudyWindow::resizeEvent(event);
    TileBackground(area());
}

// Returning true stops a key before the entry box or an earlier installed filter sees it.
// Everything else must go on to the base class, which also watches the client area for resizing.
bool WritingTestWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keys other than Enter pass through to the input method's filter, which composes the
        // characters.
        if (m_mode == WriteMode::Chinese) {
            // Enter has no meaning for the input method here: it checks the answer.
            if (enter) {
                m_test.CheckAnswer();
                return true;
            }
        } else {
            const QString text = key->text();
            // Keys without text, such as the arrows, go straight to the box. Both Enter keys are
            // reported as a carriage return. Typing "a" with the caret at 3 asks the test about
            // 'a' at 3; if it answers true it has dealt with the key, and the box must not insert
            // the letter as well.
            if (!text.isEmpty() && m_test.PinyinAnswerKeyPress(enter ? QChar(u'\r') : text.at(0), m_entry->cursorPosition()))
                return true;
        }
    }
    return StudyWindow::eventFilter(watched, event);
}

// The texts are set while m_showing is true, and the text signals arrive within each setText call,
// so clearing the flag at the end is enough to keep this update from returning to the test as
// edits.
void WritingTestWindow::showTest(const WriteTestView &view)
{
    m_showing = true;
    m_prompt->setText(view.prompt);
    m_answer->setText(view.yourAnswer);
    m_right->setText(view.rightAnswer);
    // A long translation is shown from its first meanings, not scrolled to its end.
    for (QLineEdit *box : {m_prompt, m_answer, m_right})
        box->setCursorPosition(0);
    m_entry->setText(view.entry);
    // Placed after setText, which moves the caret to the end. A negative entryCaret asks for the
    // end: entry "ma" with -1 puts the caret at 2, while 1 puts it between the letters.
    m_entry->setCursorPosition(view.entryCaret < 0 ? static_cast<int>(view.entry.size()) : view.entryCaret);
    m_correctCount->setText(view.correctCount);
    m_wrongCount->setText(view.wrongCount);
    m_showing = false;
}

// The character set buttons call this as well, so that after a click on them typing continues in
// the entry box.
void WritingTestWindow::focusEntry() { m_entry->setFocus(); }

} // namespace brivola
