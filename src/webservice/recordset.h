#pragma once
// A client-side recordset: the columns and rows of a rowset, read by field name (without regard
// to case) or by position, with a cursor that walks from the first row to the end.

#include <QList>
#include <QString>
#include <QVariant>

class QSqlQuery;

namespace brivola {

// Kinds of column values a rowset carries.
enum class FieldType { String, Integer, Double, Boolean, DateTime };

struct RecordsetColumn {
    QString name;
    FieldType type = FieldType::String;
    int maxLength = 0;     // 0: not given
    bool nullable = true;
};

class Recordset {
public:
    Recordset() = default;
    Recordset(QList<RecordsetColumn> columns, QList<QVariantList> rows);
    // Every row of an executed query, with column kinds from the query's fields (for writing a
    // local table as a rowset). Null values stay Null.
    static Recordset fromQuery(QSqlQuery &query);

    bool isOpen() const { return m_open; }
    void close();

    const QList<RecordsetColumn> &columns() const { return m_columns; }
    const QList<QVariantList> &rows() const { return m_rows; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return m_open ? static_cast<int>(m_rows.size()) : 0; }
    // Position of a column by name, compared without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const;

    // Cursor: a closed recordset is at its end at once.
    bool eof() const { return !m_open || m_position >= m_rows.size(); }
    void moveFirst() { m_position = 0; }
    void moveNext() { if (!eof()) ++m_position; }
    // Values of the current row; an invalid QVariant (Null) when the row or column is missing.
    QVariant field(int index) const;
    QVariant field(const QString &name) const;
    // Text of a field, empty for Null.
    QString text(int index) const { return field(index).toString(); }
    QString text(const QString &name) const { return field(name).toString(); }

private:
    QList<RecordsetColumn> m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_position = 0;
    bool m_open = false;
};

} // namespace brivola
