#include "dictionary/ui/resultlistview.h"

#include "platform/clipboard.h"

#include <QKeyEvent>

#include <algorithm>

namespace brivola {

void ResultLines::setText(const QString &text)
{
    beginResetModel();
    m_text = text;
    m_starts.clear();
    qsizetype at = 0;
    while (at < m_text.size()) {
        m_starts.push_back(at);
        const qsizetype end = m_text.indexOf(QLatin1Char('\n'), at);
        at = end < 0 ? m_text.size() : end + 1;
    }
    m_starts.push_back(m_text.size());
    m_starts.shrink_to_fit();
    endResetModel();
}

QString ResultLines::line(int row) const
{
    if (row < 0 || row + 1 >= int(m_starts.size()))
        return QString();
    qsizetype end = m_starts[size_t(row) + 1];
    while (end > m_starts[size_t(row)] && (m_text.at(end - 1) == QLatin1Char('\n') || m_text.at(end - 1) == QLatin1Char('\r')))
        --end;
    return m_text.mid(m_starts[size_t(row)], end - m_starts[size_t(row)]);
}

int ResultLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_starts.empty() ? 0 : int(m_starts.size()) - 1;
}

QVariant ResultLines::data(const QModelIndex &index, int role) const
{
    // A line longer than the view ends in "..." there; its tip shows all of it.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid())
        return QVariant();
    return line(index.row());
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

void ResultListView::setText(const QString &text)
{
    m_lines->setText(text);
    scrollToTop();
}

QString ResultListView::toPlainText() const
{
    QString out;
    for (int row = 0; row < m_lines->rowCount(); ++row)
        out += m_lines->line(row) + QLatin1Char('\n');
    return out;
}

void ResultListView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        QModelIndexList rows = selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        QStringList lines;
        for (const QModelIndex &row : rows)
            lines << m_lines->line(row.row());
        if (!lines.isEmpty())
            Clipboard::instance().setText(lines.join(QLatin1Char('\n')));
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace brivola
