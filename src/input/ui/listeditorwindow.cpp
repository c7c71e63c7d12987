/*
 * Shows two word lists in grids over one database connection and writes edits, deletions and
 * copies into the upper one, which is also the shared current list. Typed cells wait in the upper
 * model until writeEdits() passes them to ListEditor. Actions that would read the upper list again
 * or close the window call settleEdits() first and stop when it returns false. After a write both
 * grids are read again and the other followers of the current list are told. The models are made
 * by the first load() that gets the database open; until then their pointers are null.
 */
#include "input/ui/listeditorwindow.h"

#include "input/listeditor.h"
#include "input/ui/wordentrywindow.h"
#include "platform/messages.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"

#include <QComboBox>
#include <QPalette>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace brivola {

namespace {
// Window sizes are divided by this to give pixels: 9465 / 15 = 631 wide and 8415 / 15 = 561 high.
constexpr int Twip = 15;
// Compared without regard to case. A column not named here is hidden in the grid but stays in the
// model with its index.
const char *const kShownColumns[] = {"id", "chinesechars", "pinyin", "translations", "weight",
                                     "category", "testdate", "correct", "wrong"};

// The grid's model, telling each row's ID as it was before an edit of the ID cell.
class ListModel : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    // primaryValues() gives the key as it was read from the database, so saves and deletes find
    // the stored row even after its ID cell was typed over. A record without an ID field gives 0.
    qint64 originalId(int row) const { return primaryValues(row).value(QStringLiteral("ID")).toLongLong(); }
};
} // namespace

ListEditorWindow::ListEditorWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("edit"));
    setWindowTitle(ListEditorTexts::Caption);
    resize(9465 / Twip, 8415 / Twip);

    auto *menu = new QMenuBar(this);
    QAction *exit = menu->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Return"));
    QAction *help = menu->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Help"));

    // The box's colour through its palette: a style sheet would also paint the drop-down list,
    // over the highlight of the chosen name.
    const auto colourBox = [](QComboBox *box, const QColor &colour) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Button, colour);
        box->setPalette(palette);
    };
    m_upperList = new QComboBox(this);
    m_upperList->setObjectName(QStringLiteral("Combo1"));
    colourBox(m_upperList, QColor(0xFF, 0xFF, 0xC0));
    m_upperGrid = new QTableView(this);
    m_upperGrid->setObjectName(QStringLiteral("DataGrid1"));
    m_lowerList = new QComboBox(this);
    m_lowerList->setObjectName(QStringLiteral("Combo2"));
    colourBox(m_lowerList, QColor(0xC0, 0xFF, 0xC0));
    m_lowerGrid = new QTableView(this);
    m_lowerGrid->setObjectName(QStringLiteral("DataGrid2"));
    m_lowerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be picked here for copyRows(); the upper grid allows one, as its actions
    // work on the current row.
    m_lowerGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The lower list is only copied from: "Save updates" writes the upper list, so a cell
    // typed into here would be lost.
    m_lowerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_upperGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_upperGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    m_refreshButton = new QPushButton(QStringLiteral("Refresh"), this);
    m_copyListButton = new QPushButton(QStringLiteral("Copy whole list"), this);
    m_editRowButton = new QPushButton(QStringLiteral("Edit Row"), this);
    m_saveButton = new QPushButton(QStringLiteral("Save updates"), this);
    m_deleteButton = new QPushButton(QStringLiteral("Delete row"), this);
    m_copyRowsButton = new QPushButton(QStringLiteral("Copy rows"), this);
    m_refreshButton->setObjectName(QStringLiteral("Command2"));
    m_copyListButton->setObjectName(QStringLiteral("Command3"));
    m_editRowButton->setObjectName(QStringLiteral("Command6"));
    m_saveButton->setObjectName(QStringLiteral("Command5"));
    m_deleteButton->setObjectName(QStringLiteral("Command4"));
    m_copyRowsButton->setObjectName(QStringLiteral("Command7"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_refreshButton, m_copyListButton, m_editRowButton, m_saveButton, m_deleteButton, m_copyRowsButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(m_upperList);
    layout->addWidget(m_upperGrid, 1);
    layout->addWidget(m_lowerList);
    layout->addWidget(m_lowerGrid, 1);
    layout->addLayout(buttons);

    connect(m_refreshButton, &QPushButton::clicked, this, &ListEditorWindow::refresh);
    connect(m_copyListButton, &QPushButton::clicked, this, &ListEditorWindow::copyWholeList);
    connect(m_editRowButton, &QPushButton::clicked, this, &ListEditorWindow::editRow);
    connect(m_saveButton, &QPushButton::clicked, this, &ListEditorWindow::saveUpdates);
    connect(m_deleteButton, &QPushButton::clicked, this, &ListEditorWindow::deleteRow);
    connect(m_copyRowsButton, &QPushButton::clicked, this, &ListEditorWindow::copyRows);
    // textActivated comes only from a choice by the user, so load() can set the text of both boxes
    // without running these slots.
    connect(m_upperList, &QComboBox::textActivated, this, &ListEditorWindow::chooseUpper);
    connect(m_lowerList, &QComboBox::textActivated, this, &ListEditorWindow::chooseLower);
    connect(exit, &QAction::triggered, this, [this] { ReturnToMain(this); });
    connect(help, &QAction::triggered, this, [] { ShowHelpFile(QStringLiteral("edit.rtf")); });
    SharedState::followCurrentList(this, [this] { followCurrentList(); });
}

void ListEditorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising. Loading
    // then would reset the upper model and drop cells not yet saved.
    if (!event->spontaneous())
        load();
}

void ListEditorWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open with its edits; the main window is brought up only
    // once the close goes ahead.
    if (!settleEdits()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void ListEditorWindow::load()
{
    TileBackground(this);
    // The connection is kept between shows. If opening fails no models are made, and the next show
    // tries again.
    if (!m_db.isOpen() && !WordDatabase::open(m_db))
        return;
    if (!m_upperModel) {
        // This has to be a ListModel: currentRowId() and writeEdits() cast the pointer to it
        // without a check. Manual submit keeps typed cells in the model when the learner moves to
        // another row.
        m_upperModel = new ListModel(this, m_db.handle());
        m_upperModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m_lowerModel = new QSqlTableModel(this, m_db.handle());
        m_lowerModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
        m_upperGrid->setModel(m_upperModel);
        m_lowerGrid->setModel(m_lowerModel);
    }
    // Names are read on each load, so lists added or removed since the last show are reflected in
    // both boxes.
    const QStringList names = ListEditor(m_db).listNames();
    for (QComboBox *combo : {m_upperList, m_lowerList}) {
        combo->clear();
        combo->addItems(names);
        combo->setCurrentText(shared().CurrentList);
    }
    showList(m_upperModel, m_upperGrid, shared().CurrentList);
    showList(m_lowerModel, m_lowerGrid, shared().CurrentList);
}

namespace {
// The model reads a table in batches as the grid scrolls; both grids hold every row, so that
// Ctrl+End, select all and "Copy rows" reach the whole list.
void selectEveryRow(QSqlTableModel *model)
{
    // select() discards cells not yet submitted, so callers settle, write or check for edits in
    // the upper model before coming here.
    model->select();
    while (model->canFetchMore())
        model->fetchMore();
}
} // namespace

void ListEditorWindow::showList(QSqlTableModel *model, QTableView *grid, const QString &list)
{
    if (!model)
        return;
    if (!ListEditor(m_db).usable(list)) {
        // clear() drops the table name along with the rows, so later comparisons with tableName()
        // no longer match the list shown before.
        model->clear();
        return;
    }
    // setTable() and setSort() fetch no rows; the select that follows applies both. Column 0 is
    // the one copyRows() reads as the id.
    model->setTable(list);
    model->setSort(0, Qt::AscendingOrder);
    selectEveryRow(model);
    const QSqlRecord record = model->record();
    for (int c = 0; c < record.count(); ++c) {
        // A field "ChineseChars" matches the entry "chinesechars" and is shown; a field "notes"
        // would match nothing and be hidden. The flag is set both ways because the grid is reused
        // from list to list.
        bool shown = false;
        for (const char *name : kShownColumns)
            shown = shown || record.fieldName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        grid->setColumnHidden(c, !shown);
    }
    // The characters first after the id, as the grids show them.
    const int chars = record.indexOf(QStringLiteral("ChineseChars")) >= 0 ? record.indexOf(QStringLiteral("ChineseChars"))
                                                                          : record.indexOf(QStringLiteral("chinesechars"));
    // moveSection() takes visual positions, so the model column is translated first. With the
    // characters in model column 4, still at visual position 4, the section moves to 1 while its
    // model index stays 4; code that reads cells by index is not affected.
    if (chars >= 0)
        grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(chars), 1);
}

void ListEditorWindow::chooseUpper(const QString &list)
{
    if (!settleEdits()) {
        // The box already shows the new name when this slot runs, so a refused change puts back
        // the name of the list still in the grid.
        m_upperList->setCurrentText(m_upperModel ? m_upperModel->tableName() : shared().CurrentList);
        return;
    }
    // Set before the announcement below, since followers such as followCurrentList() compare their
    // lists with this name.
    shared().CurrentList = list;
    m_upperList->setCurrentText(list);
    showList(m_upperModel, m_upperGrid, list);
    SharedState::currentListChanged();
}

// Nothing can be typed into the lower grid, so there is nothing to settle, and the shared current
// list is left alone.
void ListEditorWindow::chooseLower(const QString &list)
{
    m_lowerList->setCurrentText(list);
    showList(m_lowerModel, m_lowerGrid, list);
}

bool ListEditorWindow::settleEdits()
{
    // With nothing pending the caller goes on without a question, which is also why refresh()
    // after a successful write does not ask again.
    if (!m_upperModel || !m_upperModel->isDirty())
        return true;
    switch (Messages::show(ListEditorTexts::UnsavedEdits, ListEditorTexts::Caption, MessageButtons::YesNoCancel,
                           MessageIcon::Question)) {
    case MessageAnswer::Yes:
    case MessageAnswer::Ok:
        // A failed write counts like Cancel: the caller stops and the typed cells stay.
        if (!writeEdits())
            return false;
        // The grids show what was written, whatever the caller does next, and so do the main
        // window and the other windows that follow the list.
        selectEveryRow(m_upperModel);
        if (m_lowerModel && m_lowerModel->tableName() == m_upperModel->tableName())
            selectEveryRow(m_lowerModel);
        // This comes after both reads because followCurrentList() skips this window's own
        // announcements.
        tellCurrentListChanged();
        return true;
    case MessageAnswer::No:
        // Dropping the edits also makes the model clean, so the next settleEdits() passes at once.
        m_upperModel->revertAll();
        return true;
    case MessageAnswer::Cancel:
        break;
    }
    return false;
}

void ListEditorWindow::refresh()
{
    if (!settleEdits())
        return;
    if (m_upperModel)
        selectEveryRow(m_upperModel);
    if (m_lowerModel)
        selectEveryRow(m_lowerModel);
    tellCurrentListChanged();
}

void ListEditorWindow::tellCurrentListChanged()
{
    // Every change here goes to the upper list, the current one. This window's own grids were
    // read already.
    m_telling = true;
    // The call reaches this window's followCurrentList() too; the flag makes it return at once
    // instead of reading the grids a second time.
    SharedState::currentListChanged();
    m_telling = false;
}

void ListEditorWindow::followCurrentList()
{
    // A hidden window can skip the news, since load() reads both lists when it is next shown.
    if (m_telling || !isVisible())
        return;
    const QString current = shared().CurrentList;
    // Cells edited here and not saved yet stay as they are; the next refresh shows the rest.
    if (m_upperModel && m_upperModel->tableName() == current && !m_upperModel->isDirty())
        selectEveryRow(m_upperModel);
    if (m_lowerModel && m_lowerModel->tableName() == current)
        selectEveryRow(m_lowerModel);
}

void ListEditorWindow::copyWholeList()
{
    if (!settleEdits())
        return;
    // The lower box names the source and the upper box the target. Only a negative result means
    // that the copy did not take place; 0 still goes on to the finished message.
    if (ListEditor(m_db).copyWholeList(m_lowerList->currentText(), m_upperList->currentText()) < 0) {
        // A list that is not offered copies nothing; a database that refused the copy (another
        // brivola writing longer than the wait, a full disk) is said.
        if (m_db.failure() != Database::Failure::None)
            Messages::show(ListEditorTexts::CopyFailed + m_db.failureText());
        return;
    }
    Messages::show(ListEditorTexts::CopyFinished, ListEditorTexts::FinishedTitle);
    refresh();
}

void ListEditorWindow::copyRows()
{
    if (!m_lowerModel || !settleEdits())
        return;
    QList<qint64> ids;
    // Whole rows are selected, so selectedRows(0) gives one index for each chosen row, and the id
    // is read from its column 0.
    for (const QModelIndex &row : m_lowerGrid->selectionModel()->selectedRows(0))
        ids << m_lowerModel->data(m_lowerModel->index(row.row(), 0)).toLongLong();
    ListEditor(m_db).copyRows(m_lowerList->currentText(), m_upperList->currentText(), ids);
    refresh();
}

std::optional<qint64> ListEditorWindow::currentRowId() const
{
    if (!m_upperModel || !m_upperGrid->currentIndex().isValid())
        return std::nullopt;
    // The grid sits directly on the model, so its row number can be used as the model's row.
    return static_cast<ListModel *>(m_upperModel)->originalId(m_upperGrid->currentIndex().row());
}

void ListEditorWindow::deleteRow()
{
    // Taken before settleEdits(), because answering Yes there reads the grid again and the reset
    // loses the current row.
    const std::optional<qint64> id = currentRowId();
    if (!id || !settleEdits())
        return;
    ListEditor(m_db).deleteRow(m_upperList->currentText(), *id);
    refresh();
}

void ListEditorWindow::saveUpdates()
{
    if (writeEdits())
        refresh(); // the lower grid may show the same list
}

bool ListEditorWindow::writeEdits()
{
    if (!m_upperModel)
        return true;
    // One entry is made for each edited cell. If row 12 has its ID changed to 40 and its weight to
    // 3, both entries carry id 12, the key still stored in the table.
    QList<CellEdit> edits;
    for (int row = 0; row < m_upperModel->rowCount(); ++row) {
        const qint64 id = static_cast<ListModel *>(m_upperModel)->originalId(row);
        for (int column = 0; column < m_upperModel->columnCount(); ++column) {
            const QModelIndex cell = m_upperModel->index(row, column);
            if (m_upperModel->isDirty(cell))
                edits << CellEdit{id, m_upperModel->record().fieldName(column), cell.data(Qt::EditRole)};
        }
    }
    // With no edited cell to write, revertAll() leaves the model clean, so settleEdits() has no
    // cause to ask again.
    if (edits.isEmpty()) {
        m_upperModel->revertAll();
        return true;
    }
    // The table name comes from the model, not the box: when chooseUpper() settles edits made in
    // list A, the box may already show B, but the cells belong to A.
    const EditsResult result = ListEditor(m_db).saveEdits(m_upperModel->tableName(), edits);
    if (!result.saved) {
        // The edits stay in the grid, so the learner can put them right and save again.
        Messages::show(result.message);
        return false;
    }
    // The values were stored by ListEditor, so the model's own copies are dropped, not submitted a
    // second time. The grid then shows the old values until the caller reads it again, as
    // settleEdits() and saveUpdates() both do.
    m_upperModel->revertAll();
    return true;
}

void ListEditorWindow::editRow()
{
    // The word entry window shows the row as stored: edited cells are settled first.
    const std::optional<qint64> id = currentRowId();
    if (!id || !settleEdits())
        return;
    // The window is fetched first and given the row before it is shown. If the registry returns
    // none, nothing happens.
    if (auto *entry = WindowRegistry::get<WordEntryWindow>(QStringLiteral("EditDatabase"))) {
        entry->EditRow(*id);
        WindowRegistry::show(QStringLiteral("EditDatabase"));
    }
}

} // namespace brivola
