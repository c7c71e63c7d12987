#pragma once
// The list editor "Edit database": two lists in editable grids, the upper one edited and
// receiving copies, the lower one a source to copy from.

#include "platform/database.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QSqlTableModel;
class QTableView;

namespace brivola {

class edit : public QWidget {
    Q_OBJECT
public:
    explicit edit(QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QTableView *DataGrid1 = nullptr;
    QTableView *DataGrid2 = nullptr;
    QPushButton *Command2 = nullptr; // Refresh
    QPushButton *Command3 = nullptr; // Copy whole list
    QPushButton *Command6 = nullptr; // Edit Row
    QPushButton *Command5 = nullptr; // Save updates
    QPushButton *Command4 = nullptr; // Delete row
    QPushButton *Command7 = nullptr; // Copy rows

    void refresh();
    void copyWholeList();
    void copyRows();
    void deleteRow();
    void saveUpdates();
    void editRow();
    void chooseUpper(const QString &list);
    void chooseLower(const QString &list);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void point(QSqlTableModel *model, QTableView *grid, const QString &list);

    Database m_db;
    QSqlTableModel *m_upper = nullptr;
    QSqlTableModel *m_lower = nullptr;
};

} // namespace brivola
