#include "input/ui/wordentrywindow.h"

#include "input/ui/compoundfinderwindow.h"
#include "input/wordstore.h"
#include "platform/clipboard.h"
#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>

namespace brivola {

WordEntryWindow::WordEntryWindow(QWidget *parent)
    : EntryWindowBase(EntryPasteStyle::Word, QStringLiteral("Word weight"), QStringLiteral("frmchinese.rtf"), parent)
{
    setObjectName(QStringLiteral("FrmChinese"));
    buildControls();
}

void WordEntryWindow::buildControls()
{
    m_autoClipboardAction = new QAction(QStringLiteral("Auto Clipboard"), this);
    m_autoClipboardAction->setObjectName(QStringLiteral("Autoclipboard"));
    m_autoClipboardAction->setCheckable(true);
    fileMenu()->insertAction(returnAction(), m_autoClipboardAction);

    m_entryCount = new QLabel(CountCaption, body());
    m_entryCount->setObjectName(QStringLiteral("Label5"));
    m_entryCount->setGeometry(QRect(LeftColumn.left, px(3840), LeftColumn.width, 32));
    m_entryCount->setWordWrap(true);
    m_compoundsBox = new QCheckBox(QStringLiteral("Compounds"), body());
    m_compoundsBox->setObjectName(QStringLiteral("CheckBox1"));
    m_compoundsBox->setGeometry(QRect(LeftColumn.left, 290, LeftColumn.width, 20));
    weightBox()->setToolTip(QStringLiteral("This is use for entering the weight of a word. "));
    auto *pasteTranslationButton = new QPushButton(QStringLiteral("Insert from clipboard"), body());
    pasteTranslationButton->setObjectName(QStringLiteral("Command3"));
    pasteTranslationButton->setGeometry(columnRect(TranslationColumn, 4620, 345));
    pasteTranslationButton->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));

    m_countTimer = new QTimer(this);
    m_countTimer->setInterval(3000);
    m_countTimer->setSingleShot(true);
    m_clipboardTimer = new QTimer(this);
    m_clipboardTimer->setInterval(200);

    connect(m_compoundsBox, &QCheckBox::clicked, this, &WordEntryWindow::compoundsClicked);
    connect(pasteTranslationButton, &QPushButton::clicked, this, &WordEntryWindow::pasteTranslation);
    connect(m_countTimer, &QTimer::timeout, this, &WordEntryWindow::refreshCount);
    connect(m_clipboardTimer, &QTimer::timeout, this, &WordEntryWindow::watchClipboard);
    // The clipboard watch runs while the window is open (also while Ctrl+Space hides it).
    connect(m_autoClipboardAction, &QAction::toggled, this, [this](bool on) {
        if (on && m_open)
            m_clipboardTimer->start();
        else
            m_clipboardTimer->stop();
    });

    // On top and watching the clipboard from the start (see startOpening()).
    m_autoClipboardAction->setChecked(true);
    onTopAction()->setChecked(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    clearWord();
}

void WordEntryWindow::startOpening()
{
    m_open = true;
    applyChineseFont();
    simplifiedOption()->setChecked(true);
    // Unticked as designed: the tick belongs to the list whose compounds table it made.
    m_compoundsBox->setChecked(false);
    m_autoClipboardAction->setChecked(true);
    Clipboard &clip = Clipboard::instance();
    m_clipboardAtOpening = ClipboardContent{clip.text(), clip.rtf(), clip.changeCount()};
    m_clipboardTimer->start();
    onTopAction()->setChecked(true);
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
    // A new opening starts in the window's opening state; coming back after Ctrl+Space hid
    // the window keeps everything as it was.
    if (!event->spontaneous() && !m_open)
        startOpening();
    setWindowTitle(CaptionPrefix + shared().CurrentList);
    EntryWindowBase::showEvent(event);
    refreshCount();
    pinyinInput()->setFocus();
}

void WordEntryWindow::closeEvent(QCloseEvent *event)
{
    // The next opening starts with an empty word, and nothing watches the clipboard meanwhile.
    clearWord();
    m_open = false;
    m_clipboardTimer->stop();
    EntryWindowBase::closeEvent(event);
}

void WordEntryWindow::clearWord()
{
    clearEntry();
    m_editedRowId.reset();
    candidates()->clear();
}

void WordEntryWindow::refreshCount()
{
    Database db;
    std::optional<int> n;
    if (WordDatabase::open(db))
        n = WordStore(db).count(shared().CurrentList);
    m_entryCount->setText(CountCaption + (n ? QString::number(*n) : QString()));
}

void WordEntryWindow::watchClipboard()
{
    Clipboard &clip = Clipboard::instance();
    // Text copied in another program, not in this one (the word copied out of the Chinese box
    // would come back a second time).
    if (!clip.hasText() || clip.ownedHere())
        return;
    // Copied before the window opened (a word copied long ago must not join the word edited).
    if (m_clipboardAtOpening) {
        if (clip.changeCount() == m_clipboardAtOpening->changes && clip.text() == m_clipboardAtOpening->text
            && clip.rtf() == m_clipboardAtOpening->rtf)
            return;
        m_clipboardAtOpening.reset();
    }
    // Only Chinese is taken: text copied for the other boxes stays on the clipboard.
    if (ClipboardPaste::chinese(clip.rtf(), clip.text()).chars.isEmpty())
        return;
    pasteChinese();
}

void WordEntryWindow::pasteTranslation()
{
    Clipboard &clip = Clipboard::instance();
    translationBox()->setText(ClipboardPaste::translationFromText(clip.text()));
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
    if (const auto row = WordStore(db).row(shared().CurrentList, rowId))
        loadEntry(row->chars, row->codes, row->pinyin, row->translations, QString::number(row->weight));
}

EntryWindowBase::Stored WordEntryWindow::store()
{
    WordToSave word;
    word.list = shared().CurrentList;
    word.codes = codes();
    word.chineseBox = chineseBox()->toPlainText();
    word.pinyin = pinyinLine()->text();
    word.translation = translationLine()->text();
    word.weight = weightBox()->text();
    word.replaceId = m_editedRowId;
    word.compounds = m_compoundsBox->isChecked();

    Database db;
    QString error;
    SaveResult result;
    if (!WordDatabase::open(db, &error))
        result.message = WordEntryTexts::SaveFailed + error;
    else
        result = WordStore(db).save(word);
    return {result.saved, result.message};
}

void WordEntryWindow::afterSave(bool stored)
{
    if (stored) {
        candidates()->clear();
        m_countTimer->start();
        if (m_compoundsBox->isChecked())
            showCompoundFinder(simplifiedOption()->isChecked());
    }
    // The main window and the list editor show the word saved (or the row it replaced) at once.
    SharedState::currentListChanged();
}

} // namespace brivola
