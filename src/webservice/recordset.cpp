/*
 * Holds a rowset in memory and walks it with a cursor that starts at the first row. Reading by
 * name looks up the column's position and then takes the same path as reading by position, so a
 * closed recordset, a cursor past the end and an unknown column all give Null. Building one from a
 * query first guesses the column kinds from the field types and corrects them while the values
 * arrive.
 */
#include "webservice/recordset.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

Recordset::Recordset(QList<RecordsetColumn> columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_open(true)
{
}

// The query must still stand before its first row, as rows already stepped over are not collected.
Recordset Recordset::fromQuery(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QList<RecordsetColumn> columns;
    for (int i = 0; i < record.count(); ++i) {
        RecordsetColumn c;
        c.name = record.fieldName(i);
        switch (record.field(i).metaType().id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort:
            c.type = FieldType::Integer;
            break;
        case QMetaType::Double: case QMetaType::Float:
            c.type = FieldType::Double;
            break;
        case QMetaType::Bool:
            c.type = FieldType::Boolean;
            break;
        case QMetaType::QDate: case QMetaType::QDateTime:
            c.type = FieldType::DateTime;
            break;
        default:
            c.type = FieldType::String;
        }
        columns.append(c);
    }
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = query.value(i);
            // The cell keeps the invalid QVariant the row was created with, which stands for Null.
            if (v.isNull())
                continue;
            // SQLite keeps what it is given: a value that does not fit its column's kind travels as text.
            if (columns[i].type == FieldType::Integer && v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) {
                // In an Integer column the text "12" passes, while "abc" or 2.5 turns the whole
                // column into String.
                bool ok = false;
                v.toString().toLongLong(&ok);
                if (!ok)
                    columns[i].type = FieldType::String;
            }
            row[i] = v;
        }
        rows.append(row);
    }
    // This waits until all rows are in, because the last row can still change a column's kind. An
    // earlier 7 then becomes "7", so the column holds text throughout.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].type != FieldType::String)
            continue;
        for (QVariantList &row : rows)
            if (row[i].isValid())
                row[i] = row[i].toString();
    }
    return Recordset(columns, rows);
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
    // With duplicate names the first column wins.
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
