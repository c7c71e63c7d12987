/*
 * Lays out the practice window and links three things: the targets to write, the pad with its
 * stroke lookup, and the candidates with their animation. Starting passes the chosen piles to
 * m_targets, and each further target comes from its next(). Pen events go from the pad into
 * m_lookup, whose result fills the candidate labels; a chosen label plays its animation in the
 * browser. The lookup's strokes, the pad's ink and the candidates describe one drawing, so a new
 * target or a full clear resets them together.
 */
#include "strokes/ui/calligraphywindow.h"

#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "platform/messages.h"
#include "strokes/ui/candidatelabels.h"
#include "strokes/ui/writingpad.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace brivola {

// m_characters is declared before m_lookup in the class and so is already constructed when the
// lookup receives it; it is opened only at the end of this constructor.
CalligraphyWindow::CalligraphyWindow(QWidget *parent)
    : QMainWindow(parent), m_lookup(m_characters, StrokeLookup::Calligraphy)
{
    setObjectName(QStringLiteral("FrmDraw"));
    setWindowTitle(QStringLiteral("FrmDraw"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    QAction *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QStringLiteral("Return"));
    connect(ret, &QAction::triggered, this, [this] { close(); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    QAction *h = help->addAction(QStringLiteral("Help"));
    h->setObjectName(QStringLiteral("help"));
    connect(h, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("draw.rtf")); });

    auto *central = new QWidget(this);
    central->setFixedSize(twipRect(0, 0, 11550, 9000).size());
    setCentralWidget(central);
    TileBackground(central);

    auto *start = namedButton(central, "Command1", "Start", twipRect(6120, 1080, 1215, 495));
    auto *next = namedButton(central, "Command2", "Next", twipRect(10200, 1080, 1215, 495));
    // The lookup by drawing opens from here: it shares the pad and the stroke codes. It stands
    // between the two clear buttons, which move right to make room for its caption.
    auto *clearAll = namedButton(central, "Command5", "Clear All strokes", twipRect(6240, 3000, 1695, 495));
    auto *lookup = namedButton(central, "cmdLookup", "Find by drawing", twipRect(7995, 3000, 1605, 495));
    auto *create = namedButton(central, "Command4", "Create list", twipRect(8160, 3000, 1215, 495));
    // Its place (8160 to 9375 twips) lies wholly within that of "Find by drawing" (7995 to 9600),
    // so the two cannot be shown together.
    create->hide();
    auto *clearLast = namedButton(central, "Command8", "Clear Last Stroke", twipRect(9660, 3000, 1695, 495));

    m_target = new QLineEdit(central);
    m_target->setObjectName(QStringLiteral("TextBox1"));
    m_target->setGeometry(twipRect(7560, 120, 2415, 2415));
    m_target->setAlignment(Qt::AlignCenter);
    QFont big(shared().ChineseDisplayFont);
    big.setPointSize(72);
    m_target->setFont(big);

    auto *frame = new QGroupBox(QStringLiteral("Choose categories"), central);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipRect(6240, 3600, 4935, 735));
    const char *pileCaptions[] = {"All", "0", "1", "2", "3", "4"};
    // Box 0 is "All" and box i stands for the pile captioned i - 1, so box 3 is pile "2".
    for (int i = 0; i < 6; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(pileCaptions[i]), frame);
        box->setObjectName(QStringLiteral("CPile(%1)").arg(i));
        box->setGeometry(twipRect(120 + 780 * i, 300, 735, 375));
        box->setChecked(true);
        // clicked comes from the user and not from setChecked(), so neither the initial ticks nor
        // the changes pileClicked() makes to the other boxes call it again.
        connect(box, &QCheckBox::clicked, this, [this, i] { pileClicked(i); });
        m_piles.append(box);
    }

    m_pad = new WritingPad(central);
    m_pad->setObjectName(QStringLiteral("Picme2"));
    m_pad->setGeometry(twipRect(6240, 4560, 4845, 4365));
    m_pad->setGrid(WritingPad::guideLines(4800, 4320, {2400, 2160}, {0, 0, 4800, 4320}, {0, 4320, 4800, 0}));
    m_pad->clear();

    QFont candidateFont(QStringLiteral("STSong Std Acro Light"));
    candidateFont.setPointSize(24);
    // 28 labels at 7 per row make four rows. The step is 105 twips larger than the label in both
    // directions, which leaves the gap between them, and the block begins below the browser's
    // bottom edge at 5895.
    m_candidates = new CandidateLabels(central, 28, 7, QPoint(px(120), px(6120)), QSize(px(840), px(720)),
                                       QSize(px(735), px(615)), candidateFont);

    m_browser = new HtmlView(central);
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setGeometry(twipRect(120, 0, 5775, 5895));
    // Stays hidden until showStoredAnimation() shows it; start, next and undo hide it again.
    m_browser->hide();

    connect(start, &QPushButton::clicked, this, &CalligraphyWindow::startPractice);
    connect(next, &QPushButton::clicked, this, &CalligraphyWindow::nextTarget);
    connect(clearAll, &QPushButton::clicked, this, &CalligraphyWindow::clearAllStrokes);
    connect(clearLast, &QPushButton::clicked, this, &CalligraphyWindow::clearLastStroke);
    connect(create, &QPushButton::clicked, this, &CalligraphyWindow::createList);
    // The workbench can be closed on its own; m_workbench is a QPointer and turns null when that
    // window is destroyed.
    connect(lookup, &QPushButton::clicked, this, [this] { m_workbench = WindowRegistry::show(QStringLiteral("FrmDraw2")); });
    connect(m_candidates, &CandidateLabels::chosen, this,
            [this](char16_t unit) { showStoredAnimation(m_characters, m_browser, unit); });
    // The pad's release signal runs Extract_strokes(), which has to end the stroke in the lookup
    // itself.
    connectLookupPad(m_pad, m_lookup, this, [this] { Extract_strokes(); });

    WordDatabase::open(m_words);
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);

    // The window takes its size from the fixed central widget first, because centring depends on
    // the final size.
    adjustSize();
    CentreWindow(this);
}

// Clears strokes, ink and candidates together. If strokes stayed in the lookup after the ink was
// gone, the next stroke would be looked up as a continuation of an invisible drawing.
void CalligraphyWindow::resetPad()
{
    m_lookup.writing().clear();
    m_pad->clear();
    m_candidates->emptyAll();
}

void CalligraphyWindow::startPractice()
{
    m_browser->hide();
    resetPad();
    QList<bool> piles;
    // Starts at 1 because "All" is passed separately; entry 0 of the list is therefore the pile
    // captioned "0", and there are five entries.
    for (int i = 1; i < m_piles.size(); ++i)
        piles << m_piles.at(i)->isChecked();
    // An empty string means practice can start; any other is the reason to show. By then the pad
    // is already cleared, while the target box keeps its old text.
    const QString refusal = m_targets.start(m_words, shared().CurrentList, m_piles.first()->isChecked(), piles);
    if (!refusal.isEmpty()) {
        Messages::show(refusal);
        return;
    }
    if (const auto first = m_targets.next())
        m_target->setText(QString(*first));
}

// When there is no further target the box keeps the last character, but the pad is still cleared,
// so it can be written again.
void CalligraphyWindow::nextTarget()
{
    if (const auto target = m_targets.next())
        m_target->setText(QString(*target));
    m_browser->hide();
    resetPad();
}

void CalligraphyWindow::Extract_strokes()
{
    // Without a result the candidates on show stay as they are.
    if (const auto found = m_lookup.release())
        m_candidates->show(*found);
}

void CalligraphyWindow::clearLastStroke()
{
    m_browser->hide();
    QList<QPointF> erased;
    // Takes the last stroke out of the lookup and collects its points in erased, so that the same
    // line can be painted over in white without redrawing the others.
    const auto found = m_lookup.undo(&erased);
    m_pad->drawStroke(erased, Qt::white);
    if (found)
        m_candidates->show(*found);
}

void CalligraphyWindow::clearAllStrokes() { resetPad(); }

void CalligraphyWindow::createList() { runCreateList(m_characters); }

void CalligraphyWindow::pileClicked(int index)
{
    // A single pile box changes nothing else: "All" keeps its tick, and startPractice() passes
    // both states on.
    if (index != 0)
        return;
    for (int i = 1; i < m_piles.size(); ++i)
        m_piles.at(i)->setChecked(m_piles.first()->isChecked());
}

// The menu's "Return" calls close() and so ends here as well, which gives both ways out the same
// clean-up.
void CalligraphyWindow::closeEvent(QCloseEvent *event)
{
    // The workbench opened from here closes with it rather than stay behind the main window.
    if (m_workbench)
        m_workbench->close();
    QMainWindow::closeEvent(event);
    // Closing from the title bar returns to the main window like "Return".
    ReturnToMain(nullptr);
}

} // namespace brivola
