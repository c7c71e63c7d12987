/*
 * Shows two word lists in grids over one database connection, with copies going from the lower
 * list to the upper one. Typed cells of the upper grid are submitted by its table model, while
 * copying and deleting go through ListEditor by row id. Each show that does not come from the
 * window system runs load(), which makes the models once and sets both grids to the shared current
 * list. Choosing in the upper box changes that shared list; the lower box changes only its own
 * grid.
 */
#include "input/ui/listeditwindow.h"

#include "input/listeditor.h"
#include "input/ui/frmchinese.h"
#include "platform/messages.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace brivola {

namespace {
// Divides the window size into pixels: 9465 / 15 = 631 and 8415 / 15 = 561.
constexpr int Twip = 15;
// Field names are matched to these without regard to case; other columns are hidden but keep their
// place in the model.
const char *const kShownColumns[] = {"id", "chinesechars", "pinyin", "translations", "weight",
                                     "category", "testdate", "correct", "wrong"};
} // namespace

edit::edit(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("edit"));
    setWindowTitle(ListEditorTexts::Caption);
    resize(9465 / Twip, 8415 / Twip);

    auto *menu = new QMenuBar(this);
    QAction *exit = menu->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Return"));
    QAction *help = menu->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));

    Combo1 = new QComboBox(this);
    Combo1->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    DataGrid1 = new QTableView(this);
    Combo2 = new QComboBox(this);
    Combo2->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    DataGrid2 = new QTableView(this);
    DataGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, since deleteRow() and editRow() work on the current row; the lower grid
    // allows several for copyRows().
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    Command2 = new QPushButton(QStringLiteral("Refresh"), this);
    Command3 = new QPushButton(QStringLiteral("Copy whole list"), this);
    Command6 = new QPushButton(QStringLiteral("Edit Row"), this);
    Command5 = new QPushButton(QStringLiteral("Save updates"), this);
    Command4 = new QPushButton(QStringLiteral("Delete row"), this);
    Command7 = new QPushButton(QStringLiteral("Copy rows"), this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command2, Command3, Command6, Command5, Command4, Command7})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(Combo1);
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(Combo2);
    layout->addWidget(DataGrid2, 1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &edit::refresh);
    connect(Command3, &QPushButton::clicked, this, &edit::copyWholeList);
    connect(Command6, &QPushButton::clicked, this, &edit::editRow);
    connect(Command5, &QPushButton::clicked, this, &edit::saveUpdates);
    connect(Command4, &QPushButton::clicked, this, &edit::deleteRow);
    connect(Command7, &QPushButton::clicked, this, &edit::copyRows);
    // textActivated is sent only when the user picks an entry, so filling the boxes in load() does
    // not change the shared list.
    connect(Combo1, &QComboBox::textActivated, this, &edit::chooseUpper);
    connect(Combo2, &QComboBox::textActivated, this, &edit::chooseLower);
    connect(exit, &QAction::triggered, this, [this] { ReturnToMain(this); });
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("edit.rtf")); });
}

void edit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A restore from minimised arrives as a spontaneous show and must not set the grids back to
    // the current list.
    if (!event->spontaneous())
        load();
}

void edit::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void edit::load()
{
    TileBackground(this);
    // On failure no models are made, which is why the other methods test the pointers; the next
    // show tries to open again.
    if (!m_db.isOpen() && !WordDatabase::open(m_db))
        return;
    if (!m_upper) {
        // Made once and kept by the grids; point() later gives the same models another table.
        // Manual submit holds typed cells until saveUpdates().
        m_upper = new QSqlTableModel(this, m_db.handle());
        m_upper->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m_lower = new QSqlTableModel(this, m_db.handle());
        m_lower->setEditStrategy(QSqlTableModel::OnManualSubmit);
        DataGrid1->setModel(m_upper);
        DataGrid2->setModel(m_lower);
    }
    const QStringList names = ListEditor(m_db).listNames();
    // Both boxes are filled again on each load, so they offer the lists that exist now.
    for (QComboBox *combo : {Combo1, Combo2}) {
        combo->clear();
        combo->addItems(names);
        combo->setCurrentText(shared().CurrentList);
    }
    point(m_upper, DataGrid1, shared().CurrentList);
    point(m_lower, DataGrid2, shared().CurrentList);
}

void edit::point(QSqlTableModel *model, QTableView *grid, const QString &list)
{
    if (!model)
        return;
    if (!ListEditor(m_db).usable(list)) {
        // An unusable name leaves an empty grid instead of the rows of the list shown before.
        model->clear();
        return;
    }
    // Neither the table nor the sort order fetches rows; select() applies both, so it comes last.
    model->setTable(list);
    model->setSort(0, Qt::AscendingOrder);
    model->select();
    const QSqlRecord record = model->record();
    for (int c = 0; c < record.count(); ++c) {
        // The result is applied whether true or false, because the same grid may have hidden this
        // column for the list before.
        bool shown = false;
        for (const char *name : kShownColumns)
            shown = shown || record.fieldName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        grid->setColumnHidden(c, !shown);
    }
    // The characters first after the id, as the grids show them.
    const int chars = record.indexOf(QStringLiteral("ChineseChars")) >= 0 ? record.indexOf(QStringLiteral("ChineseChars"))
                                                                          : record.indexOf(QStringLiteral("chinesechars"));
    // moveSection() works with visual positions, hence the translation from the model column.
    // Characters in model column 3 move to visual position 1 but are still read as column 3.
    if (chars >= 0)
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(chars), 1);
}

void edit::chooseUpper(const QString &list)
{
    // Set here because the word entry window loads the row given by editRow() from the shared
    // current list, which has to be the one in this grid.
    shared().CurrentList = list;
    Combo1->setCurrentText(list);
    point(m_upper, DataGrid1, list);
}

// The source of copies can change freely without touching the shared current list.
void edit::chooseLower(const QString &list)
{
    Combo2->setCurrentText(list);
    point(m_lower, DataGrid2, list);
}

void edit::refresh()
{
    if (m_upper)
        m_upper->select();
    if (m_lower)
        m_lower->select();
}

void edit::copyWholeList()
{
    // A negative result ends here without a message; 0 or more counts as finished.
    if (ListEditor(m_db).copyWholeList(Combo2->currentText(), Combo1->currentText()) < 0)
        return;
    Messages::show(ListEditorTexts::CopyFinished, ListEditorTexts::FinishedTitle);
    refresh();
}

void edit::copyRows()
{
    // This also guards the selection model below, which the grid does not have until load() gives
    // it a model.
    if (!m_lower)
        return;
    QList<qint64> ids;
    // Gives one index for each selected row, not one for each cell, so no id is collected twice.
    for (const QModelIndex &row : DataGrid2->selectionModel()->selectedRows(0))
        ids << m_lower->data(m_lower->index(row.row(), 0)).toLongLong();
    ListEditor(m_db).copyRows(Combo2->currentText(), Combo1->currentText(), ids);
    refresh();
}

void edit::deleteRow()
{
    // The current index is invalid while no row is chosen, as after a refresh has reset the grid.
    if (!m_upper || !DataGrid1->currentIndex().isValid())
        return;
    // Column 0 is the model's column, so moving sections in the header does not change which cell
    // is read.
    const qint64 id = m_upper->data(m_upper->index(DataGrid1->currentIndex().row(), 0)).toLongLong();
    ListEditor(m_db).deleteRow(Combo1->currentText(), id);
    refresh();
}

void edit::saveUpdates()
{
    // On success submitAll() reads the upper model again by itself. On failure the typed cells
    // stay in the grid and the database's own error text is shown.
    if (m_upper && !m_upper->submitAll())
        Messages::show(m_upper->lastError().text());
}

void edit::editRow()
{
    if (!m_upper || !DataGrid1->currentIndex().isValid())
        return;
    const qint64 id = m_upper->data(m_upper->index(DataGrid1->currentIndex().row(), 0)).toLongLong();
    // EditRow() loads the row before the window appears; when the registry gives no window, both
    // steps are skipped.
    if (auto *entry = WindowRegistry::get<FrmChinese>(QStringLiteral("EditDatabase"))) {
        entry->EditRow(id);
        WindowRegistry::show(QStringLiteral("EditDatabase"));
    }
}

} // namespace brivola
