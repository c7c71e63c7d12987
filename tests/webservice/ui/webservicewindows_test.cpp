#include "../service_fixture.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "webservice/listexchange.h"
#include "webservice/serviceconfig.h"
#include "webservice/ui/exchange.h"
#include "webservice/ui/frmstats.h"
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

class ExchangeWindowTest : public test::ServiceFixture {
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
        window = new exchange(nullptr, transport);
    }
    void TearDown() override
    {
        delete window.data();
        MainWindowHooks::set(nullptr);
        ServiceFixture::TearDown();
    }
    QPointer<exchange> window;
    test::CountingHooks hooks;
};

TEST_F(ExchangeWindowTest, LoadsWithCurrentListAndOnlyConnectEnabled)
{
    EXPECT_EQ(window->windowTitle(), "Exchange lists");
    EXPECT_EQ(ui::buttonCaption(window->Command1), "Connect to Server");
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_FALSE(window->Command5->isEnabled());
    EXPECT_EQ(window->Combo1->currentText(), ExchangeTexts::ServerListsPrompt);
    EXPECT_EQ(window->Combo2->currentText(), "List1");
    EXPECT_EQ(window->Combo3->currentText(), ExchangeTexts::CategoriesPrompt);
    EXPECT_EQ(window->shownLocalTable(), "List1");
    EXPECT_EQ(window->DataGrid2->model()->rowCount(), 1);
    EXPECT_EQ(window->Combo3->findText("Texts"), -1);
}

TEST_F(ExchangeWindowTest, ConnectChooseCopyUploadAndRefresh)
{
    window->Combo2->setEditText("typed");
    window->Command1->click();
    EXPECT_TRUE(window->Command2->isEnabled());
    ASSERT_EQ(window->Combo1->count(), 1);
    EXPECT_EQ(window->Combo1->itemText(0), "12:Animals");
    EXPECT_EQ(window->Combo2->currentText(), "typed"); // Connect keeps the local box's text

    window->Combo1->setCurrentIndex(0);
    window->Combo1_Click();
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_EQ(window->DataGrid1->model()->rowCount(), 1);
    EXPECT_EQ(window->DataGrid1->model()->headerData(1, Qt::Horizontal).toString(), "chinese");

    window->Combo3->setEditText("Pets");
    window->Command3->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(window->Combo2->currentText(), "Animals");
    EXPECT_EQ(window->shownLocalTable(), "Animals");
    EXPECT_EQ(window->DataGrid2->model()->rowCount(), 1);

    window->Combo2->setCurrentIndex(window->Combo2->findText("List1"));
    window->Combo2_Click();
    EXPECT_TRUE(window->Command5->isEnabled());
    EXPECT_EQ(window->shownLocalTable(), "List1");
    window->Command5->click();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(window->Combo1->currentText(), "List1");
    EXPECT_EQ(window->Combo2->currentText(), "List1");
    EXPECT_EQ(window->Combo1->count(), 2);
    EXPECT_EQ(window->DataGrid1->model()->rowCount(), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where translations = 'middle'"), 1);

    window->Command2->click();
    EXPECT_EQ(window->Combo1->currentText(), ExchangeTexts::ServerListsPrompt);
    EXPECT_EQ(window->Combo2->currentText(), ExchangeTexts::MyListsAfterRefresh);
}

TEST_F(ExchangeWindowTest, UnreachableServiceIsSaidAndWindowStaysUsable)
{
    server->close();
    window->Command1->click();
    EXPECT_TRUE(messages.last().startsWith("Could not reach the web service at 127.0.0.1:")) << messages.last().toStdString();
    EXPECT_EQ(window->Combo1->count(), 0);
    EXPECT_TRUE(window->Command1->isEnabled());
    window->Combo2->setEditText("NoSuchTable");
    window->Combo2_Click();
    EXPECT_EQ(window->shownLocalTable(), "");
}

TEST_F(ExchangeWindowTest, ClosingShowsTheMainWindow)
{
    window->close();
    EXPECT_EQ(hooks.shown, 1);
}

class StatsWindowTest : public test::ServiceFixture {};

TEST_F(StatsWindowTest, EachClickRebuildsTheList)
{
    FrmStats stats(nullptr, transport);
    EXPECT_TRUE(stats.windowTitle().isEmpty());
    EXPECT_EQ(ui::buttonCaption(stats.Command4), "Connect to server");
    serverSql("insert into chinese(nummer, madeby) values (1, 'anna'), (2, 'anna'), (3, 'bo'), (4, '')");
    stats.Command4_Click();
    stats.Command4_Click();
    ASSERT_EQ(stats.list2->count(), 4);
    EXPECT_EQ(stats.list2->item(0)->text(), "Total Number of aninmations in database= 3 out of 21204 possible");
    EXPECT_EQ(stats.list2->item(1)->text(), " ");
    EXPECT_EQ(stats.list2->item(2)->text(), "#1 : anna     2 = 00.01%");
    EXPECT_EQ(stats.list2->item(3)->text(), "#2 : bo     1 = 00.00%");
}

TEST(WebserviceWindowRegistry, MenuItemsOpenTheWindows)
{
    registerWebserviceWindows();
    for (const char *item : {"exchangelists", "FrmStats"})
        EXPECT_TRUE(WindowRegistry::has(item)) << item;
    EXPECT_NE(dynamic_cast<WebServiceUpdates *>(ProgramUpdates::instance()), nullptr) << "the about window's update check";
    ProgramUpdates::set(nullptr);
}
