#include "webservice/recordset.h"

namespace brivola {

Recordset::Recordset(QList<RecordsetColumn> columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_open(true)
{
}

void Recordset::close()
{
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_position = 0;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::field(int index) const
{
    if (eof() || index < 0)
        return {};
    const QVariantList &row = m_rows.at(m_position);
    return index < row.size() ? row.at(index) : QVariant();
}

QVariant Recordset::field(const QString &name) const
{
    return field(fieldIndex(name));
}

} // namespace brivola
