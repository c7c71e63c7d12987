/*
 * Paints the cells of a strip it does not own and turns mouse positions back into cell indexes.
 * The strip measures in twips from its own top and the widget in pixels from its visible top, at
 * 15 twips to a pixel, so m_top is subtracted on the way to the screen and added on the way back.
 * The view keeps only a pointer, so whoever changes the strip has to call update() and keep it
 * alive.
 */
#include "translator/ui/characterstripview.h"

#include "common/ui/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace brivola {

namespace {
const QColor Background(224, 224, 224);
const QColor Marked(255, 0, 0);
} // namespace

CharacterStripView::CharacterStripView(QWidget *parent) : QWidget(parent)
{
    // The cells were designed in a Song typeface of 21.75 points.
    m_font = QFont(QStringLiteral("Noto Serif CJK SC"));
    m_font.setStyleHint(QFont::Serif);
    m_font.setPointSizeF(21.75);
    // Without tracking, Qt reports movement only while a button is held, and mouseMovedOverStrip
    // would miss plain hovering.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);
}

void CharacterStripView::setStrip(const CharacterStrip *strip)
{
    m_strip = strip;
    update();
}

void CharacterStripView::setScrollTop(int twips)
{
    if (twips == m_top)
        return;
    m_top = twips;
    update();
}

QRect CharacterStripView::cellRect(int i) const
{
    if (!m_strip || i < 0 || i >= m_strip->count())
        return {};
    const QPoint p = m_strip->cell(i).position;
    // The scroll offset is taken off while still in twips; a cell above the visible part gets a
    // negative top.
    return QRect(px(p.x()), px(p.y() - m_top), px(CharacterStrip::CellSize), px(CharacterStrip::CellSize));
}

int CharacterStripView::cellAt(QPoint viewPoint) const
{
    if (!m_strip)
        return -1;
    // With m_top at 300, a point 10 pixels down the view lies at 10 * 15 + 300 = 450 twips in the
    // strip.
    return m_strip->cellAt(QPoint(viewPoint.x() * 15, viewPoint.y() * 15 + m_top));
}

void CharacterStripView::paintEvent(QPaintEvent *event)
{
    if (!m_strip || m_strip->isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_font);
    const QRect dirty = event->rect();
    // Rows hold consecutive cells: start at the first cell of the first row in view.
    const int firstRowTop = std::max(0, (dirty.top() * 15 + m_top) / CharacterStrip::CellSize * CharacterStrip::CellSize);
    const auto &cells = m_strip->cells();
    // The binary search relies on the cells being ordered by their top, which also lets the loop
    // stop at the first cell below the dirty area. A long page thus costs only the rows being
    // repainted.
    auto it = std::lower_bound(cells.begin(), cells.end(), firstRowTop,
                               [](const StripCell &c, int top) { return c.position.y() < top; });
    for (; it != cells.end(); ++it) {
        const QRect r = cellRect(int(it - cells.begin()));
        if (r.top() > dirty.bottom())
            break;
        painter.setPen(it->marked ? Marked : Qt::black);
        painter.drawText(r, Qt::AlignCenter, it->text);
    }
}

void CharacterStripView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0)
        emit cellClicked(cell);
}

void CharacterStripView::mouseMoveEvent(QMouseEvent *)
{
    emit mouseMovedOverStrip();
}

} // namespace brivola
