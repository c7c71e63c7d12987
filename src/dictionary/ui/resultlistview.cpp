/*
 * Feeds a list view from a callback instead of stored text. The view passes a count and a source
 * to its model, which calls the source again each time a row's text is needed, so whatever the
 * source captures must stay usable until the next setLines(). Painting and tips reach line()
 * through data(), while copying and toPlainText() call it directly.
 */
#include "dictionary/ui/resultlistview.h"

#include "common/ui/plaintext.h"
#include "platform/clipboard.h"

#include <QKeyEvent>

#include <algorithm>

namespace brivola {

void ResultLines::setLines(int count, Source source)
{
    beginResetModel();
    // Without a source the count is forced to 0, so the range check in line() also keeps an empty
    // function from being called.
    m_count = source ? std::max(count, 0) : 0;
    m_source = std::move(source);
    endResetModel();
}

QString ResultLines::line(int row) const
{
    return row >= 0 && row < m_count ? m_source(row) : QString();
}

int ResultLines::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : m_count;
}

QVariant ResultLines::data(const QModelIndex &index, int role) const
{
    // A line longer than the view ends in "..." there; its tip shows all of it, as plain text.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid())
        return QVariant();
    return role == Qt::ToolTipRole ? plainTip(line(index.row())) : line(index.row());
}

ResultListView::ResultListView(QWidget *parent) : QListView(parent), m_lines(new ResultLines(this))
{
    // Every line is as high as the next: only the lines on screen are measured and drawn.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setModel(m_lines);
}

void ResultListView::setLines(int count, ResultLines::Source source)
{
    m_lines->setLines(count, std::move(source));
    scrollToTop();
}

QString ResultListView::toPlainText() const
{
    // Calls the source for every row, so the cost grows with the whole list, not with the visible
    // part.
    QString out;
    for (int row = 0; row < m_lines->rowCount(); ++row)
        out += m_lines->line(row) + QLatin1Char('\n');
    return out;
}

void ResultListView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        QModelIndexList rows = selectionModel()->selectedRows();
        // The selection model does not promise row order: clicking row 5 and then row 2 must still
        // copy 2 before 5.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        QStringList lines;
        for (const QModelIndex &row : rows)
            lines << m_lines->line(row.row());
        if (!lines.isEmpty())
            Clipboard::instance().setText(lines.join(QLatin1Char('\n')));
        // Returns even with nothing selected, since the base class would copy the current item
        // over the clipboard.
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace brivola
