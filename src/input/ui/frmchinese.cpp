/*
 * Runs the word entry form: input collects in TextBox3, TextBox4 and TextBox1 with the codes in
 * m_codes, and save() passes them to WordStore for the current list. TextBox2 feeds characters
 * through the input binder, while TextBox5 and TextBox6 take pinyin and translation before these
 * reach their lines. Timer2 polls the clipboard for Chinese, and Timer1 delays the recount after a
 * save. m_editedRowId decides whether a save carries a row to replace; clearWord() drops it
 * together with the text.
 */
#include "input/ui/frmchinese.h"

#include "input/clipboardpaste.h"
#include "input/ui/pinyininputbinder.h"
#include "input/pinyintrans.h"
#include "input/wordstore.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"

#include "resizer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace brivola {

namespace {

QString styled(const QString &background) { return QStringLiteral("background-color: %1;").arg(background); }

// Read-only and without focus, so the caption cannot be typed into or reached by Tab. The 7-point
// font fits it to the 255-twip row.
QLineEdit *captionBox(QWidget *parent, const QString &text, const QRect &r)
{
    auto *box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(styled(QStringLiteral("#FFFFC0")));
    QFont small = box->font();
    small.setPointSize(7);
    box->setFont(small);
    box->setGeometry(r);
    return box;
}
} // namespace

FrmChinese::FrmChinese(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmChinese"));
    buildControls();
}

// The order matters: the menu gives the height at which the body starts, the binder needs its
// three widgets, and the actions are checked after their signals are connected. clearWord()
// touches nearly all the boxes, so it comes after them.
void FrmChinese::buildControls()
{
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    mnuOnTop = file->addAction(QStringLiteral("OnTop"));
    mnuOnTop->setCheckable(true);
    Autoclipboard = file->addAction(QStringLiteral("Auto Clipboard"));
    Autoclipboard->setCheckable(true);
    QAction *exit = file->addAction(QStringLiteral("Return"));
    QMenu *helpMenu = menu->addMenu(QStringLiteral("Help"));
    QAction *help = helpMenu->addAction(QStringLiteral("Help"));
    // Measured once the menus are in, because the size hint depends on them.
    const int top = menu->sizeHint().height();

    auto *body = new QWidget(this);
    body->setGeometry(0, top, px(10680), px(5040));
    resize(px(10680), px(5040) + top);
    menu->setGeometry(0, 0, width(), top);

    QFont chinese(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    chinese.setPointSize(16);

    Label2 = new QLabel(body);
    Label2->setGeometry(twipRect(0, 0, 10700, 495));
    Label2->setFont(chinese);
    auto *label3 = new QLabel(QStringLiteral("Chinese"), body);
    label3->setGeometry(twipRect(0, 480, 10700, 255));
    TextBox3 = new QTextEdit(body);
    TextBox3->setGeometry(twipRect(0, 720, 10700, 1170));
    TextBox3->setFont(chinese);
    // Tab passes this box by; it takes the focus on a click.
    TextBox3->setFocusPolicy(Qt::ClickFocus);
    auto *label1 = new QLabel(QStringLiteral("Pinyin"), body);
    label1->setGeometry(twipRect(0, 1920, 10700, 255));
    QFont pinyinFont = chinese;
    pinyinFont.setPointSize(14);
    TextBox4 = new QLineEdit(body);
    TextBox4->setGeometry(twipRect(0, 2160, 10700, 690));
    TextBox4->setFont(pinyinFont);
    auto *label4 = new QLabel(QStringLiteral("Translation"), body);
    label4->setGeometry(twipRect(0, 2880, 10700, 255));
    TextBox1 = new QLineEdit(body);
    TextBox1->setGeometry(twipRect(0, 3120, 10700, 690));
    TextBox1->setFont(QFont(QStringLiteral("Arial"), 14));

    Label5 = new QLabel(CountCaption, body);
    Label5->setGeometry(twipRect(0, 3840, 1800, 255));
    QFont small = Label5->font();
    small.setPointSize(7);
    Label5->setFont(small);
    captionBox(body, QStringLiteral("For \"Chinese\""), twipRect(1800, 3840, 1665, 255));
    captionBox(body, QStringLiteral("For \"Pinyin\""), twipRect(3600, 3840, 2295, 255));
    captionBox(body, QStringLiteral("For \"Translation\""), twipRect(6120, 3840, 1665, 255));
    captionBox(body, QStringLiteral("Word weight"), twipRect(8040, 3840, 1035, 255));
    captionBox(body, QStringLiteral("Save to database"), twipRect(9240, 3840, 1335, 255));

    CheckBox1 = new QCheckBox(QStringLiteral("Compounds"), body);
    CheckBox1->setGeometry(twipRect(0, 4080, 1695, 255));
    OptionSimplified = new QRadioButton(QStringLiteral("Simplified"), body);
    OptionSimplified->setGeometry(twipRect(0, 4320, 1695, 255));
    OptionTraditional = new QRadioButton(QStringLiteral("Traditional"), body);
    OptionTraditional->setGeometry(twipRect(0, 4560, 1695, 255));
    OptionSimplified->setChecked(true);

    TextBox2 = new QLineEdit(body);
    TextBox2->setGeometry(twipRect(1800, 4200 - 120, 1665, 495));
    TextBox2->setFont(QFont(QStringLiteral("Arial"), 14));
    TextBox5 = new QLineEdit(body);
    TextBox5->setGeometry(twipRect(3600, 4200 - 120, 2295, 495));
    TextBox5->setFont(pinyinFont);
    TextBox6 = new QLineEdit(body);
    TextBox6->setGeometry(twipRect(6120, 4200 - 120, 1665, 495));
    TextBox6->setFont(QFont(QStringLiteral("Arial"), 12));
    Text3 = new QLineEdit(QStringLiteral("1"), body);
    Text3->setGeometry(twipRect(8040, 4200 - 120, 1035, 495));
    Text3->setAlignment(Qt::AlignCenter);
    QFont weightFont(QStringLiteral("Arial"), 14);
    weightFont.setBold(true);
    Text3->setFont(weightFont);
    Text3->setToolTip(QStringLiteral("This is use for entering the weight of a word. "));
    CmdSave = new QPushButton(QStringLiteral("Save"), body);
    CmdSave->setGeometry(twipRect(9240, 4200 - 120, 1335, 495));
    CmdSave->setStyleSheet(styled(QStringLiteral("#FFFFC0")));
    const QString insert = QStringLiteral("Insert from clipboard");
    Command1 = new QPushButton(insert, body);
    Command1->setGeometry(twipRect(1800, 4620, 1665, 345));
    Command2 = new QPushButton(insert, body);
    Command2->setGeometry(twipRect(3600, 4620, 2295, 345));
    Command3 = new QPushButton(insert, body);
    Command3->setGeometry(twipRect(6120, 4620, 1665, 345));
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setStyleSheet(styled(QStringLiteral("#C0FFC0")) + QStringLiteral(" font-size: 7pt;"));

    // Started by a successful save. Starting a running timer begins the 3 seconds anew, so several
    // quick saves lead to one recount after the last.
    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    Timer2 = new QTimer(this);
    // Only the interval is set here; the Autoclipboard action starts and stops the polling.
    Timer2->setInterval(200);

    m_binder = new PinyinInputBinder(TextBox2, Label2, TextBox3, this);
    // Keeps m_codes parallel to the coded characters: one without a code adds nothing here, and
    // its removal, reported with hadCode false, takes nothing away.
    m_binder->onAppended = [this](const QString &, const QString &code) {
        if (!code.isEmpty())
            m_codes << code;
    };
    m_binder->onRemoved = [this](bool hadCode) {
        if (hadCode && !m_codes.isEmpty())
            m_codes.removeLast();
    };

    // The filter sees the keys of TextBox5 before the box does, which lets toneKey() replace a
    // digit by a tone mark.
    TextBox5->installEventFilter(this);
    Text3->installEventFilter(this);
    connect(TextBox6, &QLineEdit::textChanged, TextBox1, &QLineEdit::setText);
    // clicked() is not emitted by setChecked(), so the initial choice above does not call
    // SelectCharacterSet().
    connect(OptionSimplified, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Simplified); });
    connect(OptionTraditional, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Traditional); });
    connect(CheckBox1, &QCheckBox::clicked, this, &FrmChinese::compoundsClicked);
    connect(CmdSave, &QPushButton::clicked, this, &FrmChinese::save);
    connect(Command1, &QPushButton::clicked, this, &FrmChinese::pasteChinese);
    connect(Command2, &QPushButton::clicked, this, &FrmChinese::pastePinyin);
    connect(Command3, &QPushButton::clicked, this, &FrmChinese::pasteTranslation);
    connect(Timer1, &QTimer::timeout, this, &FrmChinese::refreshCount);
    connect(Timer2, &QTimer::timeout, this, &FrmChinese::watchClipboard);
    connect(mnuOnTop, &QAction::triggered, this, &FrmChinese::toggleOnTop);
    // toggled() also fires for setChecked(), unlike triggered(); checking the action below
    // therefore starts Timer2, provided this connection is already made.
    connect(Autoclipboard, &QAction::toggled, this, [this](bool on) { on ? Timer2->start() : Timer2->stop(); });
    connect(exit, &QAction::triggered, this, [this] { ReturnToMain(this); });
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("frmchinese.rtf")); });

    // On top and watching the clipboard from the start.
    Autoclipboard->setChecked(true);
    // The OnTop action is connected through triggered(), which setChecked() does not emit, so the
    // window flag has to be set by hand on the next line.
    mnuOnTop->setChecked(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    clearWord();
    // Controls and their fonts grow and shrink with the window.
    auto *resizer = new Resizer(this);
    resizer->setResizeFont(true);
}

void FrmChinese::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Title and count are renewed at each showing, since the current list may have changed while
    // the window was hidden.
    setWindowTitle(CaptionPrefix + shared().CurrentList);
    TileBackground(this);
    refreshCount();
    // Moves the top left corner so that the two centres meet: with the screen's centre at x = 960
    // and a window 700 wide, rect().center() is 349 and the window lands at 611. Spontaneous
    // shows, such as a restore, keep the position.
    if (QScreen *screen = this->screen(); screen && !event->spontaneous())
        move(screen->availableGeometry().center() - rect().center());
    TextBox2->setFocus();
}

void FrmChinese::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TileBackground(this);
}

void FrmChinese::closeEvent(QCloseEvent *event)
{
    // The next opening starts with an empty word.
    clearWord();
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

// Forgetting the edited row here makes the next save a new word. CheckBox1 and the character set
// keep their state from one word to the next. TextBox1 is cleared by name because the mirror from
// TextBox6 is silent when that box was already empty.
void FrmChinese::clearWord()
{
    m_codes.clear();
    m_editedRowId.reset();
    m_umlautState = 0;
    for (QLineEdit *box : {TextBox2, TextBox5, TextBox6, TextBox4, TextBox1})
        box->clear();
    TextBox3->clear();
    Label2->clear();
    Text3->setText(QStringLiteral("1"));
}

// Uses its own database object for the one query. If the database does not open, n stays empty and
// the caption stands without a number, which differs from a count of 0.
void FrmChinese::refreshCount()
{
    Database db;
    std::optional<int> n;
    if (WordDatabase::open(db))
        n = WordStore(db).count(shared().CurrentList);
    Label5->setText(CountCaption + (n ? QString::number(*n) : QString()));
}

bool FrmChinese::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TextBox5) {
        if (event->type() == QEvent::KeyPress) {
            // swallow goes back as the filter's result: true keeps the key from the box, false
            // lets the box handle it as usual.
            bool swallow = false;
            toneKey(static_cast<QKeyEvent *>(event), swallow);
            return swallow;
        }
        // Leaving the box accepts its pinyin: the text replaces TextBox4 and the box is emptied.
        // This also happens when another window becomes active. An empty box leaves TextBox4
        // alone, so clearing the word before moving the focus cannot bring old text back.
        if (event->type() == QEvent::FocusOut && !TextBox5->text().isEmpty()) {
            TextBox4->setText(TextBox5->text());
            TextBox5->clear();
        }
    } else if (watched == Text3 && event->type() == QEvent::FocusIn) {
        // Postponed until the focus event is over, because the mouse press that gave the focus
        // would otherwise clear the selection.
        QTimer::singleShot(0, Text3, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

// Handles a key before TextBox5 gets it and sets swallow when nothing is left for the box to do.
// Keys it does not handle leave swallow false and are typed normally.
void FrmChinese::toneKey(QKeyEvent *event, bool &swallow)
{
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace) {
        // With the tone box empty, Backspace continues into the accepted pinyin and takes its last
        // character; with text in the box the key does its normal work there.
        if (TextBox5->text().isEmpty() && !TextBox4->text().isEmpty()) {
            TextBox4->setText(TextBox4->text().chopped(1));
            swallow = true;
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The copy is made before the focus moves; the FocusOut branch of eventFilter() then
        // empties TextBox5.
        TextBox4->setText(TextBox5->text());
        swallow = true;
        TextBox6->setFocus();
        return;
    }
    // Arrow keys and others that produce no single character go straight to the box.
    if (typed.size() != 1)
        return;
    const QChar c = typed.at(0);
    if (c >= u'1' && c <= u'4') {
        // The mark goes where standard pinyin puts it within the syllable just typed ("hao3"
        // gives hǎo); a digit after a mark or a blank marks the letter before the cursor.
        const int cursor = TextBox5->cursorPosition();
        const QString text = TextBox5->text();
        // Walks back from the cursor over letters to find the syllable. In "ni hao" with the
        // cursor at 6 it stops after the blank at 3, leaving "hao". Combining marks start at
        // 0x0300 and end the walk too.
        int start = cursor;
        while (start > 0 && (text.at(start - 1).isLetter() && text.at(start - 1).unicode() < 0x0300))
            --start;
        const QString syllable = text.mid(start, cursor - start);
        const QString marked = syllable.isEmpty() ? QString() : PinyinTrans(syllable + c);
        // An empty or unchanged result means no syllable was converted, and the bare mark is
        // inserted instead. Otherwise the syllable alone is exchanged and the text on both sides
        // of it is kept.
        if (!marked.isEmpty() && marked != syllable + c) {
            TextBox5->setText(text.left(start) + marked + text.mid(cursor));
            // setText() puts the cursor at the end; this returns it to just behind the marked
            // syllable, 3 + 3 = 6 for "hǎo" in "ni hǎo" when its ǎ is one character.
            TextBox5->setCursorPosition(start + marked.size());
        } else {
            TextBox5->insert(QString(toneMark(c.digitValue())));
        }
        swallow = true;
        return;
    }
    // State 1 means a u was typed, 2 that one full stop followed. The u is not swallowed, so it
    // appears in the box at once.
    if (c == u'u') {
        m_umlautState = 1;
        return;
    }
    if (c == u'.') {
        // State 2 is tested before state 1, so one full stop cannot advance two steps. For "nu..":
        // the first stop gives state 2 and is typed; the second gives 3, "nu." loses its last two
        // characters, and "n" plus ü makes "nü". The second stop is swallowed.
        if (m_umlautState == 2)
            m_umlautState = 3;
        if (m_umlautState == 1)
            m_umlautState = 2;
        if (m_umlautState == 3) {
            // u and two full stops: ü (the first full stop is already in the box)
            TextBox5->setText(TextBox5->text().chopped(2) + QChar(0x00FC));
            m_umlautState = 0;
            swallow = true;
        }
    }
}

void FrmChinese::toggleOnTop()
{
    const bool on = mnuOnTop->isChecked();
    // Noted before the flag changes, because setWindowFlag() hides the window; show() is then
    // needed to bring it back, and a hidden window stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
}

// Called every 200 ms while Autoclipboard is checked, so the cheap hasText() test comes first.
void FrmChinese::watchClipboard()
{
    Clipboard &clip = Clipboard::instance();
    if (!clip.hasText())
        return;
    // Only Chinese is taken: text copied for the other boxes stays on the clipboard.
    if (ClipboardPaste::chinese(clip.rtf(), clip.text()).chars.isEmpty())
        return;
    // Reads the clipboard again and clears it after the paste; without that clearing the next tick
    // would add the same characters once more.
    pasteChinese();
}

void FrmChinese::pasteChinese()
{
    Clipboard &clip = Clipboard::instance();
    const PastedChinese pasted = ClipboardPaste::chinese(clip.rtf(), clip.text());
    if (pasted.chars.isEmpty())
        return;
    // Text and codes are both appended, so pasted characters follow those already entered and
    // m_codes keeps the same order.
    TextBox3->setPlainText(TextBox3->toPlainText() + pasted.chars);
    m_codes << pasted.codes;
    clip.clear();
    TextBox5->setFocus();
}

void FrmChinese::pastePinyin()
{
    // The old pinyin goes even when the clipboard holds none; in that case the clipboard is kept
    // and the focus does not move.
    TextBox5->clear();
    Clipboard &clip = Clipboard::instance();
    const auto pinyin = ClipboardPaste::pinyin(clip.rtf(), clip.text());
    if (!pinyin)
        return;
    TextBox5->setText(*pinyin);
    clip.clear();
    TextBox5->setFocus();
}

void FrmChinese::pasteTranslation()
{
    Clipboard &clip = Clipboard::instance();
    // Replaces the translation and, through the mirror, TextBox1 as well. No check precedes the
    // clearing, so the clipboard is emptied whatever it held.
    TextBox6->setText(ClipboardPaste::translationFromText(clip.text()));
    clip.clear();
}

void FrmChinese::compoundsClicked()
{
    // Unticking changes nothing in the database. Ticking prepares the compounds table of the
    // current list before the main window rereads its tables, so that a new table can be seen.
    if (!CheckBox1->isChecked())
        return;
    Database db;
    if (WordDatabase::open(db))
        WordStore(db).createCompoundsTable(shared().CurrentList);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->ReadTables();
}

void FrmChinese::EditRow(qint64 rowId)
{
    // save() passes this id on as replaceId, until clearWord() drops it.
    m_editedRowId = rowId;
    Database db;
    if (!WordDatabase::open(db))
        return;
    const auto row = WordStore(db).row(shared().CurrentList, rowId);
    if (!row)
        return;
    // Characters and codes are added to what the form holds, whereas pinyin, translation and
    // weight replace it. An empty form is needed for the row to appear alone.
    TextBox3->setPlainText(TextBox3->toPlainText() + row->chars);
    m_codes << row->codes;
    TextBox4->setText(row->pinyin);
    // Filled as well because save() prefers the text of this box to TextBox4.
    TextBox5->setText(row->pinyin);
    TextBox6->setText(row->translations); // mirrored into TextBox1
    // Needed when TextBox6 already held the same text: no textChanged comes then, and TextBox1
    // could keep an edit of its own.
    TextBox1->setText(row->translations);
    Text3->setText(QString::number(row->weight));
}

void FrmChinese::save()
{
    // Pinyin still in the tone box counts as entered.
    if (!TextBox5->text().isEmpty())
        TextBox4->setText(TextBox5->text());
    // Gathers the form as it stands: the full code list goes along with the box text, from which
    // characters may have been deleted by hand, and the weight is passed as typed, without parsing
    // here.
    WordToSave word;
    word.list = shared().CurrentList;
    word.codes = m_codes;
    word.chineseBox = TextBox3->toPlainText();
    word.pinyin = TextBox4->text();
    word.translation = TextBox1->text();
    word.weight = Text3->text();
    word.replaceId = m_editedRowId;
    word.compounds = CheckBox1->isChecked();

    Database db;
    QString error;
    SaveResult result;
    // A failed opening fills in just the message, so this relies on a default SaveResult counting
    // as not saved.
    if (!WordDatabase::open(db, &error))
        result.message = WordEntryTexts::SaveFailed + error;
    else
        result = WordStore(db).save(word);
    // A refusal leaves the form and the edited row id untouched for another try. After a success
    // clearWord() drops the id, so the next word does not replace this one.
    if (!result.saved) {
        Messages::show(result.message);
    } else {
        clearWord();
        Timer1->start();
        TextBox2->setFocus();
    }
    // The main window rereads its tables after a refused save too.
    if (auto *hooks = MainWindowHooks::instance())
        hooks->ReadTables();
}

} // namespace brivola
