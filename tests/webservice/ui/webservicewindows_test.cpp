/*
 * Runs the list exchange window and the animation statistics window against a test server and
 * checks button states, grids, messages and the rows on both sides. In the exchange window,
 * connecting fills the box of server lists, choosing one loads it into DataGrid1 and allows
 * copying, and choosing a local list loads DataGrid2 and allows uploading. The tests follow that
 * order, because the buttons stay disabled until their step is reached. Some tests open their own
 * database connection to prepare local lists or to act as a second program. The statistics tests
 * fill a server table and read the lines shown.
 */
#include "../service_fixture.h"
#include "control.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "webservice/listexchange.h"
#include "webservice/serviceconfig.h"
#include "webservice/ui/listexchangewindow.h"
#include "webservice/ui/animationstatisticswindow.h"
#include "webservice/ui/webservicewindows.h"
#include "webservice/ui/widgetplaces.h"
#include "webservice/updatecheck.h"
#include "webservice/webupdates.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace brivola;
using brivola::test::control;

// Prepares one word in the local List1 and one list, Animals with id 12, on the server. The window
// is built last because it shows the local list as soon as it is constructed.
class ListExchangeWindowTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
        // Words are stored as decimal code points, each followed by a colon: 20013 is U+4E2D, 中,
        // and 29483 below is U+732B, 猫.
        ASSERT_TRUE(db.exec("insert into List1(Chinese, Pinyin, Translations) values ('20013:', 'zhong1', 'middle')"));
        MainWindowHooks::set(&hooks);
        serverSql("insert into tablenames(tableid, tablename) values (12, 'Animals')");
        serverSql("insert into tableentries values (12, '29483:', 'mao1', 'cat', 2)");
        window = new ListExchangeWindow(nullptr, transport);
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it uses. If it has already been
        // destroyed, the QPointer is null and the delete does nothing.
        delete window.data();
        MainWindowHooks::set(nullptr);
        ServiceFixture::TearDown();
    }
    QPointer<ListExchangeWindow> window;
    test::CountingHooks hooks;
};

TEST_F(ListExchangeWindowTest, LoadsWithCurrentListAndOnlyConnectEnabled)
{
    EXPECT_EQ(window->windowTitle(), "Exchange lists");
    EXPECT_EQ(window->objectName(), "exchange");
    EXPECT_EQ(ui::buttonCaption(control<QPushButton>(*window, "Command1")), "Connect to Server");
    EXPECT_TRUE(control<QPushButton>(*window, "Command1")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*window, "Command2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*window, "Command3")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*window, "Command5")->isEnabled());
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->currentText(), ExchangeTexts::ServerListsPrompt);
    EXPECT_EQ(control<QComboBox>(*window, "Combo2")->currentText(), "List1");
    EXPECT_EQ(control<QComboBox>(*window, "Combo3")->currentText(), ExchangeTexts::CategoriesPrompt);
    EXPECT_EQ(window->shownLocalTable(), "List1");
    EXPECT_EQ(control<QTableView>(*window, "DataGrid2")->model()->rowCount(), 1);
    // Texts must not be offered as a category.
    EXPECT_EQ(control<QComboBox>(*window, "Combo3")->findText("Texts"), -1);
}

TEST_F(ListExchangeWindowTest, ConnectChooseCopyUploadAndRefresh)
{
    control<QComboBox>(*window, "Combo2")->setEditText("typed");
    control<QPushButton>(*window, "Command1")->click();
    EXPECT_TRUE(control<QPushButton>(*window, "Command2")->isEnabled());
    ASSERT_EQ(control<QComboBox>(*window, "Combo1")->count(), 1);
    // Items are written as id, colon, name, so the id can be had from the chosen text.
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->itemText(0), "12:Animals");
    EXPECT_EQ(control<QComboBox>(*window, "Combo2")->currentText(), "typed"); // Connect keeps the local box's text

    control<QComboBox>(*window, "Combo1")->setCurrentIndex(0);
    // The handler is called directly, since setting an index in code is not a user's choice and
    // does not emit QComboBox's activated signal.
    window->serverListChosen();
    EXPECT_TRUE(control<QPushButton>(*window, "Command3")->isEnabled());
    EXPECT_EQ(control<QTableView>(*window, "DataGrid1")->model()->rowCount(), 1);
    EXPECT_EQ(control<QTableView>(*window, "DataGrid1")->model()->headerData(1, Qt::Horizontal).toString(), "chinese");
    // The server's words show as characters, not as their code numbers.
    EXPECT_EQ(control<QTableView>(*window, "DataGrid1")->model()->index(0, 1).data().toString(), QString::fromUtf8("\xe7\x8c\xab"));

    control<QComboBox>(*window, "Combo3")->setEditText("Pets");
    control<QPushButton>(*window, "Command3")->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    // After the copy the window moves on to the new local list: both the box and the lower grid
    // show Animals, with its single word.
    EXPECT_EQ(control<QComboBox>(*window, "Combo2")->currentText(), "Animals");
    EXPECT_EQ(window->shownLocalTable(), "Animals");
    EXPECT_EQ(control<QTableView>(*window, "DataGrid2")->model()->rowCount(), 1);

    control<QComboBox>(*window, "Combo2")->setCurrentIndex(control<QComboBox>(*window, "Combo2")->findText("List1"));
    window->localListChosen();
    EXPECT_TRUE(control<QPushButton>(*window, "Command5")->isEnabled());
    EXPECT_EQ(window->shownLocalTable(), "List1");
    control<QPushButton>(*window, "Command5")->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->currentText(), "List1");
    EXPECT_EQ(control<QComboBox>(*window, "Combo2")->currentText(), "List1");
    // Animals from SetUp and the List1 just uploaded make two.
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->count(), 2);
    EXPECT_EQ(control<QTableView>(*window, "DataGrid1")->model()->rowCount(), 1);
    // The word middle was put only into the local List1, so finding it here proves that the row
    // itself reached the server.
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'middle'"), 1);

    control<QPushButton>(*window, "Command2")->click();
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->currentText(), ExchangeTexts::ServerListsPrompt);
    // Refreshing puts both boxes back to their prompts, so the names chosen before are no longer
    // shown.
    EXPECT_EQ(control<QComboBox>(*window, "Combo2")->currentText(), ExchangeTexts::MyListsAfterRefresh);
}

// A name the service takes for a look-alike is asked for again: the prompt shows the letters
// that made it one, and cancelling it says the name was not taken and the upload was taken back.
TEST_F(ListExchangeWindowTest, ThePromptForAnotherNameShowsTheLookalikeLettersAndCancellingSaysWhatHappened)
{
    Database db;
    ASSERT_TRUE(WordDatabase::open(db));
    serverSql("insert into tablenames(tablename) values ('TAXI')");
    const QString lookalike = QString::fromUtf8("\u0422\u0410\u0425\u0406"); // all Cyrillic
    ASSERT_TRUE(db.exec(WordDatabase::createStatement(lookalike, ListKind::Study)));
    ASSERT_TRUE(db.exec("insert into " + quoteIdentifier(lookalike) + "(Chinese, Pinyin, Translations) values ('1:', 'a', 'b')"));
    db.close();
    // The window from SetUp was built before this list existed, so a new one is made that starts
    // with it in place.
    delete window.data();
    window = new ListExchangeWindow(nullptr, transport);
    control<QComboBox>(*window, "Combo2")->setEditText(lookalike);
    // The prompt is answered once it shows (the requests before it run the event loop too).
    QString prompt;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&prompt, &answer] {
        // uploadList does not return while the prompt is open, so the answer has to come from a
        // timer running in the dialog's event loop. A tick that finds no input dialog does nothing
        // and the next one tries again.
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            answer.stop();
            // The text is copied before the dialog is rejected, because the dialog may be gone
            // once uploadList goes on.
            prompt = dialog->labelText();
            dialog->reject();
        }
    });
    answer.start(10);
    window->uploadList();
    // Covers the case where no prompt appeared; the timer would otherwise go on ticking.
    answer.stop();
    EXPECT_TRUE(prompt.contains("(U+0410 CYRILLIC CAPITAL LETTER A)")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("looks like the name of the shared list TAXI")) << prompt.toStdString();
    EXPECT_TRUE(messages.last().startsWith("The list " + lookalike + " was not uploaded: A shared list cannot be called"))
        << messages.last().toStdString();
    EXPECT_TRUE(messages.last().endsWith("No other name was given, so the upload was taken back from the server."));
    // Animals from SetUp and TAXI remain; a third row would mean that the refused upload was left
    // on the server.
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 2);
}

TEST_F(ListExchangeWindowTest, UnreachableServiceIsSaidAndWindowStaysUsable)
{
    server->close();
    control<QPushButton>(*window, "Command1")->click();
    // Only the start is compared, up to the colon before the port.
    EXPECT_TRUE(messages.last().startsWith("Could not reach the web service at 127.0.0.1:")) << messages.last().toStdString();
    EXPECT_EQ(control<QComboBox>(*window, "Combo1")->count(), 0);
    EXPECT_TRUE(control<QPushButton>(*window, "Command1")->isEnabled());
    control<QComboBox>(*window, "Combo2")->setEditText("NoSuchTable");
    window->localListChosen();
    // A name with no table behind it leaves nothing shown, instead of keeping the list shown
    // before.
    EXPECT_EQ(window->shownLocalTable(), "");
}

TEST_F(ListExchangeWindowTest, ALongLocalListShownBelowLeavesAnotherProgramsChangesVisibleAndWritable)
{
    {
        Database words;
        ASSERT_TRUE(WordDatabase::open(words));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Long", ListKind::Study)));
        ASSERT_TRUE(words.exec("insert into categories(categoryname, listname) values ('Mine', 'Long')"));
        // Counts i from 1 to 600 and writes a row for each. A grid that fetched only part of so
        // long a list could keep its select open, and in SQLite an open read can stop other
        // connections from committing.
        ASSERT_TRUE(words.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                               "insert into Long(Chinese, Pinyin, Translations) select '20013:', 'zhong1', i from n"));
    }
    control<QComboBox>(*window, "Combo2")->setEditText("Long");
    window->localListChosen();
    EXPECT_EQ(window->shownLocalTable(), "Long");
    control<QPushButton>(*window, "Command1")->click();

    // Another brivola on the same folder adds a list while the window shows the long one.
    {
        Database other;
        ASSERT_TRUE(WordDatabase::open(other));
        // This write must succeed while the window still shows Long; it fails if the window holds
        // a lock on the database.
        ASSERT_TRUE(other.exec(WordDatabase::createStatement("Verbs", ListKind::Study)));
        ASSERT_TRUE(other.exec("insert into categories(categoryname, listname) values ('Mine', 'Verbs')"));
    }
    control<QPushButton>(*window, "Command2")->click();
    // The refresh has to read the lists anew: Verbs was added through another connection.
    EXPECT_NE(control<QComboBox>(*window, "Combo2")->findText("Verbs"), -1);

    control<QComboBox>(*window, "Combo1")->setCurrentIndex(0);
    window->serverListChosen();
    control<QComboBox>(*window, "Combo3")->setEditText("Pets");
    control<QPushButton>(*window, "Command3")->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    Database check;
    ASSERT_TRUE(WordDatabase::open(check));
    // Read through a fresh connection, so the copied word must really have been committed and not
    // just be visible to the window.
    EXPECT_EQ(check.scalar("select count(*) from Animals").toInt(), 1);
}

TEST_F(ListExchangeWindowTest, ClosingShowsTheMainWindow)
{
    window->close();
    // Closing calls the main window hook exactly once.
    EXPECT_EQ(hooks.shown, 1);
}

class AnimationStatisticsWindowTest : public test::ServiceFixture {};

TEST_F(AnimationStatisticsWindowTest, EachClickRebuildsTheList)
{
    AnimationStatisticsWindow stats(nullptr, transport);
    EXPECT_TRUE(stats.windowTitle().isEmpty());
    EXPECT_EQ(ui::buttonCaption(control<QPushButton>(stats, "Command4")), "Connect to server");
    serverSql("insert into chinese(nummer, madeby) values (1, 'anna'), (2, 'anna'), (3, 'bo'), (4, '')");
    stats.showStatistics();
    // The second call must replace the lines of the first; if it appended them, the count below
    // would be 8 and not 4.
    stats.showStatistics();
    ASSERT_EQ(control<QListWidget>(stats, "list2")->count(), 4);
    // Four rows were inserted, but the one with an empty maker is left out of the total and gets
    // no rank.
    EXPECT_EQ(control<QListWidget>(stats, "list2")->item(0)->text(), "Total Number of aninmations in database= 3 out of 21204 possible");
    EXPECT_EQ(control<QListWidget>(stats, "list2")->item(1)->text(), " ");
    // 2 of 21204 is 0.0094 percent, rounded to 00.01; the 1 of the next line is 0.0047 percent and
    // rounds down to 00.00.
    EXPECT_EQ(control<QListWidget>(stats, "list2")->item(2)->text(), "#1 : anna     2 = 00.01%");
    EXPECT_EQ(control<QListWidget>(stats, "list2")->item(3)->text(), "#2 : bo     1 = 00.00%");
}

TEST(WebserviceWindowRegistry, MenuItemsOpenTheWindows)
{
    registerWebserviceWindows();
    for (const char *item : {"exchangelists", "FrmStats"})
        EXPECT_TRUE(WindowRegistry::has(item)) << item;
    // Registering the windows also installs the update checker, and the cast shows that it is the
    // one that asks the web service.
    EXPECT_NE(dynamic_cast<WebServiceUpdates *>(ProgramUpdates::instance()), nullptr) << "the about window's update check";
    ProgramUpdates::set(nullptr);
}
