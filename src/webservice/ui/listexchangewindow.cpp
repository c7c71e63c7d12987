/*
 * Connects the lists on the web service with those in the word database. The slots hand the combo
 * box texts to ListExchange, which does the reading, copying and uploading, and then show its
 * rowset in the upper grid or a local table in the lower one. While it works, ListExchange can ask
 * for another name through two callbacks set in the constructor, which open a dialog over this
 * window. m_words is shared by ListExchange and the lower grid's query, so closing releases the
 * data first and the connection after it.
 */
#include "webservice/ui/listexchangewindow.h"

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
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace brivola {

namespace {
const char *const kOtherName = "You have a list or category called %1 already. Name the copy:";
// %1 the server's reason for not taking the name
const char *const kOtherSharedName = "%1\n\nName your list for the server:";

QComboBox *comboBox(QWidget *parent, const QColor &back, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    // Text confirmed with Enter is not added as an entry, so the entries stay those the code
    // filled in.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(place);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Base, back);
    c->setPalette(pal);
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

ListExchangeWindow::ListExchangeWindow(QWidget *parent, HttpTransport &transport) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("exchange"));
    setWindowTitle(QLatin1String(ExchangeTexts::Caption));
    setAttribute(Qt::WA_DeleteOnClose);

    QString error;
    // A failed open doesn't stop the window: ListExchange is still created, and showLocalTable()
    // tests isOpen() before it queries.
    if (!WordDatabase::open(m_words, &error))
        Messages::show(error);
    m_exchange = std::make_unique<ListExchange>(m_words, transport);
    // A name that is taken is asked for again, the taken one offered for editing.
    // The service's reason can be long (it names the letters of a look-alike): it wraps within
    // the prompt instead of widening it past the screen.
    const auto askName = [this](const QString &prompt, const QString &taken) {
        // The question comes up while a copy or an upload has the wait cursor set. That cursor is
        // taken off for the dialog and set again below, so the caller's own
        // restoreOverrideCursor() still finds one to remove.
        QApplication::restoreOverrideCursor();
        QInputDialog dialog(this);
        dialog.setWindowTitle(windowTitle());
        dialog.setLabelText(prompt);
        dialog.setTextValue(taken);
        // setLabelText() has created the label by now; wrapping is set on the child because
        // QInputDialog has no call of its own for it.
        if (auto *label = dialog.findChild<QLabel *>())
            label->setWordWrap(true);
        dialog.setMinimumWidth(520);
        const bool given = dialog.exec() == QDialog::Accepted;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Cancel gives an empty string, and so does a name made only of blanks; a name typed with
        // blanks around it, such as " Fruit ", comes back as Fruit.
        return given ? dialog.textValue().trimmed() : QString();
    };
    // askName is a local of this constructor, so both callbacks hold a copy of it. It captures the
    // window, which owns m_exchange and with it the callbacks.
    m_exchange->otherName = [askName](const QString &taken) {
        return askName(QString::fromLatin1(kOtherName).arg(taken), taken);
    };
    m_exchange->otherSharedName = [askName](const QString &refused, const QString &reason) {
        // The reason goes into the prompt and the refused name into the field, ready to be edited.
        return askName(QString::fromLatin1(kOtherSharedName).arg(reason), refused);
    };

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

    m_serverLists = comboBox(central, QColor(255, 255, 192), twipRect(120, 0, 4335, 315));
    m_serverLists->setObjectName(QStringLiteral("Combo1"));
    m_serverLists->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    m_categories = comboBox(central, QColor(192, 255, 192), twipRect(4560, 0, 3975, 315));
    m_categories->setObjectName(QStringLiteral("Combo3"));
    m_serverGrid = grid(central, twipRect(120, 360, 8475, 4335));
    m_serverGrid->setObjectName(QStringLiteral("DataGrid1"));
    m_serverModel = new RecordsetModel(this);
    m_serverModel->setCharacterColumn(QStringLiteral("Chinese"));
    m_serverGrid->setModel(m_serverModel);
    m_connectButton = ui::captionButton(central, QStringLiteral("Connect to Server"), twipRect(8760, 360, 1815, 855));
    m_connectButton->setObjectName(QStringLiteral("Command1"));
    m_copyButton = ui::captionButton(central, QStringLiteral("Copy server list to own database"), twipRect(8760, 1800, 1815, 975));
    m_copyButton->setObjectName(QStringLiteral("Command3"));
    m_localLists = comboBox(central, QColor(192, 255, 192), twipRect(120, 4800, 8415, 315));
    m_localLists->setObjectName(QStringLiteral("Combo2"));
    m_refreshButton = ui::captionButton(central, QStringLiteral("Refresh"), twipRect(8760, 5160, 1815, 735));
    m_refreshButton->setObjectName(QStringLiteral("Command2"));
    m_localGrid = grid(central, twipRect(120, 5160, 8475, 3135));
    m_localGrid->setObjectName(QStringLiteral("DataGrid2"));
    m_localModel = new QSqlQueryModel(this);
    m_localGrid->setModel(m_localModel);
    m_uploadButton = ui::captionButton(central, QStringLiteral("Upload own list to server"), twipRect(8760, 6480, 1815, 855));
    m_uploadButton->setObjectName(QStringLiteral("Command5"));

    // connectToServer() releases Refresh, choosing a server list releases the copy, and choosing a
    // local list releases the upload.
    m_refreshButton->setEnabled(false);
    m_copyButton->setEnabled(false);
    m_uploadButton->setEnabled(false);

    connect(m_connectButton, &QPushButton::clicked, this, &ListExchangeWindow::connectToServer);
    connect(m_refreshButton, &QPushButton::clicked, this, &ListExchangeWindow::refreshLists);
    connect(m_copyButton, &QPushButton::clicked, this, &ListExchangeWindow::copyServerList);
    connect(m_uploadButton, &QPushButton::clicked, this, &ListExchangeWindow::uploadList);
    // activated reports the user's choice only; the setEditText() calls and refills in this window
    // don't start a read.
    connect(m_serverLists, &QComboBox::activated, this, &ListExchangeWindow::serverListChosen);
    connect(m_localLists, &QComboBox::activated, this, &ListExchangeWindow::localListChosen);

    // Load: the current list is shown below, the local tables and categories are listed.
    showLocalTable(shared().CurrentList);
    listLocalTables();
    m_localLists->setEditText(shared().CurrentList);
    FillCategories();

    adjustSize();
    setFixedSize(size());
    CentreWindow(this);
}

ListExchangeWindow::~ListExchangeWindow() = default;

// Brings the entries up to date without losing what the box says: clear() empties the text and the
// first entry added to an empty box becomes current, so the old text is written back last.
void ListExchangeWindow::listLocalTables()
{
    const QString text = m_localLists->currentText();
    m_localLists->clear();
    m_localLists->addItems(m_exchange->localTables());
    m_localLists->setEditText(text);
}

// The entries are read before the box is cleared, so the old ones stay in place during the
// request. Afterwards the first entry shows until the caller sets a text.
void ListExchangeWindow::fillServerLists()
{
    const QStringList entries = m_exchange->readServerLists();
    m_serverLists->clear();
    m_serverLists->addItems(entries);
}

void ListExchangeWindow::FillCategories()
{
    m_categories->clear();
    m_categories->addItems(m_exchange->categoriesForBox());
    m_categories->setEditText(QLatin1String(ExchangeTexts::CategoriesPrompt));
}

// Points the lower grid and m_localTable at the same table. With no open database, no name or no
// such table, both are emptied, so shownLocalTable() then returns an empty string.
void ListExchangeWindow::showLocalTable(const QString &name)
{
    // Only an existing table of the word database is shown; its name is quoted.
    if (!m_words.isOpen() || name.isEmpty() || !m_words.tableExists(name)) {
        m_localModel->clear();
        m_localTable.clear();
        return;
    }
    // setQuery() may stop after a first batch of rows, which is why the loop below follows.
    m_localModel->setQuery(QStringLiteral("select * from ") + quoteIdentifier(name), m_words.handle());
    // Every row is read at once. A statement left part-way through a long list would hold the
    // window's connection on the database as it was when the list was shown: the lists another
    // brivola adds meanwhile would stay out of "Refresh", and the copy's write would be refused
    // at once ("database is locked") instead of waiting for the other program's write.
    while (m_localModel->canFetchMore())
        m_localModel->fetchMore();
    m_localTable = name;
}

void ListExchangeWindow::connectToServer()
{
    const QString remembered = m_localLists->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillServerLists();
    QApplication::restoreOverrideCursor();
    m_refreshButton->setEnabled(true);
    m_serverLists->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    m_localLists->setEditText(remembered);
}

void ListExchangeWindow::refreshLists()
{
    m_localLists->clear();
    listLocalTables();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillServerLists();
    QApplication::restoreOverrideCursor();
    m_serverLists->setEditText(QLatin1String(ExchangeTexts::ServerListsPrompt));
    m_localLists->setEditText(QLatin1String(ExchangeTexts::MyListsAfterRefresh));
    FillCategories();
}

void ListExchangeWindow::serverListChosen()
{
    m_copyButton->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_exchange->readServerList(m_serverLists->currentText());
    QApplication::restoreOverrideCursor();
    m_serverModel->setRecordset(m_exchange->serverRowset());
}

void ListExchangeWindow::localListChosen()
{
    m_uploadButton->setEnabled(true);
    showLocalTable(m_localLists->currentText());
}

void ListExchangeWindow::copyServerList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The call can ask for another name through otherName, so the name it returns, not the one
    // chosen above, is shown and listed.
    const QString name = m_exchange->copyServerList(m_serverLists->currentText(), m_categories->currentText());
    QApplication::restoreOverrideCursor();
    if (name.isEmpty())
        return;
    showLocalTable(name);
    listLocalTables();
    m_localLists->setEditText(name);
}

void ListExchangeWindow::uploadList()
{
    // Read before anything else, because refreshLists() replaces the text of both list boxes with
    // prompts; the last two lines put the name back.
    const QString name = m_localLists->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString id = m_exchange->uploadList(name);
    QApplication::restoreOverrideCursor();
    if (id.isEmpty())
        return;
    refreshLists();
    // refreshLists() leaves the upper grid alone, so the uploaded list is read back by its id and
    // shown here. Copying is released as well, as serverListChosen() would have done.
    m_copyButton->setEnabled(true);
    m_exchange->readServerList(id);
    m_serverModel->setRecordset(m_exchange->serverRowset());
    m_serverLists->setEditText(name);
    m_localLists->setEditText(name);
}

void ListExchangeWindow::closeEvent(QCloseEvent *event)
{
    // The order matters: the rowset and the grid's query are released while m_words is still open,
    // and only then is the connection closed.
    m_exchange->serverRowset().close();
    m_localModel->clear();
    m_words.close();
    event->accept();
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
