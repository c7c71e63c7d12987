#include "common/listkinds.h"
#include "platform/clock.h"
#include "shell/listcatalogue.h"
#include "shell/listgridmodel.h"
#include "shell/piles.h"
#include "common/pilereviewstarter.h"
#include "common/sharedstate.h"
#include "shell/shelltexts.h"
#include "common/worddatabase.h"
#include "common/ui/helpwindow.h"
#include "shell/ui/mainwindow.h"
#include "common/ui/windowhabits.h"
#include "common/ui/windowregistry.h"
#include "input/listeditor.h"
#include "input/ui/listeditorwindow.h"
#include "webservice/ui/pinyinupdatewindow.h"
#include "control.h"
#include "modelcolumn.h"
#include "testenv.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QDeadlineTimer>
#include <QTreeWidget>

using namespace brivola;

namespace {
// Stands in for the pile review window.
class FakePileReview : public QWidget, public PileReviewStarter {
public:
    // Records the call as "list:pile", for example "Fruit:1", so a test can compare whole
    // sequences of clicks.
    void StartTest(const QString &list, int pile) override { calls << QStringLiteral("%1:%2").arg(list).arg(pile); }
    static QStringList calls;
};
// Static because the registry's factory creates the window and the test holds no pointer to it. It
// keeps its entries between tests, so a test clears it before counting.
QStringList FakePileReview::calls;

// Pile i's count and bar.
QLabel *countLabel(const MainWindow &w, int pile, std::source_location at = std::source_location::current())
{
    // The default argument source_location::current() is evaluated where countLabel is called, so
    // the location handed on is the test's line and not this one.
    return test::control<QLabel>(w, QStringLiteral("Antal_%1").arg(pile), at);
}
QLabel *bar(const MainWindow &w, int pile, std::source_location at = std::source_location::current())
{
    return test::control<QLabel>(w, QStringLiteral("picDraw_%1").arg(pile), at);
}
} // namespace

// Gives each test a database with known categories, lists and pile counts, and owns the one main
// window under test. Tests pick tree nodes through choose(), which takes the same path as the
// learner's selection.
class MainWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The catalogue below works on this connection, so the database must be open first. A
        // failed ASSERT in SetUp keeps the test body from running on half a database.
        ASSERT_TRUE(WordDatabase::open(db));
        ListCatalogue cat(db);
        ASSERT_TRUE(cat.createCategory("Food"));
        ASSERT_TRUE(cat.createList("Fruit", "Food"));
        ASSERT_TRUE(cat.createList("Meat", "Food"));
        ASSERT_TRUE(cat.createCategory("Empty"));
        ASSERT_TRUE(cat.createList("Talk", "Dialogues"));
        ASSERT_TRUE(cat.createList("Story", "Texts"));
        // One word for each entry, with the entry as its pile: piles 0 to 4 hold 2, 3, 0, 0 and 5
        // words. The bar widths and counts expected in the tests below rest on these numbers.
        // Today's test date keeps these words out of the ageing that happens when the window
        // opens.
        for (int pile : {0, 0, 1, 1, 1, 4, 4, 4, 4, 4})
            ASSERT_TRUE(db.exec("insert into Fruit (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                                "values ('33529:26524:', ?, 'pingguo', 'apple', ?, ?)",
                                {QString::fromUtf8("苹果"), pile, Clock::todayIso()}));
        // Not created above: List1 and the categories Radicals and System are there once the
        // database has been opened. Tests that need another list current set it before open().
        shared().CurrentList = "List1";
    }
    void TearDown() override
    {
        // The window goes first, while the test environment it uses still stands.
        window.reset();
        TestEnv::TearDown();
    }
    MainWindow &open()
    {
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist. A reference from an earlier call to open() is no longer valid afterwards.
        window = std::make_unique<MainWindow>();
        return *window;
    }
    QStringList childTexts(QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    // Selects the node in the tree, which runs the window's own selection handling. Choosing the
    // node that is already current changes nothing, because the tree reports only a change.
    // ASSERT_TRUE ends just this helper: after a failure the calling test goes on with the old
    // selection.
    void choose(MainWindow &w, const QString &text)
    {
        QTreeWidgetItem *node = w.findNode(text);
        ASSERT_TRUE(node) << text.toStdString();
        test::control<QTreeWidget>(w, "tvwTables")->setCurrentItem(node);
    }
    // Declared before the window, so that it is destroyed after it.
    Database db;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, TreeShowsCategoriesWithTheirListsAndSelectsTheCurrentList)
{
    MainWindow &w = open();
    QStringList roots;
    for (int i = 0; i < test::control<QTreeWidget>(w, "tvwTables")->topLevelItemCount(); ++i)
        roots << test::control<QTreeWidget>(w, "tvwTables")->topLevelItem(i)->text(0);
    // Categories stand in alphabetical order, the seeded ones mixed with those of the database
    // itself, and one without lists is still shown.
    EXPECT_EQ(roots, (QStringList{"Dialogues", "Empty", "Food", "Radicals", "System", "Texts"}));
    EXPECT_EQ(childTexts(w.findNode("Food")), (QStringList{"Fruit", "Meat"}));
    EXPECT_EQ(w.findNode("Empty")->childCount(), 0);
    ASSERT_TRUE(test::control<QTreeWidget>(w, "tvwTables")->currentItem());
    EXPECT_EQ(test::control<QTreeWidget>(w, "tvwTables")->currentItem()->text(0), QString("List1"));
    EXPECT_EQ(test::control<QLabel>(w, "Label2")->text(), QString("List1"));
    EXPECT_EQ(w.gridModel()->columnCount(), 8);
    const int widths[8] = {50, 100, 100, 120, 50, 100, 50, 50};
    // The designed widths, widened where a heading needs more so that it shows whole.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->columnWidth(c), std::max(widths[c], test::control<QTableView>(w, "DataGrid1")->horizontalHeader()->sectionSizeHint(c))) << c;
    EXPECT_TRUE(w.IsStudyList());
    EXPECT_TRUE(w.windowTitle().startsWith("Chinese Brivola trainer, version "));
    // Other windows reach the main window through this hook instead of including it, so building
    // the window must register it.
    EXPECT_EQ(MainWindowHooks::instance(), &w);
}

// The window opens at its designed size and the learner may resize it: the resizer it holds
// scales the controls and their fonts, the pile bars and the grid's cells with it.
TEST_F(MainWindowTest, TheWindowResizesAndItsControlsScaleWithIt)
{
    MainWindow &w = open();
    choose(w, "Fruit");
    w.show();
    // Showing the window only queues layout and resize events; they must run before positions are
    // noted for later comparison.
    QCoreApplication::processEvents();
    // The sizes are checked on the central widget, because the window itself also has room for the
    // menu bar.
    QWidget *inner = w.centralWidget();
    const QSize designed(898, 547);
    ASSERT_EQ(inner->size(), designed);
    EXPECT_LE(w.minimumWidth(), w.maximumWidth());
    EXPECT_LE(w.minimumHeight(), w.maximumHeight());
    // Strictly between the limits, so the window can be made both smaller and larger from its
    // opening size.
    EXPECT_LT(w.minimumHeight(), w.height());
    EXPECT_GT(w.maximumHeight(), w.height());
    auto *tree = test::control<QTreeWidget>(w, "tvwTables");
    auto *caption = test::control<QLabel>(w, "Label3");
    auto *bar = test::control<QLabel>(w, "picDraw_4");
    const QRect treeAt = tree->geometry();
    const QRect barAt = bar->geometry();
    const qreal points = caption->font().pointSizeF();
    // The five words of pile 4 at 25 pixels each. The bar's width follows the count, so scaling
    // has to apply on top of it.
    ASSERT_EQ(bar->width(), 125);

    const QSize opened = w.size();
    // Adding one designed size to the whole window leaves the menu bar's share alone and makes the
    // central widget exactly twice as large: 1796 by 1094.
    w.resize(opened + designed);
    QCoreApplication::processEvents();
    ASSERT_EQ(inner->size(), 2 * designed);
    EXPECT_EQ(tree->geometry(), QRect(treeAt.topLeft() * 2, treeAt.size() * 2));
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 2 * points);
    EXPECT_EQ(bar->geometry(), QRect(barAt.topLeft() * 2, QSize(250, barAt.height() * 2)));
    // Column 3 is designed 120 wide, so the doubled window gives it 240.
    EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->columnWidth(3), 240);

    // Down to half the designed size, and back.
    w.resize(opened - designed / 2);
    QCoreApplication::processEvents();
    // QSize rounds when divided: 547 / 2 becomes 274, so designed / 2 is 449 by 274. Taking that
    // from the opening size asks for a height of 547 - 274 = 273, one pixel too few, and the
    // expected 274 shows the window stopping at its minimum.
    EXPECT_EQ(inner->size(), designed / 2) << "half the designed size at the least";
    w.resize(opened);
    QCoreApplication::processEvents();
    EXPECT_EQ(inner->size(), designed);
    // The very same rectangles as at the start: going up, down and back must not add up rounding
    // errors, as scaling from the previous size instead of the designed one could do.
    EXPECT_EQ(tree->geometry(), treeAt);
    EXPECT_EQ(bar->geometry(), barAt);
}

TEST_F(MainWindowTest, ChoosingAListFillsTheGridAndTheBarsAndACategoryHidesThem)
{
    MainWindow &w = open();
    choose(w, "Fruit");
    EXPECT_EQ(shared().CurrentList, QString("Fruit"));
    EXPECT_EQ(w.gridModel()->rowCount(), 10);
    EXPECT_EQ(w.gridModel()->data(w.gridModel()->index(0, 1)).toString(), QString::fromUtf8("苹果"));
    EXPECT_EQ(w.PileList(), QString("Fruit"));
    // 25 pixels for each word: 2, 3 and 5 words give 50, 75 and 125. A zero marks an empty pile,
    // whose bar must be hidden; its width is then not looked at.
    const int widths[5] = {50, 75, 0, 0, 125};
    const char *labels[5] = {"0\n(2)", "1\n(3)", "2\n(0)", "3\n(0)", "4\n(5)"};
    for (int i = 0; i < 5; ++i) {
        // The window is never shown in this test, so isVisible() would be false for all bars.
        // isVisibleTo() tells whether the bar would show together with its window.
        EXPECT_EQ(bar(w, i)->isVisibleTo(&w), widths[i] > 0) << i;
        if (widths[i]) {
            EXPECT_EQ(bar(w, i)->width(), widths[i]) << i;
        }
        EXPECT_EQ(countLabel(w, i)->text(), QString(labels[i])) << i;
    }

    choose(w, "Food");
    EXPECT_EQ(w.SelectedCategory(), QString("Food"));
    EXPECT_EQ(shared().CurrentList, QString("Fruit")) << "a category leaves the current list";
    // The grid still holds the ten words of Fruit, because a category has no rows of its own to
    // put there.
    EXPECT_EQ(w.gridModel()->rowCount(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(bar(w, i)->isVisibleTo(&w)) << i;
    // With no list to count, pile 0 shows empty brackets while pile 4 shows a zero.
    EXPECT_EQ(test::control<QLabel>(w, "Antal_0")->text(), QString("0\n()"));
    EXPECT_EQ(test::control<QLabel>(w, "Antal_4")->text(), QString("4\n(0)"));
}

TEST_F(MainWindowTest, ChangesMadeElsewhereShowAtOnce)
{
    MainWindow &w = open();
    choose(w, "Fruit");
    // Another window moves words between piles and adds one, then says the current list changed.
    ASSERT_TRUE(db.exec("update Fruit set Category = 2 where Category = 4"));
    // Both statements go straight to the database, so the window learns nothing of them until the
    // call below.
    ASSERT_TRUE(db.exec("insert into Fruit (Chinese, Category) values ('26524:', 0)"));
    SharedState::currentListChanged();
    // Ten seeded words and the one added. The five words of pile 4 now stand in pile 2, which was
    // empty.
    EXPECT_EQ(w.gridModel()->rowCount(), 11);
    EXPECT_EQ(test::control<QLabel>(w, "Antal_2")->text(), QString("2\n(5)"));
    EXPECT_EQ(test::control<QLabel>(w, "Antal_4")->text(), QString("4\n(0)"));
    // Another window makes a different list current: the main window shows it.
    shared().CurrentList = "Meat";
    // The same call serves both cases: it makes the window read the shared list name again, so it
    // handles changed rows as well as a different list.
    SharedState::currentListChanged();
    EXPECT_EQ(test::control<QLabel>(w, "Label2")->text(), QString("Meat"));
    EXPECT_EQ(w.PileList(), QString("Meat"));
    EXPECT_EQ(w.gridModel()->rowCount(), 0);
    // A font chosen in the font window reaches the grid's cells at once; the column and row
    // heads keep the window's font.
    const QString windowFamily = w.font().family();
    MainWindowHooks::instance()->ChineseFontChanged("AR PL UKai CN");
    EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->font().family(), QString("AR PL UKai CN"));
    EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->horizontalHeader()->font().family(), windowFamily);
    EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->verticalHeader()->font().family(), windowFamily);
}

namespace {
using test::columnOf;

// What the main window's grid shows in the column headed `name`, row by row.
QStringList gridColumn(const MainWindow &w, const char *name)
{
    QStringList out;
    const QAbstractItemModel *m = w.gridModel();
    // Asking for the text of each row makes the model read it from the database. A call before a
    // change therefore leaves the old rows in the model, and a later call shows whether they were
    // dropped.
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, columnOf(m, name)).data().toString();
    return out;
}
} // namespace

TEST_F(MainWindowTest, CellsSavedOnLeavingTheListEditorShowAtOnce)
{
    // The learner edits cells of the current list in the list editor and leaves them unsaved;
    // closing the editor or pressing "Edit Row" asks, and "Yes" saves them: the main window's
    // grid and pile bars show the saved words without a refresh.
    for (const char *leave : {"close", "Command6"}) {
        // The first pass saves its edits to row 1, so the row is put back before each pass;
        // otherwise the second pass would start with the new words and prove nothing.
        ASSERT_TRUE(db.exec("update Fruit set ChineseChars = ?, Translations = 'apple', Category = 0 where ID = 1",
                            {QString::fromUtf8("苹果")}));
        shared().CurrentList = "Fruit";
        MainWindow &w = open();
        ASSERT_EQ(w.PileList(), QString("Fruit"));
        ASSERT_EQ(countLabel(w, 0)->text(), QString("0\n(2)"));
        ASSERT_FALSE(gridColumn(w, "Translations").contains("green apple")); // the grid has read its rows
        ListEditorWindow editor;
        editor.show();
        QTableView *grid = test::control<QTableView>(editor, "DataGrid1");
        QAbstractItemModel *m = grid->model();
        // The edits go to the editor's first row and the checks read ID 1 from the database, so
        // the two must be the same word.
        ASSERT_EQ(m->index(0, columnOf(m, "ID")).data().toInt(), 1);
        ASSERT_TRUE(m->setData(m->index(0, columnOf(m, "Translations")), QStringLiteral("green apple")));
        ASSERT_TRUE(m->setData(m->index(0, columnOf(m, "ChineseChars")), QString::fromUtf8("青苹果")));
        // Moves the word from pile 0 to pile 4, so the counts must go from 2 to 1 and from 5 to 6.
        ASSERT_TRUE(m->setData(m->index(0, columnOf(m, "Category")), 4));
        grid->setCurrentIndex(m->index(0, 0));
        // Cleared so that the list compared below holds just the question asked on leaving. The
        // answer has to be queued before the editor is left, because the question is asked during
        // that call.
        messages.messages.clear();
        messages.answers = {MessageAnswer::Yes};
        // "close" stands for closing the window itself; the other entry is the name of the button
        // to press.
        if (QLatin1String(leave) == QLatin1String("close"))
            editor.close();
        else
            test::control<QPushButton>(editor, leave)->click();
        ASSERT_EQ(messages.texts(), QStringList{ListEditorTexts::UnsavedEdits}) << leave;
        // Read from the table directly, so a stale grid can be told apart from edits that were not
        // saved.
        EXPECT_EQ(db.scalar("select Translations from Fruit where ID = 1").toString(), QString("green apple")) << leave;
        EXPECT_TRUE(gridColumn(w, "Translations").contains("green apple")) << leave;
        EXPECT_TRUE(gridColumn(w, "ChineseChars").contains(QString::fromUtf8("青苹果"))) << leave;
        EXPECT_EQ(countLabel(w, 0)->text(), QString("0\n(1)")) << leave;
        EXPECT_EQ(countLabel(w, 4)->text(), QString("4\n(6)")) << leave;
        // Windows that leaving the editor may have opened are closed before the next pass builds a
        // new main window.
        WindowRegistry::closeAll();
    }
}

TEST_F(MainWindowTest, UpdatedPinyinShowsAtOnce)
{
    ASSERT_TRUE(db.exec("update Fruit set Pinyin = 'ping2 guo3'"));
    shared().CurrentList = "Fruit";
    MainWindow &w = open();
    // Besides checking the start, this makes the grid read the old rows, so the final check fails
    // if they are kept.
    ASSERT_EQ(gridColumn(w, "Pinyin").value(0), QString("ping2 guo3"));
    PinyinUpdateWindow update;
    update.show();
    update.updatePinyin();
    // Tone numbers become marks over the vowels: ping2 turns into píng and guo3 into guǒ, in all
    // ten rows.
    EXPECT_EQ(gridColumn(w, "Pinyin"), QStringList(10, QString::fromUtf8("píng guǒ")));
}

TEST_F(MainWindowTest, TheMenuBarOffersEveryItemInItsMenu)
{
    // What the learner reads in the menu bar, menu by menu, in order.
    const QList<QPair<QString, QStringList>> expected{
        {"File", {"Chinese Font", "Settings", "Statistics", "Backup", "End"}},
        {"Tools", {"Auto Translator", "Dictionary", "Create Sound Files"}},
        {"Add", {"Add Words", "Add Dialogues", "Create Pile lists", "Create lvl files"}},
        {"Edit",
         {"Exchange lists", "Import list from file", "Export list to file", "Edit Lists", "Update pinyin",
          "Create stroke animations", "Download stroke animations"}},
        {"Study",
         {"Study words", "Study characters", "Stroke order review", "Text Annotation", "Dialogues", "Study Radicals",
          "Study Measurewords"}},
        {"Tests",
         {"Multi test", "Drag And Drop", "Calligraphy (beta)", "Write Chinese", "Write Pinyin", "Listen and choose pinyin",
          "Skarvel"}},
        {"Print",
         {"Print Cards", "Print pinyin cards", "Create textfile for printing", "Print Write Sheets",
          "Print Traditional/Simplified Sheets"}},
        {"Help", {"Help", "Tip of the day", "Changelog", "About"}},
    };
    MainWindow &w = open();
    QList<QPair<QString, QStringList>> shown;
    for (QAction *menu : w.menuBar()->actions()) {
        QStringList items;
        // An entry of the menu bar without a menu stays in the result with an empty list, so it
        // would fail the comparison instead of being passed over. Separators and hidden items are
        // left out because the learner cannot choose them.
        if (menu->menu())
            for (QAction *item : menu->menu()->actions())
                if (!item->isSeparator() && item->isVisible())
                    items << item->text();
        shown.append({menu->text(), items});
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MainWindowTest, TheGridShowsTheColumnsOfTheListsKind)
{
    MainWindow &w = open();
    // Headings are compared in lower case, so the letter case in which the database spells its
    // column names does not matter.
    const auto headings = [&] {
        QStringList out;
        for (int c = 0; c < w.gridModel()->columnCount(); ++c)
            out << w.gridModel()->headerData(c, Qt::Horizontal).toString().toLower();
        return out;
    };
    // A study list: the word, its pile and its test counts.
    choose(w, "Fruit");
    EXPECT_EQ(headings(), (QStringList{"id", "chinesechars", "pinyin", "translations", "category", "testdate", "correct", "wrong"}));
    QStringList first;
    // Starts at 1 to skip the ID and ends before the two test counts, which the seeded rows do not
    // set.
    for (int c = 1; c < 6; ++c)
        first << w.gridModel()->index(0, c).data().toString();
    EXPECT_EQ(first, (QStringList{QString::fromUtf8("苹果"), "pingguo", "apple", "0", Clock::todayIso()}));
    // A dialogue list: every column the database holds for it.
    choose(w, "Talk");
    QStringList talkColumns;
    for (const QString &c : db.columns("Talk"))
        talkColumns << c.toLower();
    EXPECT_EQ(headings(), talkColumns);
    // The measure words: the word alone.
    shared().CurrentList = "Measure_words";
    SharedState::currentListChanged();
    // Makes sure the window really switched before its columns are checked. This list is reached
    // through the shared state and not through the tree.
    ASSERT_EQ(test::control<QLabel>(w, "Label2")->text(), QString("Measure_words"));
    EXPECT_EQ(headings(), (QStringList{"id", "chinesechars", "pinyin", "translations"}));
}

TEST_F(MainWindowTest, ListKindsSetTheFlagsAndTheGridColumns)
{
    MainWindow &w = open();
    choose(w, "Talk");
    EXPECT_TRUE(w.IsDialogueList());
    EXPECT_FALSE(w.IsStudyList());
    EXPECT_EQ(w.gridModel()->columnCount(), 5);
    choose(w, "Story");
    // A text list is neither of the two kinds, so code must not take "not a dialogue list" to mean
    // a study list.
    EXPECT_FALSE(w.IsDialogueList());
    EXPECT_FALSE(w.IsStudyList());
    EXPECT_EQ(w.gridModel()->columnCount(), 2);
    // The flag follows a category too: choosing the node Dialogues sets it without any list being
    // chosen.
    choose(w, "Dialogues");
    EXPECT_TRUE(w.IsDialogueList());
    choose(w, "Meat");
    EXPECT_TRUE(w.IsStudyList());
    EXPECT_FALSE(w.IsDialogueList());
}

TEST_F(MainWindowTest, NodesAreToldApartByKindNotByName)
{
    // A list named like a category, from a word database made before such names were refused.
    ASSERT_TRUE(db.exec(WordDatabase::createStatement("Empty", ListKind::Study)));
    // Written straight into the tables, because createList refuses such a name. The check below
    // shows that it does so regardless of letter case: "empty" clashes with "Empty".
    ASSERT_TRUE(db.exec("insert into categories (categoryname, listname) values ('Food', 'Empty')"));
    EXPECT_FALSE(ListCatalogue(db).createList("empty", "Food")); // no new ones
    shared().CurrentList = "Empty";
    MainWindow &w = open();
    // The kind has to be given, since two nodes now carry the same text and a search by name alone
    // could return either.
    QTreeWidgetItem *list = w.findNode("Empty", ListTreeKind::List);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parent()->text(0), QString("Food"));
    EXPECT_EQ(test::control<QTreeWidget>(w, "tvwTables")->currentItem(), list) << "the current list is chosen again, not the category";
    EXPECT_EQ(w.PileList(), QString("Empty"));
    EXPECT_TRUE(w.SelectedCategory().isEmpty());

    // Sets the node directly instead of calling choose(), which searches by text alone. Choosing
    // the category clears the pile list, while the current list keeps the name "Empty", which here
    // still means the list.
    test::control<QTreeWidget>(w, "tvwTables")->setCurrentItem(w.findNode("Empty", ListTreeKind::Category));
    EXPECT_EQ(w.SelectedCategory(), QString("Empty"));
    EXPECT_EQ(shared().CurrentList, QString("Empty"));
    EXPECT_TRUE(w.PileList().isEmpty());
}

TEST_F(MainWindowTest, MenuGuardsRefuseWithTheirMessages)
{
    // Registered before open(), so the window finds them when it decides which menu items to
    // enable. Plain widgets are enough, because the test only looks at whether they are opened.
    WindowRegistry::add("EditDatabase", [] { return new QWidget; });
    WindowRegistry::add("dialogues", [] { return new QWidget; });
    MainWindow &w = open();
    w.show();
    EXPECT_TRUE(test::control<QAction>(w, "EditDatabase")->isEnabled());
    EXPECT_FALSE(test::control<QAction>(w, "draganddrop")->isEnabled()) << "no window registered";
    // Help needs no registered window, so its item is enabled even so.
    EXPECT_TRUE(test::control<QAction>(w, "Helpfile")->isEnabled());

    choose(w, "Talk");
    w.runMenuItem("EditDatabase");
    EXPECT_EQ(messages.last(), QString(texts::NotStudyList));
    // A refused item must leave the main window in place; hiding it without opening another would
    // leave the learner with nothing on screen.
    EXPECT_TRUE(w.isVisible());

    choose(w, "Fruit");
    messages.messages.clear();
    w.runMenuItem("dialogues");
    EXPECT_EQ(messages.last(), QString(texts::NotDialogueList));

    choose(w, "Story");
    messages.messages.clear();
    // Story is neither a study nor a dialogue list, so both items are refused. This test registers
    // no window for either name, yet the message is about the list's kind: that check comes before
    // the window is looked up.
    w.runMenuItem("multitest");
    w.runMenuItem("dialog");
    EXPECT_EQ(messages.texts(), (QStringList{texts::NotStudyList, texts::NotDialogueList}));

    // A study list: the word entry opens and the main window is hidden; asked again, the same
    // instance shows.
    choose(w, "Fruit");
    messages.messages.clear();
    w.runMenuItem("EditDatabase");
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(w.isVisible());
    QWidget *entry = WindowRegistry::get("EditDatabase");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isVisible());
    // The main window was hidden by the first call, so it is brought back as a closing study
    // window would do it.
    w.showMain();
    w.runMenuItem("EditDatabase");
    // The same pointer as before: the registry keeps the window it created and does not call the
    // factory again.
    EXPECT_EQ(WindowRegistry::get("EditDatabase"), entry);
    WindowRegistry::closeAll();
}

TEST_F(MainWindowTest, TipOfTheDayFromTheMenuIsMarked)
{
    WindowRegistry::add("tipofday", [] { return new QWidget; });
    MainWindow &w = open();
    w.runMenuItem("tipofday");
    // The mark lets the tip window tell a request from the menu apart from the one at startup.
    EXPECT_EQ(shared().TipFromMenu, 1);
    ASSERT_TRUE(WindowRegistry::get("tipofday"));
    EXPECT_TRUE(WindowRegistry::get("tipofday")->isVisible());
    WindowRegistry::closeAll();
}

TEST_F(MainWindowTest, MissingDrillGameIsReported)
{
    // Never start the real game from a test: it would outlive the test run.
    MainWindow::setDrillGameProgram(home() + "/no-such-dir/skarvel");
    MainWindow &w = open();
    w.runMenuItem("skarvel");
    // Only the beginning is compared, since the rest of the message may differ from one machine to
    // another.
    EXPECT_TRUE(messages.last().startsWith("The drill game Skarvel could not be started")) << messages.last().toStdString();
    messages.messages.clear();
    MainWindow::setDrillGameProgram("/bin/true"); // starts and ends at once
    w.runMenuItem("skarvel");
    EXPECT_TRUE(messages.messages.isEmpty());
    // The program path is static and would otherwise still point at /bin/true in later tests.
    MainWindow::setDrillGameProgram(QString());
}

TEST_F(MainWindowTest, PileClicksOpenTheReviewOnlyForStudyLists)
{
    FakePileReview::calls.clear();
    // The factory's result is kept as a QWidget, so the main window has to find the
    // PileReviewStarter side of it before it can start the test.
    WindowRegistry::add("pile", [] { return new FakePileReview; });
    MainWindow &w = open();
    w.show();
    choose(w, "Fruit");
    // The review opens on the release of the left button, so no press is sent. The event goes
    // straight to the bar, which needs neither a real pointer nor the focus.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(test::control<QLabel>(w, "picDraw_1"), &release);
    w.pileClick(2); // hidden bar: its frame still opens the review
    choose(w, "Talk");
    w.pileClick(1);
    choose(w, "Food");
    w.pileClick(1);
    // A dialogue list and a category add no entry, and the empty pile 2 of Fruit does.
    EXPECT_EQ(FakePileReview::calls, (QStringList{"Fruit:1", "Fruit:2"}));
    WindowRegistry::closeAll();
}

TEST_F(MainWindowTest, ButtonsCreateAndDeleteListsAndCategories)
{
    MainWindow &w = open();
    // A list (not a category) is chosen.
    test::control<QLineEdit>(w, "Text1")->setText("Veg");
    w.CreateList();
    // List1 is chosen at this point, and a new list needs a category to go into.
    EXPECT_EQ(messages.last(), QString(texts::SelectCategoryFirst));
    EXPECT_FALSE(w.findNode("Veg"));

    choose(w, "Empty");
    // The name box is not filled again: the refusal above kept "Veg" in it.
    w.CreateList();
    ASSERT_TRUE(w.findNode("Veg"));
    EXPECT_EQ(w.findNode("Veg")->parent()->text(0), QString("Empty"));
    EXPECT_EQ(shared().CurrentList, QString("List1")) << "a new list does not become current";

    test::control<QLineEdit>(w, "Text1")->setText("Drinks");
    w.CreateCategory();
    ASSERT_TRUE(w.findNode("Drinks"));
    // Names as learners write them; a name another list or category has is refused.
    choose(w, "Drinks");
    test::control<QLineEdit>(w, "Text1")->setText("HSK 1");
    w.CreateList();
    ASSERT_TRUE(w.findNode("HSK 1", ListTreeKind::List));
    choose(w, "HSK 1");
    EXPECT_EQ(shared().CurrentList, QString("HSK 1"));
    choose(w, "Drinks");
    // Differs from the category "Food" only in letter case. Names are compared without regard to
    // case and across lists and categories, so both calls below are refused.
    test::control<QLineEdit>(w, "Text1")->setText("food");
    w.CreateList();
    EXPECT_EQ(messages.last(), ListKinds::nameRefusal("food", texts::NameTaken));
    // findNode does tell cases apart, as it would otherwise return the node "Food" here.
    EXPECT_FALSE(w.findNode("food"));
    w.CreateCategory();
    EXPECT_EQ(messages.last(), ListKinds::nameRefusal("food", texts::NameTaken));

    choose(w, "Food");
    w.makeChosenCurrent();
    EXPECT_EQ(messages.last(), QString(texts::SelectListFirst));

    // Delete the current list after the question.
    choose(w, "Veg");
    messages.answers = {MessageAnswer::Yes};
    // Deleting the current list must leave a valid one behind, so List1 becomes current both in
    // the shared state and in the tree, and the table itself is dropped.
    w.deleteCurrentList();
    EXPECT_FALSE(w.findNode("Veg"));
    EXPECT_EQ(shared().CurrentList, QString("List1"));
    EXPECT_EQ(test::control<QTreeWidget>(w, "tvwTables")->currentItem()->text(0), QString("List1"));
    EXPECT_FALSE(db.tableExists("Veg"));

    // Delete a category with its lists while one of them is current.
    choose(w, "Meat");
    // Choosing the category leaves Meat current, which is the case wanted here: deleting Food
    // removes the current list along with Fruit, and List1 has to take over.
    choose(w, "Food");
    messages.answers = {MessageAnswer::Yes};
    w.deleteCategory();
    EXPECT_FALSE(w.findNode("Food"));
    EXPECT_FALSE(db.tableExists("Fruit"));
    EXPECT_EQ(shared().CurrentList, QString("List1"));

    choose(w, "System");
    // No answer is queued, as System is refused before any question is asked.
    messages.messages.clear();
    w.deleteCategory();
    EXPECT_EQ(messages.last(), QString(texts::NoValidCategory));
}

TEST_F(MainWindowTest, DeleteRowRemovesTheGridsCurrentRowAndRedrawsThePiles)
{
    MainWindow &w = open();
    choose(w, "Fruit");
    // Row 9 is the last of the ten seeded words, and the last five went into pile 4. Its count
    // therefore drops from 5 to 4.
    test::control<QTableView>(w, "DataGrid1")->setCurrentIndex(w.gridModel()->index(9, 1)); // a pile-4 word
    w.DeleteCurrentRow();
    EXPECT_EQ(db.scalar("select count(*) from Fruit").toInt(), 9);
    EXPECT_EQ(w.gridModel()->rowCount(), 9);
    EXPECT_EQ(test::control<QLabel>(w, "Antal_4")->text(), QString("4\n(4)"));
}

namespace {
// Sends Ctrl+End straight to the widget, so it works without the keyboard focus. sendEvent returns
// after the event was handled, so the new current row can be checked at once.
void ctrlEnd(QWidget *grid)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
}
} // namespace

TEST_F(MainWindowTest, GridFetchesLargeListsLazily)
{
    // One transaction for all rows, as a commit for each of 10000 inserts would be slow. It has to
    // be committed before the window opens, because the window reads through a connection of its
    // own.
    Transaction tx(db);
    for (int i = 0; i < 10000; ++i)
        db.exec("insert into Meat (Chinese, ChineseChars, Category) values ('32905:', ?, ?)", {QString::number(i), i % 5});
    tx.commit();
    MainWindow &w = open();
    choose(w, "Meat");
    ListGridModel *model = w.gridModel();
    EXPECT_EQ(model->rowCount(), 10000) << "the grid knows every row at once";
    EXPECT_LE(model->pagesRead(), 2) << "but reads only the rows it shows";
    // The pile is i % 5, which puts 2000 of the 10000 words in each. The count comes from the
    // database, not from the few rows that were read.
    EXPECT_EQ(test::control<QLabel>(w, "Antal_3")->text(), QString("3\n(2000)"));

    // Ctrl+End reaches the last row; the pages around it and back at the start read right.
    test::control<QTableView>(w, "DataGrid1")->setCurrentIndex(model->index(0, 1));
    ctrlEnd(test::control<QTableView>(w, "DataGrid1"));
    EXPECT_EQ(test::control<QTableView>(w, "DataGrid1")->currentIndex().row(), 9999);
    // Noted before the loop below, which reads further pages itself.
    const int pagesAfterEnd = model->pagesRead();
    EXPECT_LE(pagesAfterEnd, 6);
    // Each word's text is its row number, so a row taken from the wrong page shows at once. The
    // rows lie on both sides of likely borders: 9744 is 10000 - 256, and 255 and 256 are
    // neighbours across a multiple of 256.
    for (int row : {9999, 9744, 9743, 9500, 5000, 256, 255, 0})
        EXPECT_EQ(model->data(model->index(row, 1)).toString(), QString::number(row)) << row;
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString("ChineseChars"));
    // Row 10000 is one past the last, as rows count from 0; asking for it gives an invalid value.
    EXPECT_FALSE(model->data(model->index(10000, 1)).isValid());
}

TEST_F(MainWindowTest, HelpItemsOpenTheirFilesAndEndClosesEveryWindow)
{
    WindowRegistry::add("stats", [] { return new QWidget; });
    MainWindow &w = open();
    w.show();
    w.runMenuItem("Changelog");
    EXPECT_EQ(HelpWindow::instance()->currentFile(), QString("changelog.rtf"));
    w.runMenuItem("Helpfile");
    EXPECT_EQ(HelpWindow::instance()->currentFile(), QString("frmtrace.rtf"));
    w.runMenuItem("stats");
    // A QPointer turns null when its widget is deleted, so the check after "End" can tell a
    // destroyed window from a hidden one.
    QPointer<QWidget> stats = WindowRegistry::get("stats");
    ASSERT_TRUE(stats);
    EXPECT_TRUE(stats->isVisible());
    EXPECT_TRUE(HelpWindow::instance()->isVisible());

    w.runMenuItem("End");
    EXPECT_FALSE(stats) << "feature windows are destroyed";
    // The help window is asked for again here, so it has to be hidden rather than counted among
    // the destroyed windows.
    EXPECT_FALSE(HelpWindow::instance()->isVisible());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, TiledBackgroundUsesTheTilePicture)
{
    // Tried before the picture is written, so this widget meets the case without a tile.
    QWidget plain;
    TileBackground(&plain);
    EXPECT_FALSE(plain.autoFillBackground()) << "no tile picture: the window keeps its colour";
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // Qt commonly reads GIF files but cannot write them, so the fallback stores PNG data under the
    // same name. Loading must then go by the content and not by the file's ending.
    ASSERT_TRUE(tile.save(home() + "/2.gif", "GIF") || tile.save(home() + "/2.gif", "PNG"));
    QWidget tiled;
    // No multiple of the 8 pixel tile: pixel (29, 19) lies in the fourth tile across and the third
    // down, both cut off by the edge. A picture drawn once or only in whole tiles would miss it.
    tiled.resize(30, 20);
    TileBackground(&tiled);
    EXPECT_TRUE(tiled.autoFillBackground());
    const QImage shot = tiled.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(29, 19)), QColor(Qt::red)) << "tiles reach the far corner";
}

TEST_F(MainWindowTest, OpeningShowsTheCurrentListsPilesAsAgedAndCountedByTheWindow)
{
    // Fruit is current; some of its words were last tested long ago, so the opening ages them
    // (30 and 90 days by default) before the piles are counted for the bars.
    const QDate today = Clock::today();
    // Added to the seeded words. The two words of pile 1 at 40 days are past 30 and move to pile
    // 2; those of piles 1 and 2 at 100 days are past 90 and move to pile 3. The word at 5 days
    // stays, and so do the ones in piles 3 and 0 in spite of their 400 days.
    const struct {
        int pile;
        int daysAgo;
    } rows[] = {{1, 40}, {1, 40}, {1, 100}, {2, 100}, {2, 5}, {3, 400}, {0, 400}};
    for (const auto &r : rows)
        ASSERT_TRUE(db.exec("insert into Fruit (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                            "values ('1:', 'x', 'x', 'x', ?, ?)",
                            {r.pile, Clock::isoDate(today.addDays(-r.daysAgo))}));
    shared().CurrentList = "Fruit";
    MainWindow &w = open();
    ASSERT_EQ(w.PileList(), QString("Fruit"));
    // Before: piles 0..4 held 3, 6, 2, 1, 5; after the ageing 3, 3, 3, 3, 5.
    const auto counted = Piles::count(db, "Fruit");
    ASSERT_TRUE(counted);
    EXPECT_EQ(*counted, (PileCounts{3, 3, 3, 3, 5}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(countLabel(w, i)->text(), QStringLiteral("%1\n(%2)").arg(i).arg(*(*counted)[i])) << i;

    // Later drawings count again on the window's own connection.
    ASSERT_TRUE(db.exec("delete from Fruit where Category = 4"));
    // The rows were deleted on another connection, so the window still shows the old count until
    // it is told to draw again.
    w.refresh();
    EXPECT_EQ(test::control<QLabel>(w, "Antal_4")->text(), QString("4\n(0)"));
    EXPECT_EQ(test::control<QLabel>(w, "Antal_1")->text(), QString("1\n(3)"));
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsInTheOrderTheyStand)
{
    MainWindow &w = open();
    w.show();
    // What Tab reaches from the name box, as Qt's focus chain gives it.
    QStringList reached;
    QWidget *at = test::control<QLineEdit>(w, "Text1");
    // Checked at the end because the walk begins at one of its own stopping points. The focus
    // chain is a ring, so coming back to the name box ends the loop even if the grid is not in it.
    do {
        // The chain also holds labels, hidden controls and disabled ones; Tab stops only where all
        // three conditions hold.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&w) && at->isEnabled())
            reached << at->objectName();
        at = at->nextInFocusChain();
    } while (at != test::control<QLineEdit>(w, "Text1") && at != test::control<QTableView>(w, "DataGrid1"));
    // The loop ends on reaching the grid without recording it, so it is added here. Had the walk
    // come round to the name box instead, "Text1" would stand last and the comparison would fail.
    reached << at->objectName();
    // The name box, the top row of buttons left to right, the second row, the tree, the grid.
    EXPECT_EQ(reached, QStringList({"Text1", "Cmd1", "Cmd2", "Cmd3", "Cmd5", "cmd6", "Cmd4", "Cmd7", "tvwTables",
                                    "DataGrid1"}));
}

namespace {
// Records which windows are raised, in order.
class RaiseRecorder : public QObject {
public:
    // Installed on the application, it sees the events of all objects. The type check has to come
    // before the cast, and child widgets are left out because they too can change their stacking
    // order. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            raised << watched->objectName();
        return false;
    }
    QStringList raised;
};
} // namespace

TEST_F(MainWindowTest, WindowsOpenBesideStayAboveTheMainWindowWhenItComesBack)
{
    // Statistics and Settings stay open while a test hides the main window; when the test
    // returns, the main window must not cover them.
    MainWindow &w = open();
    w.show();
    QWidget statistics, settings, closedTest; // the test window is closed: it stays hidden
    // The recorder notes object names, so each window needs one to be recognised; the main
    // window's own is "frmTrace".
    statistics.setObjectName("FrmListStats");
    settings.setObjectName("Settings");
    closedTest.setObjectName("FrmTests");
    statistics.show();
    settings.show();
    w.hide();
    RaiseRecorder recorder;
    // Installed only after the windows were shown and the main window hidden, so the record begins
    // with the return.
    qApp->installEventFilter(&recorder);
    MainWindowHooks::instance()->showMain();
    // The window manager activates the main window (raising it once more): they go above it then.
    const QDeadlineTimer deadline(10000);
    // Activation arrives from the window manager at a time of its own, so events are handled until
    // the main window is active and another window was raised last. After ten seconds the loop
    // gives up and the checks below report the failure.
    while (!(w.isActiveWindow() && !recorder.raised.isEmpty() && recorder.raised.last() != "frmTrace") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(w.isActiveWindow());
    qApp->removeEventFilter(&recorder);
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(recorder.raised.isEmpty());
    EXPECT_EQ(recorder.raised.first(), "frmTrace");
    // Only what was raised after the main window's last raise is sure to lie above it; earlier
    // raises may have been covered again.
    QStringList above = recorder.raised.mid(recorder.raised.lastIndexOf("frmTrace") + 1);
    // The order between the two windows is left open, so the names are sorted before comparing.
    // The hidden FrmTests must be missing.
    above.sort();
    EXPECT_EQ(above, (QStringList{"FrmListStats", "Settings"}));
}

TEST_F(MainWindowTest, ComingBackMinimisedFromAnotherWindowItIsShownNormally)
{
    // Once the program had minimised the main window (the translator) and the window manager
    // restored it, the window manager maps it minimised the next time it is shown after being
    // hidden; the learner would find no main window after closing a study window.
    MainWindow &w = open();
    w.show();
    w.hide();
    MainWindowHooks::instance()->showMain(); // a window's close ...
    MainWindowHooks::instance()->showMain(); // ... and its Return both bring it back
    w.setWindowState(Qt::WindowMinimized);   // what the window manager reports
    const QDeadlineTimer deadline(10000);
    // The restoring happens through events, so it is awaited here and not expected at once. The
    // same deadline also covers the wait for activation further down.
    while (w.isMinimized() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());

    // Once it is back and active, minimising it stays the learner's choice.
    while (!w.isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(w.isActiveWindow());
    w.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    // A second round, so that a restore queued while the first one ran would also have taken
    // effect before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isMinimized());
}
