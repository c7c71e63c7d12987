/*
 * Keeps the translator's cells in reading order and works out where each is drawn. Cells and line
 * breaks are appended first; layout must then run before positions, height or cellAt can be relied
 * on.
 */
#include "translator/characterstrip.h"

#include "translator/segmenter.h"

namespace brivola {

QString StripCell::spokenText() const
{
    const int code = WordSegmenter::codeOf(simplifiedCode);
    return code >= 0 ? QString(QChar(char16_t(code))) : text;
}

void CharacterStrip::clear()
{
    m_cells.clear();
    m_trailingBreaks = 0;
    layout(m_rowWidth);
}

// Pending line breaks move onto this cell, and the counter restarts for the next one.
void CharacterStrip::append(StripCell cell)
{
    cell.breaksBefore += m_trailingBreaks;
    m_trailingBreaks = 0;
    m_cells.append(std::move(cell));
}

void CharacterStrip::appendLineBreak() { ++m_trailingBreaks; }

void CharacterStrip::layout(int rowWidth)
{
    m_rowWidth = rowWidth;
    int left = 0;
    int top = 0;
    auto newRow = [&] {
        left = 0;
        top += CellSize;
    };
    for (StripCell &c : m_cells) {
        for (int k = 0; k < c.breaksBefore; ++k)
            newRow();
        // Tested after the breaks, so a full row followed by one break moves down one row, not
        // two. At width 11400 the limit is 10785: the 18th cell at 10455 fits, the next at 11070
        // wraps.
        if (left > rowWidth - CellSize)
            newRow();
        c.position = QPoint(left, top);
        left += CellSize;
    }
    for (int k = 0; k < m_trailingBreaks; ++k)
        newRow();
    if (left > rowWidth - CellSize)
        newRow();
    m_spare = QPoint(left, top);
    m_height = top + CellSize;
}

int CharacterStrip::cellAt(QPoint p) const
{
    // Division rounds toward zero, so a slightly negative y would otherwise count as row 0.
    if (p.x() < 0 || p.y() < 0)
        return -1;
    // Rows hold consecutive cells: find the row by its top, then the cell by its left.
    const int rowTop = p.y() / CellSize * CellSize;
    // The binary search relies on layout never placing a cell above an earlier one. For y = 700
    // the row top is 615.
    auto first = std::lower_bound(m_cells.begin(), m_cells.end(), rowTop,
                                  [](const StripCell &c, int top) { return c.position.y() < top; });
    for (auto it = first; it != m_cells.end() && it->position.y() == rowTop; ++it)
        if (p.x() >= it->position.x() && p.x() < it->position.x() + CellSize)
            return int(it - m_cells.begin());
    return -1;
}

void CharacterStrip::unmarkAll()
{
    for (StripCell &c : m_cells)
        c.marked = false;
}

// The range is clipped to the strip: from -2 with length 5 marks cells 0 to 2.
void CharacterStrip::mark(int from, int length)
{
    for (int i = std::max(0, from); i < std::min(count(), from + length); ++i)
        m_cells[i].marked = true;
}

QList<int> CharacterStrip::markedCells() const
{
    QList<int> out;
    for (int i = 0; i < count(); ++i)
        if (m_cells.at(i).marked)
            out.append(i);
    return out;
}

} // namespace brivola
