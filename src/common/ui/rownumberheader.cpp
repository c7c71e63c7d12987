#include "common/ui/rownumberheader.h"

#include <QEvent>

namespace brivola {

RowNumberHeader::RowNumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize RowNumberHeader::sizeHint() const
{
    const int rows = count();
    // Hidden rows, or so few that measuring them all costs nothing: the plain measure.
    if (rows <= 2 || hiddenSectionCount() > 0)
        return QHeaderView::sizeHint();
    if (rows != m_hintRows) {
        // Digits are all of one width, so the longest number is the widest.
        m_hint = sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(rows - 1));
        m_hintRows = rows;
    }
    return m_hint;
}

void RowNumberHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hintRows = -1;
    QHeaderView::changeEvent(event);
}

} // namespace brivola
