#pragma once
// The list editor "Edit database": two lists in editable grids, the upper one edited and
// receiving copies, the lower one a source to copy from.

#include "platform/database.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QPushButton;
class QSqlTableModel;
class QTableView;

namespace brivola {

class ListEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit ListEditorWindow(QWidget *parent = nullptr);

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
    void showList(QSqlTableModel *model, QTableView *grid, const QString &list);
    // Before the upper list is shown afresh or the window closes: cells edited and not saved
    // yet are saved or left out, as the learner answers. False when they stay (Cancel, or a
    // save that failed): the caller then does nothing.
    bool settleEdits();
    // Writes the edited cells of the upper grid; true when they were written (or there were none).
    bool writeEdits();
    // The ID of the upper grid's current row as stored (an edited ID cell does not count).
    std::optional<qint64> currentRowId() const;
    // Another window changed the current list's words: the grids that show it read it again.
    void followCurrentList();
    // Words were written to the list: the main window and the other windows that follow the
    // current list show them.
    void tellCurrentListChanged();

    QComboBox *m_upperList = nullptr;  // the list edited and receiving copies
    QComboBox *m_lowerList = nullptr;  // the list copied from
    QTableView *m_upperGrid = nullptr;
    QTableView *m_lowerGrid = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_copyListButton = nullptr;
    QPushButton *m_editRowButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_copyRowsButton = nullptr;

    Database m_db;
    QSqlTableModel *m_upperModel = nullptr;
    QSqlTableModel *m_lowerModel = nullptr;
    bool m_telling = false; // this window is telling the others that the current list changed
};

} // namespace brivola
