/*
 * Feeds Qt's views from its own copy of a recordset's columns and rows, so closing or moving the
 * source later has no effect here. Edit-role reads return the stored value, while display-role
 * reads turn date-times and code lists into readable text.
 */
#include "webservice/recordsetmodel.h"

#include "common/charcodelist.h"

#include <QDateTime>

namespace brivola {

void RecordsetModel::setRecordset(const Recordset &recordset)
{
    // The swap must stay between the begin and end calls, which make attached views drop their old
    // indexes and ask for the sizes again.
    beginResetModel();
    if (recordset.isOpen()) {
        m_columns = recordset.columns();
        m_rows = recordset.rows();
    } else {
        m_columns.clear();
        m_rows.clear();
    }
    endResetModel();
}

void RecordsetModel::clear()
{
    setRecordset(Recordset());
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantList &row = m_rows.at(index.row());
    // A row may be shorter than the column list; its missing cells show as empty.
    if (index.column() >= row.size())
        return {};
    const QVariant &v = row.at(index.column());
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (role == Qt::DisplayRole && !m_characterColumn.isEmpty() && index.column() < m_columns.size()
        && m_columns.at(index.column()).name.compare(m_characterColumn, Qt::CaseInsensitive) == 0)
        return CharCodeList::parse(v.toString()).toText();
    return v;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns.at(section).name) : QVariant();
    return section + 1;
}

} // namespace brivola
