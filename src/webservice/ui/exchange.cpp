/*
 * Lets the user browse lists on the web service, copy one into the word database and upload a
 * local one. The slots pass what the combo boxes say to ListExchange and put its results into two
 * grids: the upper one shows the rowset of the server list read last, the lower one a query on a
 * local table. The combo boxes are editable and double as prompts, so a refill is followed by
 * setting their text again. Refresh, copy and upload start disabled and are released once the step
 * before them has been taken.
 */
#include "webservice/ui/exchange.h"

#include "platform/messages.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "common/ui/twips.h"
#include "webservice/ui/widgetplaces.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace brivola {


namespace {
QComboBox *comboBox(QWidget *parent, const QColor &back, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(place);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Base, back);
    c->setPalette(pal);
    // An editable combo box draws its text in a line edit of its own, which gets the colour as
    // well.
    c->lineEdit()->setPalette(pal);
    return c;
}

QTableView *grid(QWidget *parent, const QRect &place)
{
    auto *g = new QTableView(parent);
    g->setGeometry(place);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}
} // namespace

exchange::exchange(QWidget *parent, HttpTransport &transport) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("exchange"));
    setWindowTitle(QLatin1String(ExchangeTexts::Caption));
    setAttribute(Qt::WA_DeleteOnClose);

    QString error;
    // A failed open is reported, but the window still comes up: showLocalTable() checks isOpen()
    // and then leaves the lower grid empty.
    if (!WordDatabase::open(m_words, &error))
        Messages::show(error);
    m_exchange = std::make_unique<ListExchange>(m_words, transport);

    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    auto *exitAction = file->addAction(QStringLiteral("Return"));
    exitAction->setObjectName(QStringLiteral("Exit"));
    connect(exitAction, &QAction::triggered, this, [this] { close(); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    auto *helpAction = help->addAction(QStringLiteral("Help"));
    helpAction->setObjectName(QStringLiteral("Helpmnu"));
    connect(helpAction, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("exchange.rtf")); });

    auto *central = new QWidget(this);
    central->setFixedSize(709, 556);
    setCentralWidget(central);
    TileBackground(central);

    Combo1 = comboBox(central, QColor(255, 255, 192), twipRect(120, 0, 4335, 315));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    Combo3 = comboBox(central, QColor(192, 255, 192), twipRect(4560, 0, 3975, 315));
    Combo3->setObjectName(QStringLiteral("Combo3"));
    DataGrid1 = grid(central, twipRect(120, 360, 8475, 4335));
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_serverModel = new RecordsetModel(this);
    DataGrid1->setModel(m_serverModel);
    Command1 = ui::captionButton(central, QStringLiteral("Connect to Server"), twipRect(8760, 360, 1815, 855));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = ui::captionButton(central, QStringLiteral("Copy server list to own database"), twipRect(8760, 1800, 1815, 975));
    Command3->setObjectName(QStringLiteral("Command3"));
    Combo2 = comboBox(central, QColor(192, 255, 192), twipRect(120, 4800, 8415, 315));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Command2 = ui::captionButton(central, QStringLiteral("Refresh"), twipRect(8760, 5160, 1815, 735));
    Command2->setObjectName(QStringLiteral("Command2"));
    DataGrid2 = grid(central, twipRect(120, 5160, 8475, 3135));
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    m_localModel = new QSqlQueryModel(this);
    DataGrid2->setModel(m_localModel);
    Command5 = ui::captionButton(central, QStringLiteral("Upload own list to server"), twipRect(8760, 6480, 1815, 855));
    Command5->setObjectName(QStringLiteral("Command5"));

    // Refresh waits for Command1_Click(), copying for a chosen server list and uploading for a
    // chosen local one.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command5->setEnabled(false);

    connect(Command1, &QPushButton::clicked, this, &exchange::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &exchange::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &exchange::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &exchange::Command5_Click);
    // activated comes from the user's own choice, not from setEditText() or a refill in code, so
    // those start no reading.
    connect(Combo1, &QComboBox::activated, this, &exchange::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &exchange::Combo2_Click);

    // Load: the current list is shown below, the local tables and categories are listed.
    showLocalTable(shared().CurrentList);
    listLocalTables();
    // listLocalTables() puts back the text it found, here none, so the current list's name is set
    // after it.
    Combo2->setEditText(shared().CurrentList);
    FillCategories();

    adjustSize();
    setFixedSize(size());
    ui::centreOnScreen(this);
}

exchange::~exchange() = default;

// Refills the box with the present tables. clear() also wipes the edit text, and filling an empty
// box shows its first entry, so the text is saved before and put back after.
void exchange::listLocalTables()
{
    const QString text = Combo2->currentText();
    Combo2->clear();
    Combo2->addItems(m_exchange->localTables());
    Combo2->setEditText(text);
}

// Leaves the box showing its first entry, if there is one; callers set the text they want
// afterwards.
void exchange::fillServerLists()
{
    const QStringList entries = m_exchange->readServerLists();
    Combo1->clear();
    Combo1->addItems(entries);
}

void exchange::FillCategories()
{
    Combo3->clear();
    Combo3->addItems(m_exchange->categoriesForBox());
    Combo3->setEditText(QLatin1String(ExchangeTexts::CategoriesPrompt));
}

// Keeps the lower grid and m_localTable in step: a missing table, an empty name or a closed
// database clears both, otherwise both change to the given name.
void exchange::showLocalTable(const QString &name)
{
    // Only an existing table of the word database is shown; its name is quoted.
    if (!m_words.isOpen() || name.isEmpty() || !m_words.tableExists(name)) {
        m_localModel->clear();
        m_localTable.clear();
        return;
    }
    // A table name can't be a bound parameter, so it goes into the statement as a quoted
    // identifier; a name with a space, such as My list, would break the statement unquoted.
    m_localModel->setQuery(QStringLiteral("select * from ") + quoteIdentifier(name), m_words.handle());
    m_localTable = name;
}

void exchange::Command1_Click()
{
    const QString remembered = Combo2->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillServerLists();
    QApplication::restoreOverrideCursor();
    Command2->setEnabled(true);
    Combo1->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    Combo2->setEditText(remembered);
}

void exchange::Command2_Click()
{
    Combo2->clear();
    listLocalTables();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillServerLists();
    QApplication::restoreOverrideCursor();
    Combo1->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    Combo2->setEditText(QLatin1String(ExchangeTexts::MyListsAfterRefresh));
    FillCategories();
}

void exchange::Combo1_Click()
{
    Command3->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_exchange->readServerList(Combo1->currentText());
    QApplication::restoreOverrideCursor();
    m_serverModel->setRecordset(m_exchange->serverRowset());
}

void exchange::Combo2_Click()
{
    Command5->setEnabled(true);
    showLocalTable(Combo2->currentText());
}

void exchange::Command3_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = m_exchange->copyServerList(Combo1->currentText(), Combo3->currentText());
    QApplication::restoreOverrideCursor();
    // An empty name means there is no copy to show; the grid and the boxes stay as they were.
    if (name.isEmpty())
        return;
    showLocalTable(name);
    listLocalTables();
    Combo2->setEditText(name);
}

void exchange::Command5_Click()
{
    // Taken before Command2_Click(), which overwrites the text of both list boxes; the name is put
    // back at the end.
    const QString name = Combo2->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString id = m_exchange->uploadList(name);
    QApplication::restoreOverrideCursor();
    if (id.isEmpty())
        return;
    Command2_Click();
    // From here the new list is loaded much as Combo1_Click() does it, since setEditText() doesn't
    // trigger that slot. It is read by the returned id, while the box shows the name.
    Command3->setEnabled(true);
    m_exchange->readServerList(id);
    m_serverModel->setRecordset(m_exchange->serverRowset());
    Combo1->setEditText(name);
    Combo2->setEditText(name);
}

void exchange::closeEvent(QCloseEvent *event)
{
    // The rowset and the model let go of their data before the connection is closed, as the
    // model's query runs on m_words.
    m_exchange->serverRowset().close();
    m_localModel->clear();
    m_words.close();
    event->accept();
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
