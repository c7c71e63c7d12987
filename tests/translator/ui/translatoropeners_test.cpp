// Where the translator opens from: the main window's Tools > "Auto Translator" (study lists only,
// the main window minimised behind it) and the dictionary's "Auto Translator" button.

#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "dictionary/ui/dictionarywindow.h"
#include "shell/listcatalogue.h"
#include "shell/shelltexts.h"
#include "shell/ui/mainwindow.h"
#include "translator/ui/translatorwindow.h"
#include "translator_fixture.h"
#include "control.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

using namespace brivola;

// These tests open the translator from the main window's menu and from a dictionary button, and
// check what happens to the window it was opened from. Setup puts one category and one list into
// the database and registers the translator windows, so that both tests can fetch the translator
// by name from the shared WindowRegistry. Teardown closes the registry's windows before the base
// fixture is taken down.
class TranslatorOpenersTest : public test::TranslatorFixture {
protected:
    void SetUp() override
    {
        TranslatorFixture::SetUp();
        Database db;
        ASSERT_TRUE(WordDatabase::open(db));
        ListCatalogue catalogue(db);
        ASSERT_TRUE(catalogue.createCategory("Food"));
        ASSERT_TRUE(catalogue.createList("Fruit", "Food"));
        registerTranslatorWindows();
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        TranslatorFixture::TearDown();
    }
};

TEST_F(TranslatorOpenersTest, ToolsMenuOpensItForAStudyListAndMinimisesTheMainWindow)
{
    MainWindow main;
    main.show();
    ASSERT_TRUE(test::control<QAction>(main, "translator")->isEnabled());

    // The refusal comes first: with this node selected the menu item must leave a message, and the
    // translator must stay hidden.
    test::control<QTreeWidget>(main, "tvwTables")->setCurrentItem(main.findNode("Radicallist"));
    main.runMenuItem("translator");
    EXPECT_EQ(messages.last(), QString(texts::NotStudyList));
    EXPECT_FALSE(WindowRegistry::get("translator")->isVisible());
    WindowRegistry::closeAll();
    // No event loop runs here, so deferred deletions have to be delivered by hand. Any window that
    // closeAll left to deleteLater is then gone before the second opening.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    main.show();
    test::control<QTreeWidget>(main, "tvwTables")->setCurrentItem(main.findNode("Fruit"));
    main.runMenuItem("translator");
    auto *translator = WindowRegistry::get<TranslatorWindow>("translator");
    ASSERT_TRUE(translator);
    EXPECT_TRUE(translator->isVisible());
    EXPECT_TRUE(main.isMinimized());
    EXPECT_EQ(shared().CurrentList, "List1");

    // Closing the translator brings the main window back in its normal state.
    translator->close();
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(TranslatorOpenersTest, DictionaryButtonOpensItAndStaysOpen)
{
    DictionaryWindow dictionary;
    dictionary.show();
    // The button is found by its tooltip; the pointer stays null if none matches, which the
    // assertion below catches before the click.
    QPushButton *button = nullptr;
    for (QPushButton *b : dictionary.findChildren<QPushButton *>())
        if (b->toolTip() == "Auto Translator")
            button = b;
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    QWidget *translator = WindowRegistry::get("translator");
    ASSERT_TRUE(translator);
    EXPECT_TRUE(translator->isVisible());
    EXPECT_TRUE(dictionary.isVisible());
    // Asked again, the same window comes forward.
    button->click();
    // Equal pointers show that the second click made no new window.
    EXPECT_EQ(WindowRegistry::get("translator"), translator);
}
