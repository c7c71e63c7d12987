#pragma once
// The "Exchange lists" window: browse the lists shared on the web service, copy one into a new
// local study list, upload a local list for other learners.

#include "platform/database.h"
#include "platform/http.h"
#include "webservice/listexchange.h"
#include "webservice/recordsetmodel.h"

#include <QMainWindow>
#include <memory>

class QComboBox;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace brivola {

class exchange : public QMainWindow {
    Q_OBJECT
public:
    explicit exchange(QWidget *parent = nullptr, HttpTransport &transport = HttpTransport::instance());
    ~exchange() override;

    // Controls, named as the window's layout names them (tests drive them).
    QComboBox *Combo1 = nullptr; // server lists
    QComboBox *Combo2 = nullptr; // local tables
    QComboBox *Combo3 = nullptr; // categories
    QTableView *DataGrid1 = nullptr;
    QTableView *DataGrid2 = nullptr;
    QPushButton *Command1 = nullptr; // Connect to Server
    QPushButton *Command2 = nullptr; // Refresh
    QPushButton *Command3 = nullptr; // Copy server list to own database
    QPushButton *Command5 = nullptr; // Upload own list to server

    ListExchange &rules() { return *m_exchange; }
    // The local table DataGrid2 shows (empty when none).
    QString shownLocalTable() const { return m_localTable; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Combo1_Click();
    void Combo2_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void listLocalTables();
    void fillServerLists();
    void FillCategories();
    void showLocalTable(const QString &name);

    Database m_words;
    std::unique_ptr<ListExchange> m_exchange;
    RecordsetModel *m_serverModel = nullptr;
    QSqlQueryModel *m_localModel = nullptr;
    QString m_localTable;
};

} // namespace brivola
