#pragma once
// Draws the strip of character cells: square cells on light grey, the marked ones in red, in a
// view that shows the strip from a scroll position (twips from the strip's top). Clicks on a
// cell and mouse movement over the cells are reported.

#include "translator/characterstrip.h"

#include <QFont>
#include <QWidget>

namespace brivola {

class CharacterStripView : public QWidget {
    Q_OBJECT
public:
    explicit CharacterStripView(QWidget *parent = nullptr);

    void setStrip(const CharacterStrip *strip);
    // Twips of the strip above the view's top edge.
    void setScrollTop(int twips);
    int scrollTop() const { return m_top; }
    // The cell under a point of the view, or -1.
    int cellAt(QPoint viewPoint) const;
    // The rectangle of cell i in the view (in pixels).
    QRect cellRect(int i) const;

signals:
    void cellClicked(int index);
    void mouseMovedOverStrip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    const CharacterStrip *m_strip = nullptr;
    int m_top = 0;
    QFont m_font;
};

} // namespace brivola
