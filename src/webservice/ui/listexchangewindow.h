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

class ListExchangeWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ListExchangeWindow(QWidget *parent = nullptr, HttpTransport &transport = HttpTransport::instance());
    ~ListExchangeWindow() override;

private:
    // Controls (their object names are the layout's names, by which tests find them).
    QComboBox *m_serverLists = nullptr;
    QComboBox *m_localLists = nullptr; // tables of the word database
    QComboBox *m_categories = nullptr;
    QTableView *m_serverGrid = nullptr;
    QTableView *m_localGrid = nullptr;
    QPushButton *m_connectButton = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_copyButton = nullptr; // server list into a new local list
    QPushButton *m_uploadButton = nullptr;

public:
    ListExchange &rules() { return *m_exchange; }
    // The local table m_localGrid shows (empty when none).
    QString shownLocalTable() const { return m_localTable; }

    void connectToServer();
    void refreshLists();
    void copyServerList();
    void uploadList();
    void serverListChosen();
    void localListChosen();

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
