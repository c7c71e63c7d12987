/*
 * Serves the grid from a cache of pages filled on demand. setTable fetches only the column names
 * and the row count; data() then asks page() for the page of a row, and page() calls readPage when
 * that page is not held. readPage chooses its query by which neighbouring pages are cached. The
 * Database is kept as a pointer, so it must outlive its use here.
 */
#include "shell/listgridmodel.h"

#include <QSqlRecord>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace brivola {

ListGridModel::ListGridModel(QObject *parent) : QAbstractTableModel(parent) {}

bool ListGridModel::setTable(Database &db, const QString &table, const QString &columns)
{
    beginResetModel();
    m_db = nullptr;
    m_pages.clear();
    m_pagesRead = 0;
    m_headers.clear();
    m_rows = 0;
    m_error.clear();
    m_table = quoteIdentifier(table);
    m_columns = columns;
    bool ok = false;
    // LIMIT 0 returns no rows but still yields the column names, which is how "*" turns into
    // headers.
    if (auto q = db.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m_table
                          + QStringLiteral(" LIMIT 0"))) {
        const QSqlRecord record = q->record();
        for (int i = 0; i < record.count(); ++i)
            m_headers.append(record.fieldName(i));
        const QVariant count = db.scalar(QStringLiteral("SELECT count(*) FROM ") + m_table);
        ok = count.isValid();
        if (ok) {
            // Rows and database are set only once both queries have worked; after a failure m_db
            // stays null and readPage refuses.
            m_rows = count.toInt();
            m_db = &db;
        }
    }
    if (!ok) {
        m_error = db.error();
        m_headers.clear();
    }
    endResetModel();
    return ok;
}

void ListGridModel::clear()
{
    beginResetModel();
    m_db = nullptr;
    m_pages.clear();
    m_headers.clear();
    m_rows = 0;
    m_error.clear();
    endResetModel();
}

int ListGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int ListGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= m_rows)
        return {};
    // Row 600 is row 88 of page 2, which starts at 512. A page can hold fewer rows than counted if
    // the table has shrunk since setTable, hence the size check below.
    const Page *p = page(index.row() / PageRows);
    const int inPage = index.row() % PageRows;
    if (!p || inPage >= p->rows.size() || index.column() >= p->rows[inPage].size())
        return {};
    return p->rows[inPage][index.column()];
}

// The result points into m_pages and may dangle once another page is inserted or dropped, so use
// it before the next call.
const ListGridModel::Page *ListGridModel::page(int number) const
{
    auto found = m_pages.constFind(number);
    if (found != m_pages.constEnd())
        return &*found;
    Page read;
    if (!readPage(number, read))
        return nullptr;
    ++m_pagesRead;
    if (m_pages.size() >= KeptPages) {
        // Keep the neighbours, whose keys find the pages next to them.
        for (auto it = m_pages.begin(); it != m_pages.end();)
            it = std::abs(it.key() - number) > 1 ? m_pages.erase(it) : std::next(it);
    }
    return &*m_pages.insert(number, std::move(read));
}

bool ListGridModel::readPage(int number, Page &out) const
{
    if (!m_db)
        return false;
    const int first = number * PageRows;
    const int count = std::min(PageRows, m_rows - first);
    if (count <= 0)
        return false;
    const QString select = QStringLiteral("SELECT rowid, ") + m_columns + QStringLiteral(" FROM ") + m_table;
    QString sql;
    QVariantList values;
    bool backwards = false;
    // A neighbour's key lets SQLite seek straight to the rowid, whereas OFFSET has to step over
    // each skipped row.
    if (auto before = m_pages.constFind(number - 1); before != m_pages.constEnd() && !before->keys.isEmpty()) {
        sql = select + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?");
        values = {before->keys.last(), count};
    } else if (auto after = m_pages.constFind(number + 1); after != m_pages.constEnd() && !after->keys.isEmpty()) {
        sql = select + QStringLiteral(" WHERE rowid < ? ORDER BY rowid DESC LIMIT ?");
        values = {after->keys.first(), count};
        backwards = true;
    } else if (first >= m_rows / 2) {
        // With 1000 rows, page 2 starts at 512, past the middle: 256 rows are read from the end
        // after skipping 1000 - 512 - 256 = 232.
        sql = select + QStringLiteral(" ORDER BY rowid DESC LIMIT ? OFFSET ?");
        values = {count, m_rows - first - count};
        backwards = true;
    } else {
        sql = select + QStringLiteral(" ORDER BY rowid LIMIT ? OFFSET ?");
        values = {count, first};
    }
    auto q = m_db->query(sql, values);
    if (!q)
        return false;
    const int columns = int(m_headers.size());
    while (q->next()) {
        out.keys.append(q->value(0).toLongLong());
        QVariantList row;
        row.reserve(columns);
        // Value 0 is the rowid put in front by the select, so the grid's columns start at 1.
        for (int c = 0; c < columns; ++c)
            row.append(q->value(c + 1));
        out.rows.append(std::move(row));
    }
    // Descending queries deliver the page bottom up. Keys must ascend again, since reads of the
    // neighbouring pages take first() as the lowest rowid and last() as the highest.
    if (backwards) {
        std::reverse(out.keys.begin(), out.keys.end());
        std::reverse(out.rows.begin(), out.rows.end());
    }
    return true;
}

} // namespace brivola
