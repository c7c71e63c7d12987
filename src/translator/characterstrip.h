#pragma once
// The strip of character cells of the translator: one square cell per character of a copied
// page, wrapped into rows, each with the codes the character database gives it and a mark (the
// cells of the current word are marked and drawn red). Positions are in twips, like the window
// that draws the strip; the strip itself holds no widgets.

#include "common/clipboardtext.h"

#include <QList>
#include <algorithm>
#include <QPoint>
#include <QString>

namespace brivola {

struct StripCell {
    QString text;                 // what the cell shows: one character (a pair for one outside the BMP)
    char16_t unit = 0;            // the code unit that was looked up; 0 for a character outside the BMP
    ClipboardRtfText::Rule rule = ClipboardRtfText::Rule::PlainText;
    QString traditionalCode;      // HexCharCode of the traditional form; empty when unknown (for a
                                  // character outside the BMP: the form the dictionary pairs it with)
    QString simplifiedCode;       // HexCharCode of the simplified form; empty when unknown
    QString charNumber;           // CharNumber as decimal text; empty when unknown
    bool marked = false;
    int breaksBefore = 0;         // line breaks of the page before this cell (each starts a row)
    QPoint position;              // top-left in twips within the strip

    // The code the word lookup knows the cell by: the traditional form's, else the simplified.
    QString cellCode() const { return traditionalCode.isEmpty() ? simplifiedCode : traditionalCode; }
    // What is spoken for the cell: the simplified form, or the cell's own character.
    QString spokenText() const;
};

class CharacterStrip {
public:
    static constexpr int CellSize = 615; // twips

    void clear();
    bool isEmpty() const { return m_cells.isEmpty(); }
    int count() const { return int(m_cells.size()); }
    const StripCell &cell(int i) const { return m_cells.at(i); }
    StripCell &cell(int i) { return m_cells[i]; }
    const QList<StripCell> &cells() const { return m_cells; }

    void reserve(qsizetype cells) { m_cells.reserve(cells); }
    void append(StripCell cell);
    // The next cell (or the spare place after the last one) begins a new row.
    void appendLineBreak();

    // Places the cells in rows `rowWidth` twips wide: a cell whose left would pass
    // rowWidth - CellSize begins a new row, so 11400 twips hold 18 cells a row.
    void layout(int rowWidth);
    int rowWidth() const { return m_rowWidth; }
    // Height of the strip: its rows, counting the row of the spare place after the last cell.
    int height() const { return m_height; }
    // Where the next cell would go.
    QPoint sparePosition() const { return m_spare; }
    // The cell at a point of the strip, or -1.
    int cellAt(QPoint twips) const;
    // How far the strip scrolls in a view `viewHeight` twips high (0 when it fits).
    int scrollRange(int viewHeight) const { return std::max(0, m_height - viewHeight); }
    // The scroll value that shows cell i's row at the top of the view.
    int rowTopOf(int i) const { return i >= 0 && i < count() ? m_cells.at(i).position.y() : 0; }

    // Marks.
    void unmarkAll();
    void mark(int from, int length);
    bool isMarked(int i) const { return i >= 0 && i < count() && m_cells.at(i).marked; }
    QList<int> markedCells() const;

private:
    QList<StripCell> m_cells;
    int m_trailingBreaks = 0;
    int m_rowWidth = 11400;
    int m_height = CellSize;
    QPoint m_spare;
};

} // namespace brivola
