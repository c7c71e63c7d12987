/*
 * Shows the compounds found for a set of character codes one at a time and saves the one on show
 * to the current word list. Findwords opens the two reference databases when first needed, builds
 * a search on them and a finder on the search, and starts the finder. The buttons move the finder
 * on, and showCurrent then copies its current entry and status into the boxes. Saving opens the
 * word database just for that one step. Closing the window takes down finder, search and
 * databases, so the next Findwords builds them afresh.
 */
#include "input/ui/compoundfinderwindow.h"

#include "common/sharedstate.h"
#include "common/ui/twips.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "input/wordstore.h"
#include "platform/messages.h"
#include "common/ui/windowhabits.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace brivola {

namespace {
QLineEdit *readOnlyBox(QWidget *parent, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setGeometry(place);
    box->setReadOnly(true);
    return box;
}
} // namespace

CompoundFinderWindow::CompoundFinderWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QString::fromLatin1(RegistryName));
    setWindowTitle(CompoundTexts::Caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *area = new QWidget(this);
    setCentralWidget(area);
    // The boxes end at 120 + 6000 = 6120, which leaves a margin of 150 on the right. The three
    // buttons below fill the same width with gaps of 90: 120 to 2070, 2160 to 4110 and 4200 to
    // 6120.
    area->setFixedSize(px(6270), px(4800));
    // The places were designed for a small dialog font.
    QFont small = area->font();
    small.setPointSize(8);
    area->setFont(small);

    m_word = readOnlyBox(area, twipRect(120, 120, 6000, 900));
    m_word->setObjectName(QStringLiteral("txt"));
    m_pinyin = readOnlyBox(area, twipRect(120, 1140, 6000, 600));
    m_pinyin->setObjectName(QStringLiteral("TextBox1"));
    m_translations = readOnlyBox(area, twipRect(120, 1860, 6000, 600));
    m_translations->setObjectName(QStringLiteral("TextBox2"));
    auto *weightLabel = new QLabel(CompoundTexts::WordWeight, area);
    weightLabel->setObjectName(QStringLiteral("Label1"));
    weightLabel->setGeometry(twipRect(120, 2640, 1500, 330));
    m_weight = new QLineEdit(QStringLiteral("1"), area);
    m_weight->setObjectName(QStringLiteral("Text1"));
    m_weight->setGeometry(twipRect(1680, 2580, 900, 400));
    // At most five digits, so 99999 is the highest weight. The pattern also accepts an empty box,
    // so saveCompound can be handed an empty text.
    m_weight->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_weight));
    auto *save = new QPushButton(CompoundTexts::SaveEntry, area);
    save->setObjectName(QStringLiteral("Command2"));
    save->setGeometry(twipRect(120, 3180, 1950, 600));
    auto *nextWord = new QPushButton(CompoundTexts::NextEntry, area);
    nextWord->setObjectName(QStringLiteral("Command1"));
    nextWord->setGeometry(twipRect(2160, 3180, 1950, 600));
    auto *nextChar = new QPushButton(CompoundTexts::NextCharacter, area);
    nextChar->setObjectName(QStringLiteral("Command3"));
    nextChar->setGeometry(twipRect(4200, 3180, 1920, 600));
    m_status = new QLabel(area);
    m_status->setObjectName(QStringLiteral("status"));
    // Without this QLabel would guess the format and could read a status text containing tags as
    // markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setGeometry(twipRect(120, 3960, 6000, 600));
    m_status->setWordWrap(true);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(CompoundTexts::Return, this, [this] { close(); })->setObjectName(QStringLiteral("Return"));

    adjustSize();
    CentreWindow(this);

    connect(save, &QPushButton::clicked, this, &CompoundFinderWindow::saveEntry);
    connect(nextWord, &QPushButton::clicked, this, &CompoundFinderWindow::nextEntry);
    connect(nextChar, &QPushButton::clicked, this, &CompoundFinderWindow::nextCharacter);
}

CompoundFinderWindow::~CompoundFinderWindow() = default;

// Tries both databases even when the first fails, and shows a message for each failure. One that
// is already open is skipped, so a later call retries only what is missing.
bool CompoundFinderWindow::openDatabases()
{
    using Kind = ReferenceDatabases::Kind;
    QString error;
    if (!m_characters.isOpen() && !ReferenceDatabases::open(m_characters, Kind::Characters, &error))
        Messages::show(error);
    if (!m_words.isOpen() && !ReferenceDatabases::open(m_words, Kind::Words, &error))
        Messages::show(error);
    return m_characters.isOpen() && m_words.isOpen();
}

void CompoundFinderWindow::Findwords(const QString &codes, bool simplified)
{
    // The fonts are set on every search, so a changed display font takes effect with the next one.
    const QFont chinese(shared().ChineseDisplayFont, 24);
    m_word->setFont(chinese);
    m_pinyin->setFont(QFont(shared().ChineseDisplayFont, 14));
    // If a database does not open, m_finder stays null, the boxes are emptied below and the next
    // call tries again. Once built, the finder serves further searches until the window closes.
    if (!m_finder && openDatabases()) {
        m_search = std::make_unique<CompoundSearch>(m_characters, m_words);
        m_finder = std::make_unique<CompoundFinder>(*m_search);
    }
    if (m_finder)
        m_finder->Findwords(codes, simplified);
    showCurrent();
}

// Every path that moves or restarts the finder ends here. Without a finder or a current entry the
// boxes are cleared, so no earlier word stays on show.
void CompoundFinderWindow::showCurrent()
{
    const std::optional<CompoundEntry> entry = m_finder ? m_finder->current() : std::nullopt;
    m_word->setText(entry ? entry->characters : QString());
    m_pinyin->setText(entry ? entry->pinyin : QString());
    m_translations->setText(entry ? entry->translations : QString());
    // setText leaves the cursor at the end, which would scroll a long translation to its tail;
    // position 0 shows its beginning.
    m_translations->setCursorPosition(0);
    m_status->setText(m_finder ? m_finder->status() : CompoundTexts::NothingSaved);
}

void CompoundFinderWindow::nextEntry()
{
    if (m_finder)
        m_finder->nextEntry();
    showCurrent();
}

void CompoundFinderWindow::nextCharacter()
{
    if (m_finder)
        m_finder->nextCharacter();
    showCurrent();
}

// The steps form one chain in which the first problem ends the attempt: without an entry the word
// database is not even opened. An empty problem text means there is nothing to report.
void CompoundFinderWindow::saveEntry()
{
    const std::optional<CompoundEntry> entry = m_finder ? m_finder->current() : std::nullopt;
    Database db;
    QString error;
    QString problem;
    if (!entry)
        problem = CompoundTexts::NoEntry;
    else if (!WordDatabase::open(db, &error))
        problem = CompoundTexts::SaveFailed.arg(error);
    else
        problem = saveCompound(db, shared().CurrentList, *entry, m_pinyin->text(), m_translations->text(), m_weight->text());
    if (!problem.isEmpty())
        Messages::show(problem);
}

void CompoundFinderWindow::closeEvent(QCloseEvent *event)
{
    // Taken down in the reverse order of building: the finder was built on the search, and the
    // search on the two databases, so these close last.
    m_finder.reset();
    m_search.reset();
    m_characters.close();
    m_words.close();
    // The weight typed by the learner carries over from one entry to the next while the window is
    // open and returns to 1 only here.
    m_weight->setText(QStringLiteral("1"));
    QMainWindow::closeEvent(event);
}

// The window is shown before the search starts, so messages about databases that fail to open
// appear over it. If the registry returns no window of this type, no search is made.
void showCompoundFinder(bool simplified)
{
    auto *finder = qobject_cast<CompoundFinderWindow *>(WindowRegistry::show(QString::fromLatin1(CompoundFinderWindow::RegistryName)));
    if (finder)
        finder->Findwords(LastSavedCodes(), simplified);
}

} // namespace brivola
