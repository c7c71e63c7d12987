#include "input/ui/wordentrywindow.h"

#include "input/clipboardpaste.h"
#include "input/ui/pinyininputbinder.h"
#include "input/ui/toneboxbinder.h"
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

WordEntryWindow::WordEntryWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmChinese"));
    buildControls();
}

void WordEntryWindow::buildControls()
{
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    m_onTopAction = file->addAction(QStringLiteral("OnTop"));
    m_onTopAction->setCheckable(true);
    m_autoClipboardAction = file->addAction(QStringLiteral("Auto Clipboard"));
    m_autoClipboardAction->setCheckable(true);
    QAction *exit = file->addAction(QStringLiteral("Return"));
    QMenu *helpMenu = menu->addMenu(QStringLiteral("Help"));
    QAction *help = helpMenu->addAction(QStringLiteral("Help"));
    const int top = menu->sizeHint().height();

    auto *body = new QWidget(this);
    body->setGeometry(0, top, px(10680), px(5040));
    resize(px(10680), px(5040) + top);
    menu->setGeometry(0, 0, width(), top);

    QFont chinese(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    chinese.setPointSize(16);

    m_candidates = new QLabel(body);
    m_candidates->setGeometry(twipRect(0, 0, 10700, 495));
    m_candidates->setFont(chinese);
    auto *label3 = new QLabel(QStringLiteral("Chinese"), body);
    label3->setGeometry(twipRect(0, 480, 10700, 255));
    m_chineseBox = new QTextEdit(body);
    m_chineseBox->setGeometry(twipRect(0, 720, 10700, 1170));
    m_chineseBox->setFont(chinese);
    m_chineseBox->setFocusPolicy(Qt::ClickFocus);
    auto *label1 = new QLabel(QStringLiteral("Pinyin"), body);
    label1->setGeometry(twipRect(0, 1920, 10700, 255));
    QFont pinyinFont = chinese;
    pinyinFont.setPointSize(14);
    m_pinyinLine = new QLineEdit(body);
    m_pinyinLine->setGeometry(twipRect(0, 2160, 10700, 690));
    m_pinyinLine->setFont(pinyinFont);
    auto *label4 = new QLabel(QStringLiteral("Translation"), body);
    label4->setGeometry(twipRect(0, 2880, 10700, 255));
    m_translationLine = new QLineEdit(body);
    m_translationLine->setGeometry(twipRect(0, 3120, 10700, 690));
    m_translationLine->setFont(QFont(QStringLiteral("Arial"), 14));

    m_entryCount = new QLabel(CountCaption, body);
    m_entryCount->setGeometry(twipRect(0, 3840, 1800, 255));
    QFont small = m_entryCount->font();
    small.setPointSize(7);
    m_entryCount->setFont(small);
    captionBox(body, QStringLiteral("For \"Chinese\""), twipRect(1800, 3840, 1665, 255));
    captionBox(body, QStringLiteral("For \"Pinyin\""), twipRect(3600, 3840, 2295, 255));
    captionBox(body, QStringLiteral("For \"Translation\""), twipRect(6120, 3840, 1665, 255));
    captionBox(body, QStringLiteral("Word weight"), twipRect(8040, 3840, 1035, 255));
    captionBox(body, QStringLiteral("Save to database"), twipRect(9240, 3840, 1335, 255));

    m_compoundsBox = new QCheckBox(QStringLiteral("Compounds"), body);
    m_compoundsBox->setGeometry(twipRect(0, 4080, 1695, 255));
    m_simplifiedOption = new QRadioButton(QStringLiteral("Simplified"), body);
    m_simplifiedOption->setGeometry(twipRect(0, 4320, 1695, 255));
    m_traditionalOption = new QRadioButton(QStringLiteral("Traditional"), body);
    m_traditionalOption->setGeometry(twipRect(0, 4560, 1695, 255));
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
    m_weightBox = new QLineEdit(QStringLiteral("1"), body);
    m_weightBox->setGeometry(twipRect(8040, 4200 - 120, 1035, 495));
    m_weightBox->setAlignment(Qt::AlignCenter);
    QFont weightFont(QStringLiteral("Arial"), 14);
    weightFont.setBold(true);
    m_weightBox->setFont(weightFont);
    m_weightBox->setToolTip(QStringLiteral("This is use for entering the weight of a word. "));
    m_saveButton = new QPushButton(QStringLiteral("Save"), body);
    m_saveButton->setGeometry(twipRect(9240, 4200 - 120, 1335, 495));
    m_saveButton->setStyleSheet(styled(QStringLiteral("#FFFFC0")));
    const QString insert = QStringLiteral("Insert from clipboard");
    m_pasteChineseButton = new QPushButton(insert, body);
    m_pasteChineseButton->setGeometry(twipRect(1800, 4620, 1665, 345));
    m_pastePinyinButton = new QPushButton(insert, body);
    m_pastePinyinButton->setGeometry(twipRect(3600, 4620, 2295, 345));
    m_pasteTranslationButton = new QPushButton(insert, body);
    m_pasteTranslationButton->setGeometry(twipRect(6120, 4620, 1665, 345));
    for (QPushButton *b : {m_pasteChineseButton, m_pastePinyinButton, m_pasteTranslationButton})
        b->setStyleSheet(styled(QStringLiteral("#C0FFC0")) + QStringLiteral(" font-size: 7pt;"));

    m_countTimer = new QTimer(this);
    m_countTimer->setInterval(3000);
    m_countTimer->setSingleShot(true);
    m_clipboardTimer = new QTimer(this);
    m_clipboardTimer->setInterval(200);

    m_binder = new PinyinInputBinder(m_pinyinInput, m_candidates, m_chineseBox, this);
    m_binder->onAppended = [this](const QString &, const QString &code) {
        if (!code.isEmpty())
            m_codes << code;
    };
    m_binder->onRemoved = [this](bool hadCode) {
        if (hadCode && !m_codes.isEmpty())
            m_codes.removeLast();
    };

    m_toneBox = new ToneBoxBinder(m_pinyinBox, m_pinyinLine, this);
    m_toneBox->onAccepted = [this] { m_translationBox->setFocus(); };
    m_weightBox->installEventFilter(this);
    connect(m_translationBox, &QLineEdit::textChanged, m_translationLine, &QLineEdit::setText);
    connect(m_simplifiedOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Simplified); });
    connect(m_traditionalOption, &QRadioButton::clicked, this, [this] { m_binder->method().SelectCharacterSet(CharacterSet::Traditional); });
    connect(m_compoundsBox, &QCheckBox::clicked, this, &WordEntryWindow::compoundsClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &WordEntryWindow::saveWord);
    connect(m_pasteChineseButton, &QPushButton::clicked, this, &WordEntryWindow::pasteChinese);
    connect(m_pastePinyinButton, &QPushButton::clicked, this, &WordEntryWindow::pastePinyin);
    connect(m_pasteTranslationButton, &QPushButton::clicked, this, &WordEntryWindow::pasteTranslation);
    connect(m_countTimer, &QTimer::timeout, this, &WordEntryWindow::refreshCount);
    connect(m_clipboardTimer, &QTimer::timeout, this, &WordEntryWindow::watchClipboard);
    connect(m_onTopAction, &QAction::triggered, this, &WordEntryWindow::toggleOnTop);
    // The clipboard watch runs while the window is open (also while Ctrl+Space hides it).
    connect(m_autoClipboardAction, &QAction::toggled, this, [this](bool on) {
        if (on && m_open)
            m_clipboardTimer->start();
        else
            m_clipboardTimer->stop();
    });
    connect(exit, &QAction::triggered, this, [this] { ReturnToMain(this); });
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("frmchinese.rtf")); });

    // On top and watching the clipboard from the start (see startOpening()).
    m_autoClipboardAction->setChecked(true);
    m_onTopAction->setChecked(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    clearWord();
    // Controls and their fonts grow and shrink with the window.
    auto *resizer = new Resizer(this);
    resizer->setResizeFont(true);
}

void WordEntryWindow::startOpening()
{
    m_open = true;
    const QString family =
        shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont;
    for (QWidget *w : std::initializer_list<QWidget *>{m_chineseBox, m_pinyinLine, m_pinyinBox, m_candidates}) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
    m_simplifiedOption->setChecked(true);
    m_autoClipboardAction->setChecked(true);
    m_clipboardTimer->start();
    m_onTopAction->setChecked(true);
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) {
        // Changing the flags of a window being shown hides it: after this event, show it again.
        QTimer::singleShot(0, this, [this] {
            if (!m_open)
                return;
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            show();
        });
    }
}

void WordEntryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A new opening starts in the window's opening state; coming back after Ctrl+Space hid
    // the window keeps everything as it was.
    if (!event->spontaneous() && !m_open)
        startOpening();
    setWindowTitle(CaptionPrefix + shared().CurrentList);
    TileBackground(this);
    refreshCount();
    if (QScreen *screen = this->screen(); screen && !event->spontaneous())
        move(screen->availableGeometry().center() - rect().center());
    m_pinyinInput->setFocus();
}

void WordEntryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TileBackground(this);
}

void WordEntryWindow::closeEvent(QCloseEvent *event)
{
    // The next opening starts with an empty word, and nothing watches the clipboard meanwhile.
    clearWord();
    m_open = false;
    m_clipboardTimer->stop();
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void WordEntryWindow::clearWord()
{
    m_codes.clear();
    m_editedRowId.reset();
    m_toneBox->keys().reset();
    for (QLineEdit *box : {m_pinyinInput, m_pinyinBox, m_translationBox, m_pinyinLine, m_translationLine})
        box->clear();
    m_chineseBox->clear();
    m_candidates->clear();
    m_weightBox->setText(QStringLiteral("1"));
}

void WordEntryWindow::refreshCount()
{
    Database db;
    std::optional<int> n;
    if (WordDatabase::open(db))
        n = WordStore(db).count(shared().CurrentList);
    m_entryCount->setText(CountCaption + (n ? QString::number(*n) : QString()));
}

bool WordEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_weightBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_weightBox, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void WordEntryWindow::toggleOnTop()
{
    const bool on = m_onTopAction->isChecked();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show();
}

void WordEntryWindow::watchClipboard()
{
    Clipboard &clip = Clipboard::instance();
    if (!clip.hasText())
        return;
    // Only Chinese is taken: text copied for the other boxes stays on the clipboard.
    if (ClipboardPaste::chinese(clip.rtf(), clip.text()).chars.isEmpty())
        return;
    pasteChinese();
}

void WordEntryWindow::pasteChinese()
{
    Clipboard &clip = Clipboard::instance();
    const PastedChinese pasted = ClipboardPaste::chinese(clip.rtf(), clip.text());
    if (pasted.chars.isEmpty())
        return;
    m_chineseBox->setPlainText(m_chineseBox->toPlainText() + pasted.chars);
    m_codes << pasted.codes;
    clip.clear();
    m_pinyinBox->setFocus();
}

void WordEntryWindow::pastePinyin()
{
    m_pinyinBox->clear();
    Clipboard &clip = Clipboard::instance();
    const auto pinyin = ClipboardPaste::pinyin(clip.rtf(), clip.text());
    if (!pinyin)
        return;
    m_pinyinBox->setText(*pinyin);
    clip.clear();
    m_pinyinBox->setFocus();
}

void WordEntryWindow::pasteTranslation()
{
    Clipboard &clip = Clipboard::instance();
    m_translationBox->setText(ClipboardPaste::translationFromText(clip.text()));
    clip.clear();
}

void WordEntryWindow::compoundsClicked()
{
    if (!m_compoundsBox->isChecked())
        return;
    Database db;
    if (WordDatabase::open(db))
        WordStore(db).createCompoundsTable(shared().CurrentList);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->ReadTables();
}

void WordEntryWindow::EditRow(qint64 rowId)
{
    m_editedRowId = rowId;
    Database db;
    if (!WordDatabase::open(db))
        return;
    const auto row = WordStore(db).row(shared().CurrentList, rowId);
    if (!row)
        return;
    m_chineseBox->setPlainText(m_chineseBox->toPlainText() + row->chars);
    m_codes << row->codes;
    m_pinyinLine->setText(row->pinyin);
    m_pinyinBox->setText(row->pinyin);
    m_translationBox->setText(row->translations); // mirrored into m_translationLine
    m_translationLine->setText(row->translations);
    m_weightBox->setText(QString::number(row->weight));
}

void WordEntryWindow::saveWord()
{
    // Pinyin still in the tone box counts as entered.
    if (!m_pinyinBox->text().isEmpty())
        m_pinyinLine->setText(m_pinyinBox->text());
    WordToSave word;
    word.list = shared().CurrentList;
    word.codes = m_codes;
    word.chineseBox = m_chineseBox->toPlainText();
    word.pinyin = m_pinyinLine->text();
    word.translation = m_translationLine->text();
    word.weight = m_weightBox->text();
    word.replaceId = m_editedRowId;
    word.compounds = m_compoundsBox->isChecked();

    Database db;
    QString error;
    SaveResult result;
    if (!WordDatabase::open(db, &error))
        result.message = WordEntryTexts::SaveFailed + error;
    else
        result = WordStore(db).save(word);
    if (!result.saved) {
        Messages::show(result.message);
    } else {
        clearWord();
        m_countTimer->start();
        m_pinyinInput->setFocus();
    }
    if (auto *hooks = MainWindowHooks::instance())
        hooks->ReadTables();
}

} // namespace brivola
