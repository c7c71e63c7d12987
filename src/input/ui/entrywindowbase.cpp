/*
 * Builds an entry form and keeps the Chinese box, the code list behind it and the pinyin and
 * translation lines in step. Input comes through the two binders, a paste or loadEntry(), and the
 * paths that add coded characters also append their codes to m_codes. save() first settles pending
 * pinyin, then asks the subclass's store(), and on success forgets the edited row and clears the
 * form. Closing the window brings the main window back when MainWindowHooks has an instance.
 */
#include "input/ui/entrywindowbase.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "input/ui/pinyininputbinder.h"
#include "input/ui/toneboxbinder.h"
#include "platform/clipboard.h"
#include "platform/messages.h"

#include "resizer.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

namespace brivola {

namespace {
const QString LightYellow = QStringLiteral("background-color: #FFFFC0;");
const QString LightGreen = QStringLiteral("background-color: #C0FFC0;");
// The whole window below the menu bar: the full-width lines above, the entry row below.
constexpr int BodyWidth = 780;
constexpr int BodyHeight = 360;

// A caption made from a line edit: read-only and without focus, so neither Tab nor a click puts
// the cursor in it.
QLineEdit *captionBox(QWidget *parent, const QString &text, const QRect &r)
{
    auto *box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(LightYellow);
    box->setGeometry(r);
    return box;
}

// Reads the shared state at each call, so applyChineseFont() picks up a font chosen after the
// window was built.
QString chineseFamily()
{
    return shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont;
}
} // namespace

// Two units meet here: left and width are already pixels, top and height are twips and go through
// px(). The columns have to stay inside BodyWidth; SaveColumn ends at 656 + 116 = 772 of 780.
QRect EntryWindowBase::columnRect(Column c, int topTwips, int heightTwips)
{
    return QRect(c.left, px(topTwips), c.width, px(heightTwips));
}

// The base controls exist when this constructor ends, so a subclass constructor can add its own to
// body(). store() is pure virtual and must not be reached from here; it runs later, through
// save().
EntryWindowBase::EntryWindowBase(EntryPasteStyle style, const QString &numberCaption, const QString &helpFile,
                                 QWidget *parent)
    : QWidget(parent), m_style(style)
{
    buildControls(numberCaption, helpFile);
}

void EntryWindowBase::buildControls(const QString &numberCaption, const QString &helpFile)
{
    auto *menu = new QMenuBar(this);
    m_fileMenu = menu->addMenu(QStringLiteral("File"));
    m_onTopAction = m_fileMenu->addAction(QStringLiteral("OnTop"));
    m_onTopAction->setObjectName(QStringLiteral("mnuOnTop"));
    m_onTopAction->setCheckable(true);
    m_returnAction = m_fileMenu->addAction(QStringLiteral("Return"));
    QMenu *helpMenu = menu->addMenu(QStringLiteral("Help"));
    QAction *help = helpMenu->addAction(QStringLiteral("Help"));
    // Taken after the menus are added, because the size hint depends on the bar's contents; the
    // body's position and the window's height follow from it.
    const int top = menu->sizeHint().height();

    m_body = new QWidget(this);
    m_body->setGeometry(0, top, BodyWidth, BodyHeight);
    resize(BodyWidth, BodyHeight + top);
    menu->setGeometry(0, 0, width(), top);

    QFont chinese(chineseFamily());
    chinese.setPointSize(16);
    QFont pinyinFont = chinese;
    pinyinFont.setPointSize(14);
    const QFont arial(QStringLiteral("Arial"), 14);

    m_candidates = new QLabel(m_body);
    m_candidates->setObjectName(QStringLiteral("Label2"));
    m_candidates->setGeometry(QRect(0, 0, BodyWidth, px(495)));
    m_candidates->setFont(chinese);
    (new QLabel(QStringLiteral("Chinese"), m_body))->setGeometry(QRect(0, px(480), BodyWidth, px(255)));
    m_chineseBox = new QTextEdit(m_body);
    m_chineseBox->setObjectName(QStringLiteral("TextBox3"));
    m_chineseBox->setGeometry(QRect(0, px(720), BodyWidth, px(1170)));
    m_chineseBox->setFont(chinese);
    // Focus by click alone keeps the Chinese box out of the Tab order.
    m_chineseBox->setFocusPolicy(Qt::ClickFocus);
    (new QLabel(QStringLiteral("Pinyin"), m_body))->setGeometry(QRect(0, px(1920), BodyWidth, px(255)));
    m_pinyinLine = new QLineEdit(m_body);
    m_pinyinLine->setObjectName(QStringLiteral("TextBox4"));
    m_pinyinLine->setGeometry(QRect(0, px(2160), BodyWidth, px(690)));
    m_pinyinLine->setFont(pinyinFont);
    (new QLabel(QStringLiteral("Translation"), m_body))->setGeometry(QRect(0, px(2880), BodyWidth, px(255)));
    m_translationLine = new QLineEdit(m_body);
    m_translationLine->setObjectName(QStringLiteral("TextBox1"));
    m_translationLine->setGeometry(QRect(0, px(3120), BodyWidth, px(690)));
    m_translationLine->setFont(arial);

    captionBox(m_body, QStringLiteral("For \"Chinese\""), columnRect(ChineseColumn, 3840, 255))->setObjectName(QStringLiteral("Text4"));
    captionBox(m_body, QStringLiteral("For \"Pinyin\""), columnRect(PinyinColumn, 3840, 255))->setObjectName(QStringLiteral("Text1"));
    captionBox(m_body, QStringLiteral("For \"Translation\""), columnRect(TranslationColumn, 3840, 255))
        ->setObjectName(QStringLiteral("Text2"));
    captionBox(m_body, numberCaption, columnRect(NumberColumn, 3840, 255))->setObjectName(QStringLiteral("Text6"));
    captionBox(m_body, QStringLiteral("Save to database"), columnRect(SaveColumn, 3840, 255))->setObjectName(QStringLiteral("Text8"));

    m_simplifiedOption = new QRadioButton(QStringLiteral("Simplified"), m_body);
    m_simplifiedOption->setObjectName(QStringLiteral("Option2(0)"));
    m_simplifiedOption->setGeometry(QRect(LeftColumn.left, 312, LeftColumn.width, 20));
    m_traditionalOption = new QRadioButton(QStringLiteral("Traditional"), m_body);
    m_traditionalOption->setObjectName(QStringLiteral("Option2(1)"));
    m_traditionalOption->setGeometry(QRect(LeftColumn.left, 334, LeftColumn.width, 20));
    m_simplifiedOption->setChecked(true);

    m_pinyinInput = new QLineEdit(m_body);
    m_pinyinInput->setObjectName(QStringLiteral("TextBox2"));
    m_pinyinInput->setGeometry(columnRect(ChineseColumn, 4200 - 120, 495));
    m_pinyinInput->setFont(arial);
    m_pinyinBox = new QLineEdit(m_body);
    m_pinyinBox->setObjectName(QStringLiteral("TextBox5"));
    m_pinyinBox->setGeometry(columnRect(PinyinColumn, 4200 - 120, 495));
    m_pinyinBox->setFont(pinyinFont);
    m_translationBox = new QLineEdit(m_body);
    m_translationBox->setObjectName(QStringLiteral("TextBox6"));
    m_translationBox->setGeometry(columnRect(TranslationColumn, 4200 - 120, 495));
    m_translationBox->setFont(QFont(QStringLiteral("Arial"), 12));
    // The literal 1 stands until clearEntry() or loadEntry() writes the box; m_startNumber is not
    // read here, as a subclass can set it only after this constructor.
    m_numberBox = new QLineEdit(QStringLiteral("1"), m_body);
    m_numberBox->setObjectName(QStringLiteral("Text3"));
    m_numberBox->setGeometry(columnRect(NumberColumn, 4200 - 120, 495));
    m_numberBox->setAlignment(Qt::AlignCenter);
    QFont numberFont = arial;
    numberFont.setBold(true);
    m_numberBox->setFont(numberFont);
    m_saveButton = new QPushButton(QStringLiteral("Save"), m_body);
    m_saveButton->setObjectName(QStringLiteral("CmdSave"));
    m_saveButton->setGeometry(columnRect(SaveColumn, 4200 - 120, 495));
    m_saveButton->setStyleSheet(LightYellow);
    const QString insert = QStringLiteral("Insert from clipboard");
    auto *pasteChineseButton = new QPushButton(insert, m_body);
    pasteChineseButton->setObjectName(QStringLiteral("Command1"));
    pasteChineseButton->setGeometry(columnRect(ChineseColumn, 4620, 345));
    auto *pastePinyinButton = new QPushButton(insert, m_body);
    pastePinyinButton->setObjectName(QStringLiteral("Command2"));
    pastePinyinButton->setGeometry(columnRect(PinyinColumn, 4620, 345));
    for (QPushButton *b : {pasteChineseButton, pastePinyinButton})
        b->setStyleSheet(LightGreen);

    m_binder = new PinyinInputBinder(m_pinyinInput, m_candidates, m_chineseBox, this);
    // A character may come without a code; it then stands in the box but not in m_codes. The
    // removal callback is told which kind went, so the list shrinks only for a coded one: with two
    // coded characters and one uncoded, deleting the uncoded one leaves both codes.
    m_binder->onAppended = [this](const QString &, const QString &code) {
        if (!code.isEmpty())
            m_codes << code;
    };
    m_binder->onRemoved = [this](bool hadCode) {
        if (hadCode && !m_codes.isEmpty())
            m_codes.removeLast();
    };
    m_binder->onHide = [this] { hideOrMinimise(); };
    m_toneBox = new ToneBoxBinder(m_pinyinBox, m_pinyinLine, this);
    m_toneBox->onAccepted = [this] { m_translationBox->setFocus(); };
    m_numberBox->installEventFilter(this);
    // The mirror runs one way: a change in the box overwrites the line, while an edit made in the
    // line stays until the box changes again.
    connect(m_translationBox, &QLineEdit::textChanged, m_translationLine, &QLineEdit::setText);
    // clicked() comes from the user, not from setChecked(), so code that checks an option itself
    // also has to call SelectCharacterSet().
    connect(m_simplifiedOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Simplified); });
    connect(m_traditionalOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Traditional); });
    connect(m_saveButton, &QPushButton::clicked, this, &EntryWindowBase::save);
    connect(pasteChineseButton, &QPushButton::clicked, this, &EntryWindowBase::pasteChinese);
    connect(pastePinyinButton, &QPushButton::clicked, this, &EntryWindowBase::pastePinyin);
    connect(m_onTopAction, &QAction::triggered, this, &EntryWindowBase::toggleOnTop);
    connect(m_returnAction, &QAction::triggered, this, &QWidget::close); // the close shows what comes back
    // helpFile is captured by copy, because the reference need not outlive the constructor and the
    // action fires much later.
    connect(help, &QAction::triggered, this, [helpFile] { ShowHelpFile(helpFile); });

    // Controls and their fonts grow and shrink with the window.
    auto *resizer = new Resizer(this);
    resizer->setResizeFont(true);
}

void EntryWindowBase::applyChineseFont()
{
    const QString family = chineseFamily();
    // The list type is spelled out because the pointers have different classes and no common type
    // would be deduced. Only the family changes, so each box keeps its own size, such as 14 points
    // beside 16.
    for (QWidget *w : std::initializer_list<QWidget *>{m_chineseBox, m_pinyinLine, m_pinyinBox, m_candidates}) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
}

void EntryWindowBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TileBackground(this);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and leaves the position alone. A show() from the program centres the window,
    // including the one in toggleOnTop().
    if (!event->spontaneous())
        CentreWindow(this);
    // Typing starts in the input method's box, not in the first line of the form.
    if (!focusWidget())
        m_pinyinInput->setFocus();
}

void EntryWindowBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TileBackground(this);
}

// The boxes, codes and edited row are left as they are; a subclass that wants an empty form at the
// next opening has to clear it.
void EntryWindowBase::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

bool EntryWindowBase::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits until the focus event is done, since a mouse press that gives the focus
    // also places the cursor and would undo it. The event itself is passed on.
    if (watched == m_numberBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_numberBox, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void EntryWindowBase::toggleOnTop()
{
    // Has to be read before the flag changes, as the window is hidden afterwards; one that was
    // hidden already stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_onTopAction->isChecked());
    if (visible)
        show(); // changing the flags hides the window
}

void EntryWindowBase::hideOrMinimise()
{
    // Ctrl+Space never leaves the learner without a visible window.
    if (auto *hooks = MainWindowHooks::instance()) {
        hide();
        hooks->showMain();
        return;
    }
    // Without a main window to show, one other visible, unminimised window is enough to hide this
    // one. If there is none, minimising leaves the learner a way back.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isWindow() && w->isVisible() && !w->isMinimized()) {
            hide();
            return;
        }
    showMinimized();
}

// Does not touch m_editedRowId; save() resets that itself. The translation line is cleared
// explicitly because clearing an already empty translation box emits no textChanged, which would
// leave text typed straight into the line.
void EntryWindowBase::clearEntry()
{
    m_codes.clear();
    m_toneBox->keys().reset();
    m_chineseBox->clear();
    for (QLineEdit *box : {m_pinyinInput, m_pinyinBox, m_translationBox, m_pinyinLine, m_translationLine})
        box->clear();
    m_numberBox->setText(m_startNumber);
}

// Compares the list with the box text on demand; m_codes itself stays unfiltered.
QStringList EntryWindowBase::codesInBox() const { return CharCode::stillIn(m_codes, m_chineseBox->toPlainText()); }

void EntryWindowBase::save()
{
    // Pinyin still in the tone box counts as entered.
    if (!m_pinyinBox->text().isEmpty())
        m_pinyinLine->setText(m_pinyinBox->text());
    // store() sees the pinyin line already settled. A refusal keeps the boxes and the edited row
    // id, so the learner can correct the entry and save again.
    const Stored result = store();
    if (result.saved) {
        // Without this reset the next new entry would still count as an edit of the old row.
        m_editedRowId.reset();
        m_pinyinInput->setFocus();
        // Clearing after the focus change also empties whatever a focus handler may have written
        // into the boxes.
        clearEntry();
    } else {
        Messages::show(result.message);
    }
    afterSave(result.saved);
}

void EntryWindowBase::pasteChinese()
{
    // The word entry takes the clipboard's Chinese away (its clipboard watch would paste it
    // again), the line entries leave the clipboard as it is.
    const bool word = m_style == EntryPasteStyle::Word;
    Clipboard &clip = Clipboard::instance();
    const PastedChinese pasted = ClipboardPaste::chinese(clip.rtf(), clip.text(), m_style);
    if (!pasted.chars.isEmpty()) {
        // Characters and codes are both added at the end, which keeps their order the same.
        // setPlainText() replaces the whole document, so the undo history goes too.
        m_chineseBox->setPlainText(m_chineseBox->toPlainText() + pasted.chars);
        m_codes << pasted.codes;
        if (word)
            clip.clear();
    } else if (word) {
        return;
    }
    // Reached in the line styles even when nothing was pasted; the word style returned above and
    // leaves the focus where it was.
    m_pinyinBox->setFocus();
}

void EntryWindowBase::pastePinyin()
{
    const bool word = m_style == EntryPasteStyle::Word;
    // Emptied before the clipboard is examined, so a paste without pinyin leaves an empty box. The
    // pasted text goes to the tone box alone and reaches the pinyin line on acceptance or in
    // save().
    m_pinyinBox->clear();
    Clipboard &clip = Clipboard::instance();
    if (const auto pinyin = ClipboardPaste::pinyin(clip.rtf(), clip.text(), m_style)) {
        m_pinyinBox->setText(*pinyin);
        if (word)
            clip.clear();
    } else if (word) {
        return;
    }
    m_pinyinBox->setFocus();
}

// Leaves m_editedRowId alone, so a caller loading a row for editing sets it as well. Pinyin goes
// into both the line and the box, because save() copies a filled box over the line and would
// otherwise replace the loaded text with older input.
void EntryWindowBase::loadEntry(const QString &chars, const QStringList &codes, const QString &pinyin,
                                const QString &translation, const QString &number)
{
    m_chineseBox->setPlainText(m_chineseBox->toPlainText() + chars);
    m_codes << codes;
    m_pinyinLine->setText(pinyin);
    m_pinyinBox->setText(pinyin);
    m_translationBox->setText(translation); // mirrored into the translation line
    // Set separately because the mirror is silent when the box already held the same text while
    // the line had been edited.
    m_translationLine->setText(translation);
    m_numberBox->setText(number);
}

} // namespace brivola
