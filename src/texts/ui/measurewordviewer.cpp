/*
 * Reads the measure words once, on first show, and pages through them with a cursor that hands out
 * indexes into m_words. Each index goes to showWord, which records it in m_shown, fills the text
 * boxes and fetches the examples from the database. Adding an example opens the entry window for
 * the word shown, and its saved signal leads back to showWord, so the new example appears without
 * paging.
 */
#include "texts/ui/measurewordviewer.h"

#include "common/sharedstate.h"
#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "texts/ui/exampleentrywindow.h"
#include "texts/ui/pagingbuttons.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>

namespace brivola {

namespace {
QTextEdit *readOnlyBox(QWidget *parent, const QRect &r, int pointSize)
{
    auto *box = new QTextEdit(parent);
    box->setReadOnly(true);
    box->setGeometry(r);
    QFont f(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    f.setPointSize(pointSize);
    box->setFont(f);
    return box;
}
} // namespace

MeasureWordViewer::MeasureWordViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewMeasurewords"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose); // opened anew each time
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TileBackground(this, QStringLiteral("background.jpg"));
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    QAction *back = file->addAction(QStringLiteral("Return"));
    QAction *help = menu->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    const int top = menu->sizeHint().height();
    setFixedSize(px(10635), px(6255 - 300) + top);
    menu->setGeometry(0, 0, width(), top);
    connect(back, &QAction::triggered, this, [this] { ReturnToMain(this); });
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("measureword.rtf")); });

    m_examples = new QPlainTextEdit(this);
    m_examples->setObjectName(QStringLiteral("txtwords"));
    m_examples->setReadOnly(true);
    m_examples->setGeometry(twipRect(120, 120, 5895, 6015 - 300).translated(0, top));
    QFont exampleFont(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    exampleFont.setPointSize(12);
    m_examples->setFont(exampleFont);
    // One example a line: characters, pinyin and meaning in columns.
    m_examples->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_examples->setTabStopDistance(64);
    m_character = readOnlyBox(this, twipRect(6120, 120, 2535, 1935).translated(0, top), 60);
    m_character->setObjectName(QStringLiteral("TxtMeasure"));
    m_pinyin = readOnlyBox(this, twipRect(6120, 2160, 2535, 495).translated(0, top), 14);
    m_pinyin->setObjectName(QStringLiteral("Txtpinyin"));
    m_pinyin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_character->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_meaning = readOnlyBox(this, twipRect(6120, 2760, 2535, 3375 - 300).translated(0, top), 11);
    m_meaning->setObjectName(QStringLiteral("Txtmeaning"));

    // The order of this list matters: the connections below pick the boxes by position, 0 for
    // next, 1 for previous and 2 for adding an example.
    const QList<PictureBox *> boxes = makePagingButtons(
        this,
        {
            {"cmd6", QStringLiteral("Next"), twipRect(8760, 5520 - 300, 1785, 585)},
            {"CMD5", QStringLiteral("Previous"), twipRect(8760, 4800 - 300, 1785, 585)},
            {"AddExample", AddExampleCaption, twipRect(8760, 4080 - 300, 1785, 585)},
        },
        top, m_buttons);
    connect(boxes[0], &PictureBox::clicked, this, &MeasureWordViewer::showNext);
    connect(boxes[1], &PictureBox::clicked, this, &MeasureWordViewer::showPrevious);
    connect(boxes[2], &PictureBox::clicked, this, &MeasureWordViewer::addExample);
}

// Later shows return early, so a window that was hidden or minimised comes back with the same word
// and in the same place.
void MeasureWordViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    CentreWindow(this);
    load();
}

void MeasureWordViewer::load()
{
    Database db;
    // If the database does not open, m_words stays empty and the cursor is made for 0 words. The
    // cursor takes its size from the list, so the list must be filled first.
    if (WordDatabase::open(db))
        m_words = MeasureWords::all(db);
    m_cursor = MeasureWordCursor(static_cast<int>(m_words.size()));
    showNext();
}

void MeasureWordViewer::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void MeasureWordViewer::addExample()
{
    // The cast gives null when the registry returns no window or one of another type, and nothing
    // more is done.
    auto *entry = qobject_cast<ExampleEntryWindow *>(WindowRegistry::show(ExampleEntryKey));
    if (!entry)
        return;
    // While no word has been shown m_shown is -1, and the entry window keeps its own starting
    // number.
    if (m_shown >= 0)
        entry->setMeasureWord(m_words.at(m_shown).id);
    // Asking again while the same entry window is open must not connect twice, or one save would
    // refresh the examples twice.
    connect(entry, &ExampleEntryWindow::exampleSaved, this, &MeasureWordViewer::refreshExamples, Qt::UniqueConnection);
}

void MeasureWordViewer::refreshExamples()
{
    if (m_shown >= 0)
        showWord(m_shown);
}

// The index must lie within m_words. The examples are queried on each call, which is what makes a
// refresh of the same index pick up new ones.
void MeasureWordViewer::showWord(int index)
{
    m_shown = index;
    const MeasureWord &w = m_words.at(index);
    m_character->setPlainText(w.character);
    // Alignment belongs to the paragraph, so it is set again after the text has been replaced.
    m_character->setAlignment(Qt::AlignCenter);
    m_pinyin->setPlainText(w.pinyin);
    m_meaning->setPlainText(w.translations);
    Database db;
    // If the database fails to open, the example box is emptied, so the previous word's examples
    // don't linger.
    QString lines = WordDatabase::open(db) ? MeasureWords::exampleLines(db, w.id) : QString();
    m_examples->setPlainText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// When the cursor has no index to give, the present word stays on view.
void MeasureWordViewer::showNext()
{
    if (const auto index = m_cursor.next())
        showWord(*index);
}

void MeasureWordViewer::showPrevious()
{
    if (const auto index = m_cursor.previous())
        showWord(*index);
}

} // namespace brivola
