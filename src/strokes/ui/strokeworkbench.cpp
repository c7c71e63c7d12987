/*
 * Runs a window with two pads and an HTML view: the left pad shows strokes of characters from the
 * current list for tracing, the right one looks up characters from what is drawn, and the view
 * plays animations. Tracing state sits in m_tracing and the drawn strokes in m_lookup; a chosen
 * candidate goes to m_chosen, which previewStart reads later. Previews built here pass through
 * showPage, which writes the page before the view opens it. The view lies over the tracing pad, so
 * the tracing commands hide it when they draw or clear there.
 */
#include "strokes/ui/strokeworkbench.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/twips.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "strokes/strokeanimation.h"
#include "strokes/strokeorderpage.h"
#include "strokes/ui/candidatelabels.h"
#include "strokes/ui/writingpad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brivola {

namespace {

// With points left at 0 the button keeps the font namedButton gave it; a positive size replaces
// it.
QPushButton *button(QWidget *parent, const char *name, const char *caption, const QRect &place, double points = 0)
{
    QPushButton *b = namedButton(parent, name, caption, place);
    if (points > 0)
        b->setFont(designFont("MS Sans Serif", points));
    return b;
}

} // namespace

// The lookup is handed m_characters before that database is open. The end of the constructor opens
// it, before the event loop can deliver a first stroke.
StrokeWorkbenchWindow::StrokeWorkbenchWindow(QWidget *parent)
    : QMainWindow(parent), m_lookup(m_characters, StrokeLookup::DrawingLookup)
{
    setObjectName(QStringLiteral("FrmDraw2"));
    setWindowTitle(QStringLiteral("FrmDraw"));
    // Closing deletes the window, so it has to be created with new, and a pointer kept elsewhere
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *central = new QWidget(this);
    central->setFixedSize(twipRect(0, 0, 11550, 8175).size());
    setCentralWidget(central);

    // The top row in its designed order, each button as wide as its caption at the desktop's
    // font needs; the preview buttons give up the room they did not use. The tracing buttons say
    // what they do; "Text1" shows where the pointer is on a pad.
    auto *trace = button(central, "Command1", "Trace row", twipRect(120, 120, 1215, 495));
    // Places up to "Next" in the top row start 90 twips after their neighbour ends: 120 + 1215 +
    // 90 = 1425 for this box, then 1425 + 990 + 90 = 2505 for "Next stroke". Widening one means
    // moving those to its right.
    m_position = new QLineEdit(central);
    m_position->setObjectName(QStringLiteral("Text1"));
    m_position->setGeometry(twipRect(1425, 120, 990, 495));
    m_position->setReadOnly(true);
    m_position->setPlaceholderText(QStringLiteral("x:y"));
    m_position->setToolTip(tr("Where the pointer is on a pad, in pixels"));
    auto *nextStroke = button(central, "Command2", "Next stroke", twipRect(2505, 120, 1215, 495));
    auto *nextRow = button(central, "Command9", "Skip row", twipRect(3810, 120, 1215, 495));
    auto *full = button(central, "Command6", "Start Full", twipRect(5115, 120, 1200, 495), 9.75);
    auto *start = button(central, "Command7", "Start", twipRect(6405, 120, 900, 495), 9.75);
    auto *more = button(central, "Command3", "Next", twipRect(7395, 120, 900, 495), 9.75);
    // "Create list" ends the top row at the right edge, and "Clear stroke" stands level with
    // "Clear All" above the drawing pad rather than on its edge.
    auto *create = button(central, "Command4", "Create list", twipRect(10200, 120, 1215, 495), 9.75);
    auto *nextTraced = button(central, "Command10", "Next", twipRect(6120, 720, 1215, 495));
    auto *second = button(central, "Command11", "Second player", twipRect(7680, 720, 1365, 495));
    auto *clearAllButton = button(central, "Command5", "Clear All", twipRect(6120, 1560, 1575, 495), 9.75);
    auto *clearStrokeButton = button(central, "Command8", "Clear stroke", twipRect(9360, 1560, 1575, 495), 9.75);

    // What the tracing pad is for, over it.
    auto *hint = new QLabel(tr("Tracing pad: \"Trace row\" shows the first stroke of the list row's first "
                               "character; trace it with the mouse, then \"Next stroke\". The lower \"Next\" "
                               "goes on to the next row."),
                            central);
    hint->setObjectName(QStringLiteral("tracingHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    hint->setGeometry(twipRect(120, 660, 5880, 630));

    m_tracePad = new WritingPad(central);
    m_tracePad->setObjectName(QStringLiteral("PicMe"));
    m_tracePad->setGeometry(twipRect(120, 1320, 3500, 3500));
    // The traced outlines set the pen to 2 pixels, and the learner's tracing keeps it.
    m_tracePad->setPenWidth(2);
    // Without mouse tracking Qt reports moves only while a button is held, and the position box
    // would not follow a resting hand.
    m_tracePad->setMouseTracking(true);
    m_tracePad->setGrid(WritingPad::guideLines(3480, 3480, {1800, 1680}, {0, 0, 3480, 3480}, {0, 3480, 3600, -120}));
    m_tracePad->clear();
    // A disabled widget gets no mouse events, so nothing can be traced until traceCurrentRow
    // enables the pad.
    m_tracePad->setEnabled(false);

    m_drawPad = new WritingPad(central);
    m_drawPad->setObjectName(QStringLiteral("Picme2"));
    m_drawPad->setGeometry(twipRect(6120, 2160, 4845, 4365));
    m_drawPad->setGrid(WritingPad::guideLines(4800, 4320, {2400, 2160}, {0, 0, 4800, 4320}, {0, 4320, 4800, 0}));
    m_drawPad->clear();

    // The view's right edge, 120 + 5900 = 6020, stops short of the drawing pad at 6120, and its
    // bottom, 660 + 5900 = 6560, ends above the candidates at 6720. Another candidate can
    // therefore be clicked while an animation is showing.
    m_browser = new HtmlView(central);
    m_browser->setObjectName(QStringLiteral("browser"));
    // Over the tracing pad and its hint (the tracing commands hide it again), clear of the drawing pad.
    m_browser->setGeometry(twipRect(120, 660, 5900, 5900));
    m_browser->hide();

    QFont candidateFont(shared().ChineseDisplayFont);
    candidateFont.setPointSize(24);
    m_candidates = new CandidateLabels(central, 26, 13, QPoint(px(120), px(6720)), QSize(px(840), px(720)),
                                       QSize(px(735), px(615)), candidateFont);

    // Each button says more when the pointer rests on it; the two "Next" buttons most of all.
    trace->setToolTip(tr("Trace the first character of the current list row"));
    nextStroke->setToolTip(tr("Show the next stroke to trace"));
    nextRow->setToolTip(tr("Go to the next list row and clear the tracing pad"));
    nextTraced->setToolTip(tr("Trace the first character of the next list row"));
    full->setToolTip(tr("Play the sample character's whole animation"));
    start->setToolTip(tr("Play the first stroke of the chosen candidate, or of the sample character"));
    more->setToolTip(tr("Play one stroke more of that animation"));
    create->setToolTip(tr("Rebuild the stroke codes of every character from its animation"));
    clearAllButton->setToolTip(tr("Empty the drawing pad and start a new search"));
    clearStrokeButton->setToolTip(tr("Take back the last stroke drawn"));
    second->setToolTip(tr("Play the sample character with the second player: 200 ms between strokes, "
                          "the mi grid, no shadow"));

    connect(trace, &QPushButton::clicked, this, &StrokeWorkbenchWindow::traceCurrentRow);
    connect(nextStroke, &QPushButton::clicked, this, &StrokeWorkbenchWindow::nextTracedStroke);
    connect(nextRow, &QPushButton::clicked, this, &StrokeWorkbenchWindow::nextRowCleared);
    connect(nextTraced, &QPushButton::clicked, this, &StrokeWorkbenchWindow::nextRowTraced);
    connect(full, &QPushButton::clicked, this, &StrokeWorkbenchWindow::previewFull);
    connect(start, &QPushButton::clicked, this, &StrokeWorkbenchWindow::previewStart);
    connect(more, &QPushButton::clicked, this, &StrokeWorkbenchWindow::previewNext);
    connect(second, &QPushButton::clicked, this, &StrokeWorkbenchWindow::previewSecondPlayer);
    connect(create, &QPushButton::clicked, this, &StrokeWorkbenchWindow::createList);
    connect(clearAllButton, &QPushButton::clicked, this, &StrokeWorkbenchWindow::clearAll);
    connect(clearStrokeButton, &QPushButton::clicked, this, &StrokeWorkbenchWindow::clearStroke);
    // The choice is kept as well as played, so that "Start" can later build the same character up
    // stroke by stroke.
    connect(m_candidates, &CandidateLabels::chosen, this, [this](char16_t unit) {
        m_chosen = unit;
        showStoredAnimation(m_characters, m_browser, unit);
    });

    // Tracing over the shown stroke; the release draws the stroke again over the tracing.
    connect(m_tracePad, &WritingPad::hovered, this, &StrokeWorkbenchWindow::showPosition);
    connect(m_tracePad, &WritingPad::pressed, this, [this](QPointF at) { m_tracePad->drawDot(at); });
    connect(m_tracePad, &WritingPad::moved, this, [this](QPointF at) { m_tracePad->lineTo(at); });
    // currentStroke is null while no stroke is loaded, and the tracing then stays as drawn.
    // Drawing goes straight into the pad's image, so update() is needed to bring it to the screen.
    connect(m_tracePad, &WritingPad::released, this, [this] {
        if (const Stroke *stroke = m_tracing.currentStroke()) {
            StrokeTracing::drawTracedStroke(m_tracePad->image(), *stroke);
            m_tracePad->update();
        }
    });

    connectLookupPad(m_drawPad, m_lookup, this, [this] { Extract_strokes(); }, [this](QPointF at) { showPosition(at); });

    // m_words must be open before readRows uses it. The rows are read once, for the list that is
    // current when the window is built.
    WordDatabase::open(m_words);
    ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters);
    m_tracing.setRows(StrokeTracing::readRows(m_words, shared().CurrentList));
    adjustSize();
}

// Rounds to whole pixels: a pointer at (12.6, 40.2) shows as "13:40".
void StrokeWorkbenchWindow::showPosition(QPointF at)
{
    m_position->setText(QStringLiteral("%1:%2").arg(qRound(at.x())).arg(qRound(at.y())));
}

void StrokeWorkbenchWindow::traceCurrentRow()
{
    m_browser->hide();
    m_tracePad->clear();
    // load may return true only with a first stroke in place, because currentStroke is
    // dereferenced without a test. With no row, or when load fails, the pad stays blank.
    if (const auto row = m_tracing.currentRow(); row && m_tracing.load(m_characters, *row))
        StrokeTracing::drawTracedStroke(m_tracePad->image(), *m_tracing.currentStroke());
    m_tracePad->update();
    m_tracePad->setEnabled(true);
}

// The pad is not cleared first, so the new stroke joins those already there. A null stroke changes
// nothing on it.
void StrokeWorkbenchWindow::nextTracedStroke()
{
    m_browser->hide();
    if (const Stroke *stroke = m_tracing.nextStroke()) {
        StrokeTracing::drawTracedStroke(m_tracePad->image(), *stroke);
        m_tracePad->update();
    }
}

// If nextRow returns false, the pad and any open preview stay as they are.
void StrokeWorkbenchWindow::nextRowTraced()
{
    if (m_tracing.nextRow())
        traceCurrentRow();
}

// Clears whether or not the row moved, and draws no stroke; "Trace row" does that for the new row.
void StrokeWorkbenchWindow::nextRowCleared()
{
    m_browser->hide();
    m_tracing.nextRow();
    m_tracePad->clear();
}

// The page reaches the view through a file, so writing must come first, or the view would load
// what the file held before. The result of the write goes to report.
void StrokeWorkbenchWindow::showPage(const QString &page)
{
    StrokeOrderPage::report(StrokeOrderPage::writeLines({page}));
    m_browser->show();
    m_browser->navigate(StrokeOrderPage::path());
}

void StrokeWorkbenchWindow::previewStart()
{
    // A local StrokeTracing does the loading, which leaves the row and stroke being traced in
    // m_tracing untouched.
    StrokeTracing preview;
    // Zero in m_chosen means no candidate was chosen, and the sample character is used.
    preview.load(m_characters, m_chosen ? m_chosen : StrokeTracing::SampleCharacter);
    m_previewStrokes = preview.strokes();
    m_previewCount = 1;
    showPage(StrokeTracing::growingPage(m_previewStrokes, 1));
}

// With three strokes, "Start" shows one and the next two presses show two and three. The fourth
// count is past the end, so the page falls back to the first stroke, and stays there until "Start"
// sets the count to 1 again.
void StrokeWorkbenchWindow::previewNext()
{
    ++m_previewCount;
    showPage(StrokeTracing::growingPage(m_previewStrokes, m_previewCount <= m_previewStrokes.size() ? m_previewCount : 1));
}

// Plays the sample even when a candidate is chosen, and leaves the strokes and count of "Start"
// and "Next" alone.
void StrokeWorkbenchWindow::previewFull() { showStoredAnimation(m_characters, m_browser, StrokeTracing::SampleCharacter); }

void StrokeWorkbenchWindow::previewSecondPlayer()
{
    // value(0) gives an empty string instead of reading out of range when the list of animations
    // is empty.
    const QString stored = StrokeOrderPage::animationsOf(m_characters, {StrokeTracing::SampleCharacter}).value(0);
    showPage(SecondPlayerPage::build(stored));
}

void StrokeWorkbenchWindow::Extract_strokes()
{
    // Without a result from release the earlier candidates stay on show.
    if (const auto found = m_lookup.release())
        m_candidates->show(*found);
}

void StrokeWorkbenchWindow::clearStroke()
{
    QList<QPointF> erased;
    // undo takes the stroke out of the search and hands back its points, which are then painted
    // over in white on the pad.
    const auto found = m_lookup.undo(&erased);
    m_drawPad->drawStroke(erased, Qt::white);
    if (found)
        m_candidates->show(*found);
}

void StrokeWorkbenchWindow::clearAll()
{
    // The recorded writing and the picture must be emptied together, or the next search would
    // still count strokes no longer visible. The candidate labels and m_chosen are not touched, so
    // "Start" still plays the last choice.
    m_lookup.writing().clear();
    m_drawPad->clear();
}

// Works on the same database connection that the lookup, tracing and previews use.
void StrokeWorkbenchWindow::createList() { runCreateList(m_characters); }

} // namespace brivola
