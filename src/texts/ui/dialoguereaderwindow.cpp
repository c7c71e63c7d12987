/*
 * Pages through the dialogue lines with m_cursor and shows, draws and speaks the one it lands on.
 * A paging button clears the grid, moves the cursor and passes the index to showRow(), which fills
 * the cells, sets m_spoken and m_speaker and starts the speech. While the voice runs, its position
 * events go through m_highlight and come back as colour changes for single cells. The voice must
 * be set up before the first line is shown, because showing a line also speaks it.
 */
#include "texts/ui/dialoguereaderwindow.h"

#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/picturebox.h"
#include "common/ui/picturebutton.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "platform/messages.h"
#include "texts/ui/pagingbuttons.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

namespace brivola {

namespace {
// Seventeen cells of 600 twips starting at 240 end at 10440, just inside the frame's right edge at
// 10560.
constexpr int Columns = 17;

// The two lines of each speaker's tail, from the frame to the figure (twips).
struct Tail {
    QLine a, b;
};
// Indexed by speaker number minus one. The tails start at y 3600, the frame's bottom edge (120 +
// 3480), so frame and tail join without a gap.
const Tail Tails[4] = {
    {QLine(3240, 3600, 1560, 5280), QLine(1560, 5280, 3840, 3600)}, // speaker 1, first figure
    {QLine(7680, 3600, 8880, 5400), QLine(8280, 3600, 8880, 5400)}, // speaker 2, fourth figure
    {QLine(5520, 3600, 4680, 5040), QLine(6000, 3600, 4680, 5040)}, // speaker 3, second figure
    {QLine(8160, 3600, 7080, 5040), QLine(9000, 3600, 7080, 5040)}, // speaker 4, third figure
};

// The menu bar's height is already in pixels, so it is added after the conversion from twips.
QLine toPixels(const QLine &l, int top) { return QLine(px(l.x1()), px(l.y1()) + top, px(l.x2()), px(l.y2()) + top); }

// Four figures side by side under the frame.
void drawFigures(QPainter &p, const QRect &area)
{
    p.save();
    const QColor colours[4] = {QColor(0x30, 0x60, 0xB0), QColor(0xB0, 0x40, 0x40), QColor(0x30, 0x90, 0x50), QColor(0x90, 0x50, 0xA0)};
    const int w = area.width() / 4;
    for (int i = 0; i < 4; ++i) {
        // Each figure stands in the middle of its quarter, but the first moves left and the last
        // moves right. For an area 400 wide from 0, the centres are 25, 150, 250 and 362.
        const int cx = area.left() + w * i + w / 2 - (i == 0 ? w / 4 : 0) + (i == 3 ? w / 8 : 0);
        // This is the head's radius, and the other heights follow from it. In an area 210 high,
        // head is 30 and y is 42 below the top: the head spans 42 to 102 and the body starts at
        // 106.
        const int head = area.height() / 7;
        const int y = area.top() + area.height() / 5;
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(0xF5, 0xD0, 0xA9));
        p.drawEllipse(QPoint(cx, y + head), head, head);
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRect(cx - head, y + 2 * head + 4, 2 * head, area.bottom() - (y + 2 * head + 4) - 6), 12, 12);
    }
    p.restore();
}
} // namespace

DialogueReaderWindow::DialogueReaderWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmDialogue2"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose); // opened anew each time
    // A plain light colour stands in when the background picture is missing.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE0));
    setPalette(pal);
    setAutoFillBackground(true);
    TileBackground(this, QStringLiteral("background.jpg"));
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    QAction *back = file->addAction(QStringLiteral("Return"));
    menu->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));
    // All positions below are given without the menu bar, so m_top has to be known before anything
    // is placed and is added to each of them.
    m_top = menu->sizeHint().height();
    resize(px(10665), px(8415 - 300) + m_top);
    menu->setGeometry(0, 0, width(), m_top);
    connect(back, &QAction::triggered, this, [this] { ReturnToMain(this); });

    QFont big(shared().ChineseDisplayFont.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : shared().ChineseDisplayFont);
    big.setPointSize(25);
    for (int k = 0; k < DialogueLineView::GridCells; ++k) {
        auto *cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("LblChar%1").arg(k));
        cell->setTextFormat(Qt::PlainText);
        // Cells fill row by row: number 18 is in column 1 of row 1, at 840, 840 twips.
        cell->setGeometry(twipRect(240 + 600 * (k % Columns), 240 + 600 * (k / Columns), 600, 600).translated(0, m_top));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(big);
        cell->setStyleSheet(QStringLiteral("color: black;"));
        m_cells << cell;
    }

    m_buttonBoxes = makePagingButtons(
        this,
        {
            {"SpeakBtn", QStringLiteral("Speak"), twipRect(120, 3720, 1905, 585)},
            {"CmdStart", QStringLiteral("Beginning"), twipRect(3720, 3720, 1425, 585)},
            {"CmdPrev", QStringLiteral("Previous"), twipRect(6000, 3720, 1425, 585)},
            {"CmdNext", QStringLiteral("Next"), twipRect(8880, 3720, 1665, 585)},
        },
        m_top, m_buttons);
    // The indexes follow the order of the list above; a button put in between would shift these
    // connections.
    connect(m_buttonBoxes[0], &PictureBox::clicked, this, &DialogueReaderWindow::speakLine);
    connect(m_buttonBoxes[1], &PictureBox::clicked, this, &DialogueReaderWindow::showFirstLine);
    connect(m_buttonBoxes[2], &PictureBox::clicked, this, &DialogueReaderWindow::showPreviousLine);
    connect(m_buttonBoxes[3], &PictureBox::clicked, this, &DialogueReaderWindow::showNextLine);

    m_speech = new SpeechComponent(SpeechOptions::forWindow(objectName()), this);
    connect(m_speech, &SpeechComponent::wordReached, this, [this](int position, int) { HighlightSpokenChar(position); });
    connect(m_speech, &SpeechComponent::streamEnded, this, &DialogueReaderWindow::streamEnded);
}

// Loads once only: showing the window again keeps the line reached and the window's place.
void DialogueReaderWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    CentreWindow(this);
    // Once the window is on the screen: a message about a missing voice or an empty list then
    // stands over the reader, not over an empty desktop.
    QTimer::singleShot(0, this, &DialogueReaderWindow::load);
}

void DialogueReaderWindow::load()
{
    Database db;
    if (WordDatabase::open(db))
        m_cursor = DialogueCursor(DialogueStore(db).lines(shared().CurrentList));
    // Comes before showNextLine(), whose speakLine() asks for a voice at once.
    m_speech->InitVoice(); // without a voice the lines are shown silently
    showNextLine();
}

void DialogueReaderWindow::closeEvent(QCloseEvent *event)
{
    // Speech is stopped first, so the voice does not go on while the window closes and is deleted.
    m_speech->StopSpeech();
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

// Later drawing covers earlier: figures, then the white frame, then the tail, which has to lie
// over the figures. The characters are child labels and appear on top of it all.
void DialogueReaderWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFigures(p, twipRect(0, 4440, 10500, 3900).translated(0, m_top));
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawRect(twipRect(120, 120, 10440, 3480).translated(0, m_top));
    // m_speaker must stay within 1 to 4, the entries of Tails.
    const Tail &tail = Tails[m_speaker - 1];
    p.drawLine(toPixels(tail.a, m_top));
    p.drawLine(toPixels(tail.b, m_top));
}

void DialogueReaderWindow::clearCells()
{
    m_spoken.clear();
    for (QLabel *cell : m_cells)
        cell->clear();
}

// Expects cleared cells, because it writes only as many as the line has. After a line of 12 cells,
// one of 5 would otherwise leave the old characters in cells 5 to 11.
void DialogueReaderWindow::showRow(int index)
{
    const DialogueRow &row = m_cursor.rowAt(index);
    const DialogueLineView view = DialogueLines::view(row.chinese);
    for (int i = 0; i < view.cells.size(); ++i)
        m_cells[i]->setText(view.cells.at(i));
    m_spoken = view.spoken;
    // When no speaker can be read from the row, the tail stays with the previous one and no
    // repaint is needed.
    if (const auto who = DialogueLines::speaker(row.person)) {
        m_speaker = *who;
        update();
    }
    speakLine();
}

// The grid is cleared before the cursor moves, so when there is no further line the message stands
// over an empty frame and m_spoken is empty too.
void DialogueReaderWindow::showNextLine()
{
    clearCells();
    if (const auto index = m_cursor.next())
        showRow(*index);
    else
        Messages::show(DialogueReaderTexts::LastLine);
}

void DialogueReaderWindow::showFirstLine()
{
    clearCells();
    if (const auto index = m_cursor.beginning())
        showRow(*index);
    else
        Messages::show(DialogueReaderTexts::LastLine);
}

void DialogueReaderWindow::showPreviousLine()
{
    clearCells();
    if (const auto index = m_cursor.previous())
        showRow(*index);
}

// Called by the button and by showRow(). Without a voice it does nothing, and the line can still
// be read.
void DialogueReaderWindow::speakLine()
{
    if (m_speech->hasVoice())
        m_speech->SpeakOrResume(m_spoken);
}

// Touches only the cells named in the changes, whose numbers index m_cells. Black is the colour
// the constructor gave them, so a cell that is no longer spoken looks as it did before.
void DialogueReaderWindow::applyColours(const QList<SpokenHighlight::Change> &changes)
{
    for (const auto &c : changes)
        m_cells[c.cell]->setStyleSheet(c.red ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: black;"));
}

void DialogueReaderWindow::HighlightSpokenChar(int position) { applyColours(m_highlight.wordReached(position)); }

void DialogueReaderWindow::streamEnded() { applyColours(m_highlight.streamEnded()); }

} // namespace brivola
