/*
 * Builds the entry form and carries one line of text from typing, pasting or loading to a save.
 * Characters go into the Chinese box while their codes go into m_codes, so whatever changes one
 * has to change the other. Pinyin and translation are typed in small boxes and shown in the wide
 * lines above them. A save first settles the pinyin line, then calls the subclass's store, and
 * empties the form only on success. Closing the window or hiding it by key brings the main window
 * back when its hooks exist.
 */
#include "texts/ui/lineentrywindow.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "input/clipboardpaste.h"
#include "input/ui/pinyininputbinder.h"
#include "input/ui/toneboxbinder.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "texts/dialoguestore.h"

#include "resizer.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

namespace brivola {

namespace {
const QString LightYellow = QStringLiteral("background-color: #FFFFC0;");

// Makes a caption from a line edit that can't be edited. NoFocus keeps it out of the Tab order and
// stops a click from taking the cursor away from an entry box.
QLineEdit *captionBox(QWidget *parent, const QString &text, const QRect &r)
{
    auto *box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(LightYellow);
    QFont small = box->font();
    small.setPointSize(7);
    box->setFont(small);
    box->setGeometry(r);
    return box;
}
} // namespace

LineEntryWindow::LineEntryWindow(const QString &numberCaption, const QString &helpFile, QWidget *parent) : QWidget(parent)
{
    buildControls(numberCaption, helpFile);
    // The object is destroyed after an accepted close, so a pointer to it must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose); // opened anew each time
}

void LineEntryWindow::buildControls(const QString &numberCaption, const QString &helpFile)
{
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    m_onTopAction = file->addAction(QStringLiteral("OnTop"));
    m_onTopAction->setCheckable(true);
    QAction *exit = file->addAction(QStringLiteral("Return"));
    QMenu *helpMenu = menu->addMenu(QStringLiteral("Help"));
    QAction *help = helpMenu->addAction(QStringLiteral("Help"));
    // The menu bar has not been laid out yet, so its height comes from the size hint. The body
    // starts below it, which lets the controls use coordinates that ignore the menu.
    const int top = menu->sizeHint().height();

    auto *body = new QWidget(this);
    body->setGeometry(0, top, px(10680), px(4935));
    resize(px(10680), px(4935) + top);
    menu->setGeometry(0, 0, width(), top);

    QFont chinese(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    chinese.setPointSize(16);
    QFont pinyinFont = chinese;
    pinyinFont.setPointSize(14);

    m_candidates = new QLabel(body);
    m_candidates->setGeometry(twipRect(0, 0, 10700, 495));
    m_candidates->setFont(chinese);
    (new QLabel(QStringLiteral("Chinese"), body))->setGeometry(twipRect(0, 480, 10700, 255));
    m_chineseBox = new QTextEdit(body);
    m_chineseBox->setGeometry(twipRect(0, 720, 10700, 1170));
    m_chineseBox->setFont(chinese);
    // Only a click gives this box the focus; Tab passes it by on the way through the entry boxes.
    m_chineseBox->setFocusPolicy(Qt::ClickFocus);
    (new QLabel(QStringLiteral("Pinyin"), body))->setGeometry(twipRect(0, 1920, 10700, 255));
    m_pinyinLine = new QLineEdit(body);
    m_pinyinLine->setGeometry(twipRect(0, 2160, 10700, 690));
    m_pinyinLine->setFont(pinyinFont);
    (new QLabel(QStringLiteral("Translation"), body))->setGeometry(twipRect(0, 2880, 10700, 255));
    m_translationLine = new QLineEdit(body);
    m_translationLine->setGeometry(twipRect(0, 3120, 10700, 690));
    m_translationLine->setFont(QFont(QStringLiteral("Arial"), 14));

    captionBox(body, QStringLiteral("For \"Chinese\""), twipRect(1800, 3840, 1695, 285))->setObjectName(QStringLiteral("Text4"));
    captionBox(body, QStringLiteral("For \"Pinyin\""), twipRect(3600, 3840, 2295, 285))->setObjectName(QStringLiteral("Text1"));
    captionBox(body, QStringLiteral("For \"Translation\""), twipRect(6120, 3840, 1695, 285))->setObjectName(QStringLiteral("Text2"));
    captionBox(body, numberCaption, twipRect(8040, 3840, 1050, 285))->setObjectName(QStringLiteral("Text6"));
    captionBox(body, QStringLiteral("Save to database"), twipRect(9240, 3840, 1290, 285))->setObjectName(QStringLiteral("Text8"));

    m_simplifiedOption = new QRadioButton(QStringLiteral("Simplified"), body);
    m_simplifiedOption->setGeometry(twipRect(0, 4320 - 240, 1695, 255));
    m_traditionalOption = new QRadioButton(QStringLiteral("Traditional"), body);
    m_traditionalOption->setGeometry(twipRect(0, 4560 - 240, 1695, 255));
    // setChecked does not emit clicked, so this initial choice would not reach the input method
    // even if the connections below were already made.
    m_simplifiedOption->setChecked(true);

    m_pinyinInput = new QLineEdit(body);
    m_pinyinInput->setGeometry(twipRect(1800, 4200 - 120, 1665, 495));
    m_pinyinInput->setFont(QFont(QStringLiteral("Arial"), 14));
    m_pinyinBox = new QLineEdit(body);
    m_pinyinBox->setGeometry(twipRect(3600, 4200 - 120, 2295, 495));
    m_pinyinBox->setFont(pinyinFont);
    m_translationBox = new QLineEdit(body);
    m_translationBox->setGeometry(twipRect(6120, 4200 - 120, 1665, 495));
    m_translationBox->setFont(QFont(QStringLiteral("Arial"), 12));
    m_numberBox = new QLineEdit(QStringLiteral("1"), body);
    m_numberBox->setObjectName(QStringLiteral("Text3"));
    m_numberBox->setGeometry(twipRect(8040, 4200 - 120, 1035, 495));
    m_numberBox->setAlignment(Qt::AlignCenter);
    QFont numberFont(QStringLiteral("Arial"), 14);
    numberFont.setBold(true);
    m_numberBox->setFont(numberFont);
    m_saveButton = new QPushButton(QStringLiteral("Save"), body);
    m_saveButton->setObjectName(QStringLiteral("CmdSave"));
    m_saveButton->setGeometry(twipRect(9240, 4200 - 120, 1335, 495));
    m_saveButton->setStyleSheet(LightYellow);
    const QString insert = QStringLiteral("Insert from clipboard");
    auto *pasteChineseButton = new QPushButton(insert, body);
    pasteChineseButton->setObjectName(QStringLiteral("Command1"));
    pasteChineseButton->setGeometry(twipRect(1800, 4620, 1695, 300));
    auto *pastePinyinButton = new QPushButton(insert, body);
    pastePinyinButton->setObjectName(QStringLiteral("Command2"));
    pastePinyinButton->setGeometry(twipRect(3600, 4620, 2295, 300));
    for (QPushButton *b : {pasteChineseButton, pastePinyinButton})
        b->setStyleSheet(QStringLiteral("background-color: #C0FFC0; font-size: 7pt;"));

    m_binder = new PinyinInputBinder(m_pinyinInput, m_candidates, m_chineseBox, this);
    // A character without a code adds nothing to m_codes, and its removal reports hadCode as
    // false. After one coded and one uncoded character the list holds one code; removing the
    // uncoded one leaves it, removing the coded one then empties it.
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
    // The mirror runs one way: each change in the box overwrites the line, while typing in the
    // line does not reach the box.
    connect(m_translationBox, &QLineEdit::textChanged, m_translationLine, &QLineEdit::setText);
    connect(m_simplifiedOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Simplified); });
    connect(m_traditionalOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Traditional); });
    connect(m_saveButton, &QPushButton::clicked, this, &LineEntryWindow::save);
    connect(pasteChineseButton, &QPushButton::clicked, this, &LineEntryWindow::pasteChinese);
    connect(pastePinyinButton, &QPushButton::clicked, this, &LineEntryWindow::pastePinyin);
    connect(m_onTopAction, &QAction::triggered, this, [this] {
        // Changing a window flag hides a visible window, so its state is read first and the window
        // is shown again. A hidden window stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, m_onTopAction->isChecked());
        if (visible)
            show();
    });
    connect(exit, &QAction::triggered, this, &QWidget::close); // the close shows what comes back
    connect(help, &QAction::triggered, this, [helpFile] { ShowHelpFile(helpFile); });

    // Controls and their fonts grow and shrink with the window.
    auto *resizer = new Resizer(this);
    resizer->setResizeFont(true);
}

void LineEntryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TileBackground(this);
    // Centres the window when the program shows it, not when the window system does, as on
    // restoring it from the taskbar, so it then stays where the user put it. With a free area of
    // 1920 by 1040 at the origin and a window of 712 by 349, the centres are (959, 519) and (355,
    // 174), which puts the top left at (604, 345).
    if (QScreen *screen = this->screen(); screen && !event->spontaneous())
        move(screen->availableGeometry().center() - rect().center());
}

void LineEntryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TileBackground(this);
}

// The base call accepts the close. Deletion comes later, so the window still exists while the main
// window is being shown.
void LineEntryWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

bool LineEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // On a mouse click the press is handled after the focus event and would drop a selection made
    // at once. The zero timer selects the number when that is over, so typing replaces it. The
    // event itself is passed on unchanged.
    if (watched == m_numberBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_numberBox, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void LineEntryWindow::hideOrMinimise()
{
    // Ctrl+Space never leaves the learner without a visible window.
    if (auto *hooks = MainWindowHooks::instance()) {
        hide();
        hooks->showMain();
        return;
    }
    // Without main window hooks, one other top-level window that is visible and not minimised is
    // enough to let this one hide. If there is none, it is minimised instead, so it can still be
    // restored.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->isMinimized() && w->isWindow()) {
            hide();
            return;
        }
    showMinimized();
}

// The codes and the Chinese box are emptied together, or the next entry would be stored with codes
// from this one. The tone box's key state is reset too, since clearing the text alone leaves it to
// the binder.
void LineEntryWindow::clearEntry()
{
    m_codes.clear();
    m_toneBox->keys().reset();
    m_chineseBox->clear();
    for (QLineEdit *box : {m_pinyinInput, m_pinyinBox, m_translationBox, m_pinyinLine, m_translationLine})
        box->clear();
    m_numberBox->setText(QStringLiteral("1"));
}

// Text in the pinyin box wins over the pinyin line; with an empty box the line is kept as it
// stands. This has to come before store, which may read the line. When store fails, its message is
// shown and the entry stays in the boxes for another try.
void LineEntryWindow::save()
{
    // Pinyin still in the tone box counts as entered.
    if (!m_pinyinBox->text().isEmpty())
        m_pinyinLine->setText(m_pinyinBox->text());
    const EntrySaveResult result = store();
    if (!result.saved) {
        Messages::show(result.message);
        return;
    }
    m_pinyinInput->setFocus();
    clearEntry();
}

// Adds to the characters already entered instead of replacing them, with the pasted codes appended
// in the same step. A clipboard without Chinese characters changes neither, but the focus still
// moves on to the pinyin.
void LineEntryWindow::pasteChinese()
{
    Clipboard &clip = Clipboard::instance();
    const PastedChinese pasted = ClipboardPaste::chinese(clip.rtf(), clip.text());
    if (!pasted.chars.isEmpty()) {
        m_chineseBox->setPlainText(m_chineseBox->toPlainText() + pasted.chars);
        m_codes << pasted.codes;
    }
    m_pinyinBox->setFocus();
}

// Unlike the Chinese paste this one replaces: the box is emptied first and stays empty when the
// clipboard yields no pinyin.
void LineEntryWindow::pastePinyin()
{
    m_pinyinBox->clear();
    Clipboard &clip = Clipboard::instance();
    if (const auto pinyin = ClipboardPaste::pinyin(clip.rtf(), clip.text()))
        m_pinyinBox->setText(*pinyin);
    m_pinyinBox->setFocus();
}

// Characters and codes are added to what is there, while pinyin, translation and number replace
// the old text. A piece that does not parse is left out of both the box and m_codes: three pieces
// with a bad second one give two characters and two codes.
void LineEntryWindow::loadLine(const QString &codeList, const QString &pinyin, const QString &translation, const QString &number)
{
    const QStringList pieces = codeList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QString chars;
    for (const QString &piece : pieces)
        if (const auto unit = CharCode::parseCode(piece)) {
            chars += QChar(*unit);
            m_codes << piece.trimmed();
        }
    m_chineseBox->setPlainText(m_chineseBox->toPlainText() + chars);
    m_pinyinLine->setText(pinyin);
    // A save copies this box over the line, so both must hold the loaded pinyin.
    m_pinyinBox->setText(pinyin);
    m_translationBox->setText(translation);
    // Set directly as well, because the mirror stays silent when the box already holds the same
    // text, even if the line was edited.
    m_translationLine->setText(translation);
    m_numberBox->setText(number);
}

} // namespace brivola
