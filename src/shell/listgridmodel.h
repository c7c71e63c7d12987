#pragma once
// The main window's grid over one list table: it knows the number of rows from the start and
// reads them in pages of PageRows as the grid shows them, in row-id order. A page next to one
// already read is found by its neighbour's key; a page far from any is counted from the nearer
// end of the table. Read-only.

#include "platform/database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace brivola {

class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 256;
    // Pages kept in memory; beyond this the ones read earlier are let go.
    static constexpr int KeptPages = 64;

    explicit ListGridModel(QObject *parent = nullptr);

    // Shows `columns` ("a,b,c" or "*") of `table`. False with lastError() set when the table
    // cannot be read; the grid is then empty.
    bool setTable(Database &db, const QString &table, const QString &columns);
    void clear();
    QString lastError() const { return m_error; }
    // Pages read since setTable (for tests: the grid does not read what it does not show).
    int pagesRead() const { return m_pagesRead; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Page {
        QList<qint64> keys;
        QList<QVariantList> rows;
    };
    const Page *page(int number) const;
    bool readPage(int number, Page &out) const;

    Database *m_db = nullptr;
    QString m_table; // quoted
    QString m_columns;
    QStringList m_headers;
    int m_rows = 0;
    QString m_error;
    mutable QHash<int, Page> m_pages;
    mutable int m_pagesRead = 0;
};

} // namespace brivola
