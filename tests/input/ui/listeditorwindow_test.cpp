// The list editor window offscreen.

#include "input/chartables.h"
#include "input/listeditor.h"
#include "input/ui/listeditorwindow.h"
#include "input/ui/wordentrywindow.h"
#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "control.h"
#include "modelcolumn.h"
#include "testenv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Works the list editor's two grids against a real database that holds an empty List1 and a
// three-row list, Food. The upper grid shows the shared current list, can be edited and receives
// copied rows; the lower grid is the source of copies. Cell edits wait in the upper grid's model
// until they are saved, so the tests compare what the grid shows with what a query returns.
// Actions that would disturb waiting edits ask first, and the fake message box supplies the
// answer.
class ListEditorWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SharedState::reset();
        ASSERT_TRUE(WordDatabase::open(db));
        ASSERT_TRUE(db.exec(WordDatabase::createStatement(QStringLiteral("Food"), ListKind::Study)));
        // A list is a table plus a row in categories that names it.
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES ('Mine', 'Food')")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food (Chinese, ChineseChars, Pinyin, Translations) VALUES "
                                           "('20320:', '你', 'ni', 'you'), ('22909:', '好', 'hao', 'good'), ('20013:', '中', 'zhong', 'mid')")));
    }
    void TearDown() override
    {
        WindowRegistry::closeAll(); // the word entry "Edit Row" opened
        db.close();
        TestEnv::TearDown();
    }
    // A table name cannot be a bound value in SQL, so it is put into the text itself; pass only
    // fixed names.
    int count(const char *t) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(); }
    Database db;
};

TEST_F(ListEditorWindowTest, OpensOnTheCurrentListAndCopies)
{
    ListEditorWindow window;
    window.show();
    auto *upperGrid = test::control<QTableView>(window, "DataGrid1");
    auto *lowerGrid = test::control<QTableView>(window, "DataGrid2");
    ASSERT_TRUE(upperGrid && lowerGrid);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Edit database"));
    EXPECT_EQ(test::control<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("List1"));
    EXPECT_EQ(test::control<QComboBox>(window, "Combo2")->currentText(), QStringLiteral("List1"));
    EXPECT_EQ(upperGrid->model()->rowCount(), 0);

    window.chooseLower(QStringLiteral("Food"));
    EXPECT_EQ(lowerGrid->model()->rowCount(), 3);
    // Rows 0 and 2 are picked with a gap between them, so copying the whole span from first to
    // last would give three rows instead of two.
    lowerGrid->selectionModel()->select(lowerGrid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    lowerGrid->selectionModel()->select(lowerGrid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.copyRows();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(count("List1"), 2);
    // The upper grid shows the copies without being reopened.
    EXPECT_EQ(upperGrid->model()->rowCount(), 2);

    window.copyWholeList();
    EXPECT_EQ(messages.last(), QStringLiteral("Copy Finished"));
    EXPECT_EQ(messages.messages.last().title, QStringLiteral("Finished"));
    // The whole list is added to what is there, duplicates included: 2 rows from the selection and
    // 3 more make 5.
    EXPECT_EQ(count("List1"), 5);

    window.chooseUpper(QStringLiteral("Food"));
    // Choosing the upper list also changes the current list that the other windows share; choosing
    // the lower one does not.
    EXPECT_EQ(shared().CurrentList, QStringLiteral("Food"));
    // Deleting works on the grid's current row, not on a selection, so one has to be made current
    // first.
    upperGrid->setCurrentIndex(upperGrid->model()->index(0, 0));
    window.deleteRow();
    EXPECT_EQ(count("Food"), 2);
}

TEST_F(ListEditorWindowTest, BothGridsHoldEveryRowOfALongList)
{
    // A list longer than one batch of the grid's model: select all and copy must take every row.
    for (int i = 0; i < 600; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food (Chinese, ChineseChars, Pinyin, Translations) VALUES ('20320:', '你', ?, 'you')"),
                            {QStringLiteral("ni%1").arg(i)}));
    ListEditorWindow window;
    window.show();
    window.chooseLower(QStringLiteral("Food"));
    auto *lowerGrid = test::control<QTableView>(window, "DataGrid2");
    ASSERT_NE(lowerGrid, nullptr);
    // 600 new rows and the 3 from the setup. The model has to have fetched them all by now,
    // because selectAll reaches only rows that are already loaded.
    EXPECT_EQ(lowerGrid->model()->rowCount(), 603);
    lowerGrid->selectAll();
    window.copyRows();
    EXPECT_EQ(count("List1"), 603);
    EXPECT_EQ(test::control<QTableView>(window, "DataGrid1")->model()->rowCount(), 603);
}

TEST_F(ListEditorWindowTest, TheChosenNameInTheDropDownStaysReadable)
{
    // The box's own colour must not reach its drop-down list, where it would hide the highlight
    // behind the chosen name's white text.
    ListEditorWindow window;
    window.show();
    for (const char *name : {"Combo1", "Combo2"}) {
        auto *box = test::control<QComboBox>(window, name);
        ASSERT_NE(box, nullptr);
        box->showPopup();
        QAbstractItemView *view = box->view();
        // The popup has to be laid out and painted before its picture is taken.
        QApplication::processEvents();
        const QRect row = view->visualRect(view->currentIndex());
        ASSERT_TRUE(row.isValid());
        const QImage shot = view->viewport()->grab().toImage();
        // Two pixels in from the left edge, at half height, lies in front of the text, so the
        // colour read is that of the row's background.
        const QColor behindText = shot.pixelColor(row.left() + 2, row.center().y());
        EXPECT_EQ(behindText, view->palette().color(QPalette::Highlight)) << box->currentText().toStdString();
        box->hidePopup();
    }
}

TEST_F(ListEditorWindowTest, SaveUpdatesWritesEditedCells)
{
    // The editor opens on the current list, so this is set before the window exists.
    shared().CurrentList = QStringLiteral("Food");
    ListEditorWindow window;
    window.show();
    QAbstractItemModel *m = test::control<QTableView>(window, "DataGrid1")->model();
    int translations = -1;
    // The column is looked up by its heading, so the test does not depend on the order of the
    // table's columns; -1 means it was not found.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("Translations"), Qt::CaseInsensitive) == 0)
            translations = c;
    ASSERT_GE(translations, 0);
    ASSERT_TRUE(m->setData(m->index(0, translations), QStringLiteral("you (polite: nin)")));
    // The edit is only in the model so far, and the database still has the old text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food ORDER BY ID LIMIT 1")).toString(), QStringLiteral("you"));
    window.saveUpdates();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food ORDER BY ID LIMIT 1")).toString(), QStringLiteral("you (polite: nin)"));
    EXPECT_EQ(m->index(0, translations).data().toString(), QStringLiteral("you (polite: nin)"));

    // One refused cell: a clear message, no row changed, and the edits stay in the grid.
    ASSERT_TRUE(m->setData(m->index(0, translations), QStringLiteral("you")));
    // The first row's edit is fine and the second, with 256 characters, is refused. Saving is all
    // or nothing, so the good edit must not reach the table either.
    ASSERT_TRUE(m->setData(m->index(1, translations), QString(256, QLatin1Char('x'))));
    window.saveUpdates();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The changes were not saved"))) << messages.last().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food ORDER BY ID LIMIT 1")).toString(), QStringLiteral("you (polite: nin)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food ORDER BY ID LIMIT 1 OFFSET 1")).toString(), QStringLiteral("good"));
    // After the refusal the grid shows the learner's text, not the stored one, so it can be
    // corrected and saved again.
    EXPECT_EQ(m->index(0, translations).data().toString(), QStringLiteral("you"));
}

} // namespace

TEST_F(ListEditorWindowTest, CopyingAWholeListWhileAnotherBrivolaWritesSaysSo)
{
    shared().CurrentList = QStringLiteral("List1");
    ListEditorWindow window;
    window.show();
    window.chooseLower(QStringLiteral("Food"));
    // The other program's write outlasts the wait (kept short here).
    ASSERT_TRUE(qobject_cast<QSqlTableModel *>(test::control<QTableView>(window, "DataGrid1")->model())->database().exec("PRAGMA busy_timeout = 0").isActive());
    // A second connection to the same file plays the other program. Its open transaction with an
    // insert holds SQLite's single write lock until the rollback below.
    Database other;
    ASSERT_TRUE(other.open(db.path()));
    ASSERT_TRUE(other.begin());
    ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO Food (Chinese) VALUES ('20013:')")));

    window.copyWholeList();
    // The failure is told once, and no "finished" message follows it.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), ListEditorTexts::CopyFailed
                                   + "dralmen.db is being written by another program (another brivola?); try again when it has finished.");
    // The rollback frees the lock and also drops the inserted row, so Food is back to 3 rows and
    // the later copy gives 3, not 4.
    other.rollback();
    // The failed copy left nothing behind, not even part of the list.
    EXPECT_EQ(count("List1"), 0);

    // Once the other program has finished, the same copy goes through.
    messages.messages.clear();
    window.copyWholeList();
    EXPECT_EQ(messages.texts(), QStringList{ListEditorTexts::CopyFinished});
    EXPECT_EQ(count("List1"), 3);
}

namespace {

using test::columnOf;

// Reads the translations as the grid shows them, from top to bottom, unsaved edits included.
// Compare with a query to see what is really stored.
QStringList translationsIn(const QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, columnOf(m, "Translations")).data().toString();
    return out;
}

// Opens the editor on "Food", changes the translations of its first two rows without saving
// them, and makes the third row current.
bool editTwoCellsOfFood(ListEditorWindow &window)
{
    // The callers have already built the window, so the list is set before show(), which is when
    // the window takes it up.
    shared().CurrentList = QStringLiteral("Food");
    window.show();
    auto *grid = test::control<QTableView>(window, "DataGrid1");
    // A failure is returned as false because the ASSERT macros work only in functions that return
    // nothing; callers have to assert the result.
    if (!grid)
        return false;
    QAbstractItemModel *m = grid->model();
    const int translations = columnOf(m, "Translations");
    if (translations < 0 || !m->setData(m->index(0, translations), QStringLiteral("you (polite: nin)"))
        || !m->setData(m->index(1, translations), QStringLiteral("well")))
        return false;
    // The current row is one without edits, so a delete that follows takes "mid" and leaves both
    // edited rows to be checked.
    grid->setCurrentIndex(m->index(2, 0));
    return true;
}

} // namespace

TEST_F(ListEditorWindowTest, EditedCellsAreSavedFirstWhateverIsPressedNext)
{
    // Two cells edited, then another button (or the window closed): the learner is asked, and
    // Yes writes the edits before the button does its own work.
    const char *const buttons[] = {"Command4", "Command2", "Command3", "Command7", "Command6", "close", "Combo1"};
    for (const char *button : buttons) {
        // Earlier rounds may have deleted or changed rows, so each button starts from the same
        // three. The new rows need not get the old IDs, which is why the checks below go by
        // pinyin.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Food")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Food (Chinese, ChineseChars, Pinyin, Translations) VALUES "
                                           "('20320:', '你', 'ni', 'you'), ('22909:', '好', 'hao', 'good'), ('20013:', '中', 'zhong', 'mid')")));
        ListEditorWindow window;
        ASSERT_TRUE(editTwoCellsOfFood(window));
        // Cleared so that the first message found below is the one this button caused.
        messages.messages.clear();
        if (QLatin1String(button) == QLatin1String("close"))
            window.close();
        else if (QLatin1String(button) == QLatin1String("Combo1"))
            window.chooseUpper(QStringLiteral("List1"));
        else
            test::control<QPushButton>(window, button)->click();
        ASSERT_FALSE(messages.messages.isEmpty()) << button;
        // The question has to be the first message, ahead of anything the button says about its
        // own work. No answer is set in this test, and the fake then answers Yes.
        EXPECT_EQ(messages.messages.first().text, ListEditorTexts::UnsavedEdits) << button;
        EXPECT_EQ(messages.messages.first().buttons, MessageButtons::YesNoCancel) << button;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food WHERE Pinyin = 'ni'")).toString(), "you (polite: nin)") << button;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food WHERE Pinyin = 'hao'")).toString(), "well") << button;
        if (QLatin1String(button) == QLatin1String("Command4")) {
            // Delete still does its work after the save: the third row is gone and the two edited
            // ones remain.
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Pinyin) FROM Food")).toString(), "ni,hao");
        }
    }
}

TEST_F(ListEditorWindowTest, EditedCellsStayWhenTheLearnerGoesBackToThem)
{
    ListEditorWindow window;
    ASSERT_TRUE(editTwoCellsOfFood(window));
    auto *grid = test::control<QTableView>(window, "DataGrid1");
    QAbstractItemModel *m = grid->model();

    // Cancel: the row stays, nothing is written, the edits are still in the grid.
    messages.answers = {MessageAnswer::Cancel};
    // Cancel stops the delete as well as the save, so the table keeps its 3 rows and its old text.
    test::control<QPushButton>(window, "Command4")->click();
    EXPECT_EQ(count("Food"), 3);
    EXPECT_EQ(translationsIn(m), (QStringList{"you (polite: nin)", "well", "mid"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Translations FROM Food WHERE Pinyin = 'ni'")).toString(), "you");

    // Closing asks too; Cancel keeps the window open.
    messages.answers = {MessageAnswer::Cancel};
    // close() gives false when the window refuses to close.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    messages.answers = {MessageAnswer::Cancel};
    window.chooseUpper(QStringLiteral("List1"));
    EXPECT_EQ(shared().CurrentList, QStringLiteral("Food"));
    // The drop-down has to go back to Food along with the shared list; otherwise it would name a
    // list the grid does not show.
    EXPECT_EQ(test::control<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("Food"));
    EXPECT_EQ(translationsIn(m), (QStringList{"you (polite: nin)", "well", "mid"}));

    // No: the edits are left out and the row goes.
    messages.answers = {MessageAnswer::No};
    // The delete needs a current row, so the third is set again after the cancelled attempts.
    grid->setCurrentIndex(m->index(2, 0));
    test::control<QPushButton>(window, "Command4")->click();
    // No drops both edits, so the stored texts come back, and then the delete takes the third row.
    EXPECT_EQ(translationsIn(m), (QStringList{"you", "good"}));
    EXPECT_EQ(count("Food"), 2);

    // Nothing edited: nothing asked.
    messages.messages.clear();
    // The edits were dropped above, so neither this button nor closing has anything to ask about.
    test::control<QPushButton>(window, "Command2")->click();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ListEditorWindowTest, TheLowerGridTakesNoTyping)
{
    // Only the upper list is saved: a cell typed into the lower one would be lost.
    ListEditorWindow window;
    window.show();
    // Wrapped as a flag set so that it has the same type as what editTriggers() returns.
    const QAbstractItemView::EditTriggers none(QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(test::control<QTableView>(window, "DataGrid2")->editTriggers(), none);
    EXPECT_NE(test::control<QTableView>(window, "DataGrid1")->editTriggers(), none);
}

TEST_F(ListEditorWindowTest, ARowReplacedThroughEditRowShowsAtOnce)
{
    // The word entry needs the character tables to turn the row's codes into text, and this
    // fixture does not load them.
    loadCharacterSet(CharacterSet::Simplified);
    shared().CurrentList = QStringLiteral("Food");
    ListEditorWindow editor;
    editor.show();
    // With Food in both grids, one save in the word entry has to reach two separate models.
    editor.chooseLower(QStringLiteral("Food"));
    // The model pointers are kept for the whole test, so a refresh has to refill these models
    // rather than put new ones in their place.
    QAbstractItemModel *upper = test::control<QTableView>(editor, "DataGrid1")->model();
    QAbstractItemModel *lower = test::control<QTableView>(editor, "DataGrid2")->model();
    ASSERT_EQ(translationsIn(upper), (QStringList{"you", "good", "mid"}));

    // The word entry replaces the first row: the old row goes, the new one comes at the end.
    WordEntryWindow entry;
    entry.show();
    entry.EditRow(db.scalar(QStringLiteral("SELECT ID FROM Food WHERE Pinyin = 'ni'")).toLongLong());
    test::control<QLineEdit>(entry, "TextBox6")->setText(QStringLiteral("you (polite: nin)"));
    entry.save();
    // Still 3 rows: the edited row was replaced, not added to.
    ASSERT_EQ(count("Food"), 3);
    EXPECT_EQ(translationsIn(upper), (QStringList{"good", "mid", "you (polite: nin)"}));
    EXPECT_EQ(translationsIn(lower), (QStringList{"good", "mid", "you (polite: nin)"}));

    // A cell edited in the editor meanwhile stays until the learner saves or leaves it.
    ASSERT_TRUE(upper->setData(upper->index(0, columnOf(upper, "Translations")), QStringLiteral("well")));
    entry.EditRow(db.scalar(QStringLiteral("SELECT ID FROM Food WHERE Pinyin = 'zhong'")).toLongLong());
    test::control<QLineEdit>(entry, "TextBox6")->setText(QStringLiteral("middle"));
    entry.save();
    // The upper grid is not reloaded while it holds an unsaved edit, since that would wipe out
    // "well". It goes on showing "mid", although that row has been replaced in the table.
    EXPECT_EQ(translationsIn(upper), (QStringList{"well", "mid", "you (polite: nin)"}));
    // The lower grid has no edits to protect and follows the table at once. It shows "good"
    // because "well" has not been saved.
    EXPECT_EQ(translationsIn(lower), (QStringList{"good", "you (polite: nin)", "middle"}));
    entry.close();
}
