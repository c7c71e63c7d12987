#include "../service_fixture.h"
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

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace brivola;

class ListExchangeWindowTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
        ASSERT_TRUE(db.exec("insert into List1(Chinese, Pinyin, Translations) values ('20013:', 'zhong1', 'middle')"));
        MainWindowHooks::set(&hooks);
        serverSql("insert into tablenames(tableid, tablename) values (12, 'Animals')");
        serverSql("insert into tableentries values (12, '29483:', 'mao1', 'cat', 2)");
        window = new ListExchangeWindow(nullptr, transport);
    }
    void TearDown() override
    {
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
    EXPECT_EQ(window->findChild<QPushButton *>("Command5"), window->m_uploadButton);
    EXPECT_EQ(ui::buttonCaption(window->m_connectButton), "Connect to Server");
    EXPECT_TRUE(window->m_connectButton->isEnabled());
    EXPECT_FALSE(window->m_refreshButton->isEnabled());
    EXPECT_FALSE(window->m_copyButton->isEnabled());
    EXPECT_FALSE(window->m_uploadButton->isEnabled());
    EXPECT_EQ(window->m_serverLists->currentText(), ExchangeTexts::ServerListsPrompt);
    EXPECT_EQ(window->m_localLists->currentText(), "List1");
    EXPECT_EQ(window->m_categories->currentText(), ExchangeTexts::CategoriesPrompt);
    EXPECT_EQ(window->shownLocalTable(), "List1");
    EXPECT_EQ(window->m_localGrid->model()->rowCount(), 1);
    EXPECT_EQ(window->m_categories->findText("Texts"), -1);
}

TEST_F(ListExchangeWindowTest, ConnectChooseCopyUploadAndRefresh)
{
    window->m_localLists->setEditText("typed");
    window->m_connectButton->click();
    EXPECT_TRUE(window->m_refreshButton->isEnabled());
    ASSERT_EQ(window->m_serverLists->count(), 1);
    EXPECT_EQ(window->m_serverLists->itemText(0), "12:Animals");
    EXPECT_EQ(window->m_localLists->currentText(), "typed"); // Connect keeps the local box's text

    window->m_serverLists->setCurrentIndex(0);
    window->serverListChosen();
    EXPECT_TRUE(window->m_copyButton->isEnabled());
    EXPECT_EQ(window->m_serverGrid->model()->rowCount(), 1);
    EXPECT_EQ(window->m_serverGrid->model()->headerData(1, Qt::Horizontal).toString(), "chinese");
    // The server's words show as characters, not as their code numbers.
    EXPECT_EQ(window->m_serverGrid->model()->index(0, 1).data().toString(), QString::fromUtf8("\xe7\x8c\xab"));

    window->m_categories->setEditText("Pets");
    window->m_copyButton->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(window->m_localLists->currentText(), "Animals");
    EXPECT_EQ(window->shownLocalTable(), "Animals");
    EXPECT_EQ(window->m_localGrid->model()->rowCount(), 1);

    window->m_localLists->setCurrentIndex(window->m_localLists->findText("List1"));
    window->localListChosen();
    EXPECT_TRUE(window->m_uploadButton->isEnabled());
    EXPECT_EQ(window->shownLocalTable(), "List1");
    window->m_uploadButton->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(window->m_serverLists->currentText(), "List1");
    EXPECT_EQ(window->m_localLists->currentText(), "List1");
    EXPECT_EQ(window->m_serverLists->count(), 2);
    EXPECT_EQ(window->m_serverGrid->model()->rowCount(), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'middle'"), 1);

    window->m_refreshButton->click();
    EXPECT_EQ(window->m_serverLists->currentText(), ExchangeTexts::ServerListsPrompt);
    EXPECT_EQ(window->m_localLists->currentText(), ExchangeTexts::MyListsAfterRefresh);
}

TEST_F(ListExchangeWindowTest, UnreachableServiceIsSaidAndWindowStaysUsable)
{
    server->close();
    window->m_connectButton->click();
    EXPECT_TRUE(messages.last().startsWith("Could not reach the web service at 127.0.0.1:")) << messages.last().toStdString();
    EXPECT_EQ(window->m_serverLists->count(), 0);
    EXPECT_TRUE(window->m_connectButton->isEnabled());
    window->m_localLists->setEditText("NoSuchTable");
    window->localListChosen();
    EXPECT_EQ(window->shownLocalTable(), "");
}

TEST_F(ListExchangeWindowTest, ALongLocalListShownBelowLeavesAnotherProgramsChangesVisibleAndWritable)
{
    {
        Database words;
        ASSERT_TRUE(WordDatabase::open(words));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Long", ListKind::Study)));
        ASSERT_TRUE(words.exec("insert into categories(categoryname, listname) values ('Mine', 'Long')"));
        ASSERT_TRUE(words.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                               "insert into Long(Chinese, Pinyin, Translations) select '20013:', 'zhong1', i from n"));
    }
    window->m_localLists->setEditText("Long");
    window->localListChosen();
    EXPECT_EQ(window->shownLocalTable(), "Long");
    window->m_connectButton->click();

    // Another brivola on the same folder adds a list while the window shows the long one.
    {
        Database other;
        ASSERT_TRUE(WordDatabase::open(other));
        ASSERT_TRUE(other.exec(WordDatabase::createStatement("Verbs", ListKind::Study)));
        ASSERT_TRUE(other.exec("insert into categories(categoryname, listname) values ('Mine', 'Verbs')"));
    }
    window->m_refreshButton->click();
    EXPECT_NE(window->m_localLists->findText("Verbs"), -1);

    window->m_serverLists->setCurrentIndex(0);
    window->serverListChosen();
    window->m_categories->setEditText("Pets");
    window->m_copyButton->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    Database check;
    ASSERT_TRUE(WordDatabase::open(check));
    EXPECT_EQ(check.scalar("select count(*) from Animals").toInt(), 1);
}

TEST_F(ListExchangeWindowTest, ClosingShowsTheMainWindow)
{
    window->close();
    EXPECT_EQ(hooks.shown, 1);
}

class AnimationStatisticsWindowTest : public test::ServiceFixture {};

TEST_F(AnimationStatisticsWindowTest, EachClickRebuildsTheList)
{
    AnimationStatisticsWindow stats(nullptr, transport);
    EXPECT_TRUE(stats.windowTitle().isEmpty());
    EXPECT_EQ(ui::buttonCaption(stats.m_connectButton), "Connect to server");
    serverSql("insert into chinese(nummer, madeby) values (1, 'anna'), (2, 'anna'), (3, 'bo'), (4, '')");
    stats.showStatistics();
    stats.showStatistics();
    ASSERT_EQ(stats.m_statistics->count(), 4);
    EXPECT_EQ(stats.m_statistics->item(0)->text(), "Total Number of aninmations in database= 3 out of 21204 possible");
    EXPECT_EQ(stats.m_statistics->item(1)->text(), " ");
    EXPECT_EQ(stats.m_statistics->item(2)->text(), "#1 : anna     2 = 00.01%");
    EXPECT_EQ(stats.m_statistics->item(3)->text(), "#2 : bo     1 = 00.00%");
}

TEST(WebserviceWindowRegistry, MenuItemsOpenTheWindows)
{
    registerWebserviceWindows();
    for (const char *item : {"exchangelists", "FrmStats"})
        EXPECT_TRUE(WindowRegistry::has(item)) << item;
    EXPECT_NE(dynamic_cast<WebServiceUpdates *>(ProgramUpdates::instance()), nullptr) << "the about window's update check";
    ProgramUpdates::set(nullptr);
}
