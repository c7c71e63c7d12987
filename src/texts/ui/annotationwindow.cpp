/*
 * Builds the annotation window and runs its work: the constructor lays out and connects the
 * controls, opens m_lookup and m_lists and fills the choosers. A page button takes a snapshot of
 * the text and settings in writePage(), writeNextPage() turns it into a file on a worker thread,
 * and the finished handler, back on the window's thread, sends the page view to that file. The
 * view's navigations come back to SaveClickedWord(), which reads the word from the address and
 * passes on what m_shownPage recorded. m_pageWriter, m_nextPage and the override cursor go
 * together: one writer at a time, one waiting request, one hourglass.
 */
#include "texts/ui/annotationwindow.h"

#include "common/clipboardtext.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "controls/hyperlinks/hyperlink.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "texts/annotationtexts.h"
#include "texts/clickedword.h"
#include "texts/shorttextstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTextCursor>
#include <QThread>

namespace brivola {

namespace {

namespace at = annotationtexts;

// The captions are narrow strings in UTF-8, Chinese included, so they are decoded as such and not
// as Latin-1, which is kept for the object names.
QString text(const char *t) { return QString::fromUtf8(t); }

QPushButton *blueButton(QWidget *parent, const char *objectName, const char *caption, const QRect &place)
{
    auto *b = new QPushButton(text(caption), parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setGeometry(place);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: #C0C0FF; border: 1px solid #808080; }"
                                    "QPushButton:pressed { background-color: #A8A8E8; }"));
    return b;
}

// Editable so that setEditText() can show a prompt that is not one of the items; NoInsert keeps
// what the user types from being added to the list.
QComboBox *chooser(QWidget *parent, const char *objectName, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(objectName));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(place);
    return c;
}

QGroupBox *frame(QWidget *parent, const char *objectName, const char *caption, const QRect &place)
{
    auto *f = new QGroupBox(text(caption), parent);
    f->setObjectName(QString::fromLatin1(objectName));
    f->setGeometry(place);
    return f;
}

// Changes only the family and keeps the size and style of the base font; with no display font set
// the base comes back unchanged.
QFont chineseFont(const QFont &base)
{
    QFont f = base;
    if (!shared().ChineseDisplayFont.isEmpty())
        f.setFamily(shared().ChineseDisplayFont);
    return f;
}

} // namespace

// The controls are made before the data is loaded, because FillTextChoosers() needs both the three
// choosers and an open m_lists. Widgets given a parent are deleted by it; the window itself is
// deleted when it closes.
AnnotationWindow::AnnotationWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmAnnotation"));
    setWindowTitle(text(at::Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    installFontSubstitutes();

    auto *file = menuBar()->addMenu(text(at::FileMenu));
    file->setObjectName(QStringLiteral("file"));
    QAction *ret = file->addAction(text(at::ReturnItem));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, &QWidget::close);
    auto *helpMenu = menuBar()->addMenu(text(at::HelpMenu));
    helpMenu->setObjectName(QStringLiteral("mnuhelp"));
    QAction *help = helpMenu->addAction(text(at::HelpItem));
    help->setObjectName(QStringLiteral("help"));
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(text(at::HelpFile)); });

    auto *central = new QWidget(this);
    // The design's places, widened where the desktop font's captions need more room than the
    // design's: the right-hand column and the frames of the settings row.
    central->setFixedSize(twipRect(0, 0, 14040, 9060).size());
    setCentralWidget(central);
    TileBackground(central);

    m_browser = new HtmlView(central);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setGeometry(twipRect(120, 120, 10560, 6855));
    auto *status = new QStatusBar(central);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setGeometry(twipRect(120, 6960, 10590, 375));
    status->setAutoFillBackground(true);
    m_statusPanel = new QLabel(status);
    m_statusPanel->setTextFormat(Qt::PlainText); // a word's translations, as a browser's status line shows them
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1Panel"));
    m_statusPanel->setFrameShape(QFrame::Panel);
    m_statusPanel->setFrameShadow(QFrame::Sunken);
    status->addWidget(m_statusPanel, 1);
    connect(m_browser, &HtmlView::statusTextChanged, m_statusPanel, &QLabel::setText);
    // Fires for page loads as well as for clicks on words; SaveClickedWord() sorts out which it
    // was.
    connect(m_browser, &HtmlView::navigated, this, &AnnotationWindow::SaveClickedWord);

    auto *heading = new QLabel(text(at::PasteHeading), central);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(twipRect(10800, 0, 3120, 255));
    QPushButton *clear = blueButton(central, "Command6", at::ClearInput, twipRect(10800, 240, 1545, 375));
    QPushButton *paste = blueButton(central, "Command7", at::PasteText, twipRect(12360, 240, 1560, 375));
    m_text = new QPlainTextEdit(central);
    m_text->setObjectName(QStringLiteral("TxtChineseText"));
    m_text->setGeometry(twipRect(10800, 600, 3120, 6375));
    m_text->setFont(chineseFont(m_text->font()));
    m_text->setPlainText(text(at::Instruction));
    connect(clear, &QPushButton::clicked, m_text, &QPlainTextEdit::clear);
    connect(paste, &QPushButton::clicked, this, &AnnotationWindow::PasteRtfText);

    m_studyList = chooser(central, "Combo5", twipRect(10800, 7080, 3120, 315));
    m_studyList->setStyleSheet(QStringLiteral("QComboBox { background-color: #BFCDDB; }"));
    m_studyList->setEditText(text(at::ChooseStudyList));
    // activated comes from a choice by the user, so the addItems() and setEditText() calls at the
    // end of this constructor do not switch the current list.
    connect(m_studyList, &QComboBox::activated, this, [this](int index) {
        const QString list = m_studyList->itemText(index);
        // Picking the list that is already current must not announce a change.
        if (list == shared().CurrentList)
            return;
        // The chosen list is the program's current list: the main window beside shows it.
        shared().CurrentList = list;
        SharedState::currentListChanged();
    });

    QPushButton *balloon = blueButton(central, "Command1", at::BalloonButton, twipRect(10800, 7440, 3120, 375));
    QPushButton *table = blueButton(central, "Command2", at::PinyinTableButton, twipRect(10800, 7830, 3120, 375));
    QPushButton *statusLine = blueButton(central, "Command4", at::StatusLineButton, twipRect(10800, 8235, 3120, 375));
    QPushButton *plain = blueButton(central, "Command3", at::PlainTextButton, twipRect(10800, 8640, 3120, 375));
    connect(balloon, &QPushButton::clicked, this, &AnnotationWindow::WriteBalloonPage);
    connect(table, &QPushButton::clicked, this, &AnnotationWindow::WritePinyinTablePage);
    connect(statusLine, &QPushButton::clicked, this, &AnnotationWindow::WriteStatusLinePage);
    connect(plain, &QPushButton::clicked, this, &AnnotationWindow::WritePlainTextPage);

    auto *bottom = new QFrame(central);
    bottom->setObjectName(QStringLiteral("Frame1"));
    bottom->setFrameShape(QFrame::Box);
    bottom->setFrameShadow(QFrame::Sunken);
    bottom->setGeometry(twipRect(120, 7320, 10605, 1695));

    m_openInBrowser = new HyperLink(text(at::OpenInBrowser), designFont("MS Sans Serif", 9.75, true), bottom);
    m_openInBrowser->setObjectName(QStringLiteral("Hyperlink1"));
    m_openInBrowser->setForeColor(16711680);
    // The link can be set once and for all: every style is written to the same path, so it leads
    // to whichever page was written last.
    m_openInBrowser->setHyperLink(AnnotatedPage::path());
    m_openInBrowser->move(twipRect(120, 120, 4170, 240).topLeft());

    QGroupBox *settings = frame(bottom, "Frame2", at::SettingsFrame, twipRect(120, 480, 1575, 1095));
    const char *forms[] = {at::Simplified, at::Traditional};
    // The second button sits 360 twips under the first: tops at 240 and 600. Sharing the group box
    // as parent makes the two exclude each other.
    for (int i = 0; i < 2; ++i) {
        m_form[size_t(i)] = new QRadioButton(text(forms[i]), settings);
        m_form[size_t(i)]->setObjectName(QStringLiteral("Charform(%1)").arg(i));
        m_form[size_t(i)]->setGeometry(twipRect(120, 240 + 360 * i, 1335, 285));
    }
    m_form[0]->setChecked(true);

    QGroupBox *save = frame(bottom, "Frame3", at::SaveTextsFrame, twipRect(1800, 480, 3735, 1095));
    m_name = new QLineEdit(save);
    m_name->setObjectName(QStringLiteral("Txtname"));
    m_name->setGeometry(twipRect(240, 240, 1815, 300));
    m_name->setFont(chineseFont(m_name->font()));
    m_level = chooser(save, "Combo2", twipRect(2175, 240, 1440, 315));
    m_level->addItems({text(at::LevelBeginner), text(at::LevelIntermediate), text(at::LevelLyrics)});
    // SaveText() hands this same prompt to the store, so a level left untouched can be told from a
    // chosen one.
    m_level->setEditText(text(at::TextLevelPrompt));
    QPushButton *saveText = blueButton(save, "Command5", at::SaveTextButton, twipRect(2175, 600, 1440, 255));
    connect(saveText, &QPushButton::clicked, this, &AnnotationWindow::SaveText);

    QGroupBox *choose = frame(bottom, "Frame4", at::ChooseTextFrame, twipRect(5640, 120, 2910, 1455));
    const char *chooserNames[] = {"Combo1", "Combo3", "Combo4"};
    // Order matters: index 0 is beginner, 1 intermediate and 2 lyrics, as in the arrays of
    // FillTextChoosers() and SaveText(). The tops are 240, 600 and 960, so the last box ends at
    // 1275, inside the frame's 1455.
    for (int i = 0; i < 3; ++i) {
        m_choosers[size_t(i)] = chooser(choose, chooserNames[i], twipRect(120, 240 + 360 * i, 2670, 315));
        m_choosers[size_t(i)]->setFont(chineseFont(m_choosers[size_t(i)]->font()));
    }
    // These two load a text only when an entry is picked; typing in them does nothing by itself.
    for (QComboBox *c : {m_choosers[0], m_choosers[1]})
        connect(c, &QComboBox::activated, this, [this, c](int index) { LoadStoredText(c->itemText(index)); });
    // This one reacts to every change of its text, typed or picked, so a name typed in full loads
    // its text without a pick. It is also why code that sets its text blocks its signals first.
    connect(m_choosers[2], &QComboBox::editTextChanged, this, &AnnotationWindow::LoadStoredText);

    QGroupBox *sizes = frame(bottom, "Frame5", at::FontSizesFrame, twipRect(8655, 240, 1830, 1335));
    // Digits, "+", ",", "-" and "." only, typed or pasted.
    auto *sizeKeys = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+,\\-.]*")), this);
    const char *sizeNames[] = {"TxtPinyin", "TxtChars"};
    const char *sizeDefaults[] = {at::DefaultPinyinSize, at::DefaultCharacterSize};
    const char *labelNames[] = {"Label2", "Label3"};
    const char *labelTexts[] = {at::PinyinLabel, at::CharacterLabel};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(text(labelTexts[i]), sizes);
        label->setObjectName(QString::fromLatin1(labelNames[i]));
        label->setGeometry(twipRect(120, 360 + 360 * i, 1020, 285));
        auto *box = new QLineEdit(text(sizeDefaults[i]), sizes);
        box->setObjectName(QString::fromLatin1(sizeNames[i]));
        box->setGeometry(twipRect(1200, 360 + 360 * i, 495, 285));
        // The pattern ends in "*", so an empty box is valid too and its empty string goes into the
        // page options as it stands.
        box->setValidator(sizeKeys);
        (i == 0 ? m_pinyinSize : m_characterSize) = box;
    }

    // Load: the start page, the databases, the choosers.
    m_browser->navigate(ProgramFolder::file(text(at::StartPage)));
    // m_lookup serves clicked words on the window's thread; the page writer opens a lookup of its
    // own.
    m_lookup.open();
    WordDatabase::open(m_lists);
    FillTextChoosers();
    const QStringList lists = ClickedWord::studyLists(m_lists);
    m_studyList->addItems(lists);
    m_studyList->setEditText(shared().CurrentList);

    // The window takes its final size from the fixed central widget first, then is centred with
    // that size.
    adjustSize();
    CentreWindow(this);
}

// One test is enough, since the two buttons are exclusive and the first is checked at the start.
CharacterForm AnnotationWindow::characterForm() const
{
    return m_form[0]->isChecked() ? CharacterForm::Simplified : CharacterForm::Traditional;
}

// Rebuilds the lists from m_lists, which must be open by then, and puts each chooser back to its
// prompt, so an earlier pick is no longer shown. Runs at opening and again after a save, when a
// new name may have to appear.
void AnnotationWindow::FillTextChoosers()
{
    const char *levels[] = {at::LevelBeginner, at::LevelIntermediate, at::LevelLyrics};
    const char *prompts[] = {at::ChooseBeginnerText, at::ChooseIntermediateText, at::ChooseLyricsText};
    for (size_t i = 0; i < 3; ++i) {
        QComboBox *c = m_choosers[i];
        // Without the block, clear(), addItems() and setEditText() would make the lyrics chooser
        // call LoadStoredText() with passing values, and a stored text could replace what the user
        // has typed.
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(ShortTextStore::names(m_lists, text(levels[i])));
        c->setEditText(text(prompts[i]));
    }
}

// Finds the text by name alone; the level is not asked for. A name that is not stored leaves the
// text box as it is, which matters for the lyrics chooser: while a name is being typed, its
// unfinished forms arrive here one after another.
void AnnotationWindow::LoadStoredText(const QString &name)
{
    if (const std::optional<QString> stored = ShortTextStore::text(m_lists, name))
        m_text->setPlainText(*stored);
}

// The store checks the input and saves; this method turns the outcome into a message. An empty
// text ends without one. Only a successful save goes on to refresh the choosers, so after any
// other outcome their contents and the entered name and level stay as they were.
void AnnotationWindow::SaveText()
{
    using Status = ShortTextStore::SaveOutcome::Status;
    const ShortTextStore::SaveOutcome outcome =
        ShortTextStore::save(m_lists, m_text->toPlainText(), m_name->text(), m_level->currentText(),
                             text(at::TextNamePrompt), text(at::TextLevelPrompt));
    switch (outcome.status) {
    case Status::EmptyText:
        return;
    case Status::NoName:
        Messages::show(text(at::NeedName));
        return;
    case Status::NoLevel:
        Messages::show(text(at::NeedLevel));
        return;
    case Status::Failed:
        Messages::show(text(at::TextNotSaved).arg(outcome.error));
        return;
    case Status::Saved:
        break;
    }
    // Refill first, then set the prompts: the refill writes the ordinary prompts, which the loop
    // below replaces with those meant for the moment after a save.
    FillTextChoosers();
    const char *prompts[] = {at::ChoseBeginnerAfterSave, at::ChooseIntermediateAfterSave, at::ChooseLyricsText};
    for (size_t i = 0; i < 3; ++i) {
        // Blocked again, because the blocker inside FillTextChoosers() ended with that call and
        // the lyrics chooser would otherwise look up its new prompt as a name.
        const QSignalBlocker quiet(m_choosers[i]);
        m_choosers[i]->setEditText(text(prompts[i]));
    }
    Messages::show(text(at::TextSaved));
}

// Adds the clipboard's text to what is in the box and replaces nothing: with "AB" in the box and
// "CD" on the clipboard the result is "ABCD". An empty result leaves the box untouched.
void AnnotationWindow::PasteRtfText()
{
    const Clipboard &clipboard = Clipboard::instance();
    const QString pasted = ClipboardRtfText::read(clipboard.rtf(), clipboard.text()).text();
    if (pasted.isEmpty())
        return;
    // A separate cursor on the document inserts at the end, wherever the caret stands, and does
    // not overwrite a selection.
    QTextCursor end(m_text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(pasted);
}

// Copies the text, form and sizes at the moment of the press, so later edits in the window do not
// reach a page that is waiting or being written. The sizes are passed on as typed.
void AnnotationWindow::writePage(AnnotatedPage::Style style)
{
    AnnotatedPage::Options options;
    options.text = m_text->toPlainText();
    options.form = characterForm();
    options.pinyinSize = m_pinyinSize->text();
    options.characterSize = m_characterSize->text();
    // There is one waiting place and a new press overwrites it. Press balloon, table and plain
    // text in quick succession: the balloon page is being written, the table request is replaced
    // before it starts, and the plain text page is written next.
    m_nextPage = PageRequest{style, options};
    if (m_pageWriter)
        return; // written when the page being written is done
    // The hourglass stays until the page is on show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    writeNextPage();
}

// Needs a request in m_nextPage and no running writer. Both callers see to that: writePage() has
// just stored one, and the finished handler has cleared m_pageWriter and checked for one.
void AnnotationWindow::writeNextPage()
{
    // The page is built and written on a thread of its own, with connections of its own, so the
    // window stays usable however long the text; the page view then brings it in part by part.
    const PageRequest request = *std::exchange(m_nextPage, std::nullopt);
    // Shared by the thread, which fills it, and the finished handler, which reads it only after
    // the thread has ended; so it needs no lock. Whichever of the two lets go last frees it.
    auto outcome = std::make_shared<std::pair<bool, QString>>(false, QString());
    m_pageWriter = QThread::create([request, outcome] {
        AnnotationLookup lookup;
        lookup.open();
        outcome->first = AnnotatedPage::write(AnnotatedPage::build(request.style, request.options, lookup), &outcome->second);
    });
    // Connected before start(), so that even a very short run cannot finish unnoticed. With the
    // window as context the handler runs on the window's thread, where widgets may be touched.
    connect(m_pageWriter, &QThread::finished, this, [this, outcome, request] {
        m_pageWriter->deleteLater();
        // Must be cleared before writeNextPage() stores a new thread here, and so that the
        // destructor does not delete this one a second time.
        m_pageWriter = nullptr;
        // The page just finished is not shown when a newer request waits. The hourglass stays on,
        // because the next thread takes over the same override.
        if (m_nextPage) {
            writeNextPage(); // a later press: its page instead
            return;
        }
        if (outcome->first) {
            // Recorded before the view navigates, so that a click on the new page finds the
            // options it was built from.
            m_shownPage = request;
            m_browser->navigate(AnnotatedPage::path());
        }
        QApplication::restoreOverrideCursor();
        if (outcome->first)
            return;
        // The two-argument arg() fills both places in one pass, so a "%2" inside the path would
        // stay as it is.
        Messages::show(text(at::PageNotWritten).arg(AnnotatedPage::path(), outcome->second));
        if (QFile::exists(AnnotatedPage::path()))
            m_browser->navigate(AnnotatedPage::path());
    });
    m_pageWriter->start();
}

void AnnotationWindow::WriteBalloonPage() { writePage(AnnotatedPage::Style::Balloon); }
void AnnotationWindow::WritePinyinTablePage() { writePage(AnnotatedPage::Style::PinyinTable); }
void AnnotationWindow::WriteStatusLinePage() { writePage(AnnotatedPage::Style::StatusLine); }
void AnnotationWindow::WritePlainTextPage() { writePage(AnnotatedPage::Style::PlainText); }

// Called with the address of any completed navigation. What follows the page's address and "#" is
// the word's mark, which goes to ClickedWord::save() together with the lookup, the current list
// and the page's own text and form.
void AnnotationWindow::SaveClickedWord(const QString &location)
{
    // Only a place on the page on show: the page's own address may hold a "#" of its folder.
    const QString page = m_browser->location() + QLatin1Char('#');
    if (!location.startsWith(page))
        return;
    // The word is looked up as the page on show found it.
    ClickedWord::Page shown;
    // Taken from the request and not from the controls, which may have been changed since the page
    // was written. Until a page has been written, shown keeps its default values.
    if (m_shownPage)
        shown = {m_shownPage->options.text, m_shownPage->options.form, AnnotatedPage::windowOf(m_shownPage->style)};
    const ClickedWord::Outcome outcome = ClickedWord::save(m_lookup, m_lists, location.mid(page.size()),
                                                           characterForm(), shared().CurrentList, shown);
    // A mark that stands for no word passes in silence; every other outcome has a message to show.
    if (outcome.status != ClickedWord::Outcome::Status::NoWord)
        Messages::show(outcome.message);
}

// Handles closing in the middle of a write. The finished handler belongs to this window and does
// not run any more, so the deletion of the thread and the single cursor restore it would have done
// are done here. A request still waiting in m_nextPage is dropped.
AnnotationWindow::~AnnotationWindow()
{
    // A page still being written is finished first; the hourglass goes with the window.
    if (m_pageWriter) {
        // A running QThread must not be deleted, so this blocks until the page is written.
        m_pageWriter->wait();
        delete m_pageWriter;
        QApplication::restoreOverrideCursor();
    }
    // A long text's pages were many small pieces of memory, in the page view and in the threads
    // that wrote them.
    GiveMemoryBack();
}

void AnnotationWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    ReturnToMain(nullptr);
}

} // namespace brivola
