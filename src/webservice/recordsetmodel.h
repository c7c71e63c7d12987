#pragma once
// A read-only table model over a recordset: the columns in schema order, one row per record.

#include "webservice/recordset.h"

#include <QAbstractTableModel>

namespace brivola {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows a copy of the recordset's rows (a closed recordset shows nothing).
    void setRecordset(const Recordset &recordset);
    void clear();
    // The column (by name, letter case ignored) whose code lists ("20320:22909:") are shown as
    // the characters they stand for.
    void setCharacterColumn(const QString &name) { m_characterColumn = name; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RecordsetColumn> m_columns;
    QList<QVariantList> m_rows;
    QString m_characterColumn;
};

} // namespace brivola
