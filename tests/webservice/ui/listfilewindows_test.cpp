/*
 * Drives the windows for exporting, importing, level files and pinyin updates through their named
 * controls, then checks the files, list rows and messages that result. The fixture gives each of
 * its tests a two-word list, Animals, as the current list, and counting hooks in the main window's
 * place. Where a file name is needed, the test supplies a chooser function that answers at once.
 * The hooks' counters tell whether a window made the main window appear or read its table again.
 * One test without the fixture checks that menu items lead to registered windows.
 */
#include "../listfiles_fixture.h"
#include "../service_fixture.h"
#include "control.h"

#include "common/sharedstate.h"
#include "webservice/listfiletexts.h"
#include "webservice/ui/levelfilewindow.h"
#include "webservice/ui/listexportwindow.h"
#include "webservice/ui/listimportwindow.h"
#include "webservice/ui/pinyinupdatewindow.h"
#include "webservice/ui/webservicewindows.h"
#include "webservice/ui/widgetplaces.h"
#include "common/ui/windowregistry.h"
#include "common/programupdates.h"
#include "shell/menutable.h"
#include "common/ui/picturebox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace brivola;
using test::WordRow;

class ListFileWindowsTest : public test::ListFilesFixture {
protected:
    void SetUp() override
    {
        ListFilesFixture::SetUp();
        // The hooks are registered by pointer to a member of the fixture, so TearDown has to take
        // them out before the fixture is destroyed.
        MainWindowHooks::set(&hooks);
        makeList("Animals", {{"猫", "mao1", "cat"}, {"狗", "gou3", "dog"}});
        // The export and import windows preselect the current list, so this is set before a test
        // builds one.
        shared().CurrentList = QStringLiteral("Animals");
    }
    void TearDown() override
    {
        MainWindowHooks::set(nullptr);
        ListFilesFixture::TearDown();
    }
    // Return is found by its text among the window's child actions. If none matches, nothing is
    // triggered, and the isNull checks that follow in the tests fail.
    static void triggerReturn(QWidget *window)
    {
        for (QAction *a : window->findChildren<QAction *>())
            if (a->text() == "Return")
                a->trigger();
    }
    test::CountingHooks hooks;
};

TEST_F(ListFileWindowsTest, ExportWindowWritesTheChosenFile)
{
    // The QPointer turns null when the window is destroyed, which is how the end of the test sees
    // that Return got rid of it.
    QPointer<ListExportWindow> w = new ListExportWindow;
    EXPECT_EQ(w->objectName(), "FrmExport");
    EXPECT_EQ(w->windowTitle(), "Export lists");
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo2")->currentText(), "Animals");
    // findText gives -1 when there is no such item: these two tables are kept out of the choice,
    // while List1 is offered.
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo2")->findText("Measure_words"), -1);
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo2")->findText("Radicallist"), -1);
    EXPECT_NE(test::control<QComboBox>(*w, "Combo2")->findText("List1"), -1);
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo1")->count(), 5);
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo1")->currentText(), "1");
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo3")->currentText(), ListFileTexts::ColumnOrders[0]);
    EXPECT_TRUE(test::control<QRadioButton>(*w, "OptionButton1_0")->isChecked());
    EXPECT_EQ(ui::buttonCaption(test::control<QPushButton>(*w, "Button1")), "Export");

    QString suggested;
    // The chooser returns a name without an extension, so the checks on out.txt and out.XML show
    // that the window adds one according to the option button. The name it suggests is that of the
    // chosen list.
    w->setFileNameChooser([&](const QString &s) { suggested = s; return file("out"); });
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(suggested, file("Animals"));
    // The whole list of messages is compared, so a second message would fail this as well.
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ExportDone});
    EXPECT_TRUE(QFile::exists(file("out.txt")));

    test::control<QRadioButton>(*w, "OptionButton1_1")->setChecked(true);
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_TRUE(QFile::exists(file("out.XML")));

    // Cancel writes nothing and says nothing.
    messages.messages.clear();
    w->setFileNameChooser([](const QString &) { return QString(); });
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_TRUE(messages.messages.isEmpty());

    triggerReturn(w);
    // Delivers the pending deferred deletions now; with no event loop running here, a window
    // waiting for deleteLater would otherwise still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(hooks.shown, 0); // the main window stayed visible beside it
}

TEST_F(ListFileWindowsTest, ImportWindowReadsTheFileWithTheChosenDelimiter)
{
    // Target starts empty, so its rows after the import come from the file alone.
    makeList("Target");
    QPointer<ListImportWindow> w = new ListImportWindow;
    EXPECT_EQ(w->objectName(), "FrmImport");
    EXPECT_EQ(w->windowTitle(), "Import lists");
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo1")->currentText(), "Tab");
    // The box shows Tab as plain edit text with no item selected, so index -1 has to work as tab
    // too.
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo3")->currentText(), ListFileTexts::ColumnOrders[0]);
    EXPECT_EQ(test::control<QComboBox>(*w, "Combo2")->currentText(), "Animals");

    writeFile(file("words.csv"), "cat,māo,猫\n");
    w->setFileNameChooser([&](const QString &) { return file("words.csv"); });
    test::control<QComboBox>(*w, "Combo2")->setEditText("Target");
    test::control<QComboBox>(*w, "Combo1")->setCurrentIndex(1);
    // Order 5 puts the translation first and the Chinese last: the line cat,māo,猫 is stored as 猫,
    // māo, cat.
    test::control<QComboBox>(*w, "Combo3")->setCurrentIndex(5);
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ImportDone});
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "māo", "cat"}}));

    // A typed delimiter counts as the first item (tab): the comma file, which has no tab, is
    // refused with the delimiter it uses.
    messages.messages.clear();
    test::control<QComboBox>(*w, "Combo1")->setEditText(";");
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QString::fromLatin1(ListFileTexts::NotAText)
                              .arg("words.csv", "no line of it holds the delimiter \"Tab\" chosen, but its lines are split by "
                                                "\",\"; choose that delimiter and import it again.")});
    // The refused import adds nothing: the row from the first import is still there, and only
    // once.
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "māo", "cat"}}));

    // A target that is no list is named before a file is asked for.
    messages.messages.clear();
    bool asked = false;
    w->setFileNameChooser([&](const QString &) { asked = true; return QString(); });
    test::control<QComboBox>(*w, "Combo2")->setEditText("Nothing");
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::NoWordList).arg("Nothing")});

    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(ListFileWindowsTest, LevelFileWindowWritesTheCurrentList)
{
    QPointer<LevelFileWindow> w = new LevelFileWindow;
    EXPECT_EQ(w->objectName(), "lvl");
    EXPECT_EQ(w->windowTitle(), "Create lvl files");
    EXPECT_EQ(ui::buttonCaption(test::control<QPushButton>(*w, "Command1")), "Create file");
    test::control<QPushButton>(*w, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::LevelFileDone});
    // Each word becomes one UTF-8 line with its fields split by a bar and ended by CR LF, the last
    // line included. The tone numbers stay as stored.
    EXPECT_EQ(readFile(file("Animals.lvl")), QByteArray("\xE7\x8C\xAB|mao1|cat\r\n\xE7\x8B\x97|gou3|dog\r\n"));
    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Unlike the export window, leaving this one shows the main window, and does so once.
    EXPECT_EQ(hooks.shown, 1);
}

TEST_F(ListFileWindowsTest, PinyinUpdateWindowUpdatesEveryList)
{
    QPointer<PinyinUpdateWindow> w = new PinyinUpdateWindow;
    EXPECT_EQ(w->objectName(), "Frmupdate");
    EXPECT_EQ(w->windowTitle(), "Update tone numbers to tone markers");
    test::control<PictureBox>(*w, "Cmd1");
    w->updatePinyin();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::PinyinUpdateDone});
    // Tone numbers become marks on the vowel: mao1 turns into māo and gou3 into gǒu.
    EXPECT_EQ(rowsOf("Animals"), (QList<WordRow>{{"猫", "māo", "cat"}, {"狗", "gǒu", "dog"}}));
    EXPECT_EQ(hooks.readTables, 1) << "the main window shows the marks of the current list";
    // Only another list changes: the main window is left alone.
    makeList("Birds", {{"鸟", "niao3", "bird"}});
    // Animals already has its marks from the first run, so this run changes just Birds. Birds was
    // made after the window was built, so the lists must be looked up on each run.
    w->updatePinyin();
    EXPECT_EQ(rowsOf("Birds"), (QList<WordRow>{{"鸟", "niǎo", "bird"}}));
    EXPECT_EQ(hooks.readTables, 1);
    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(hooks.shown, 1);
}

TEST(ListFileWindowRegistry, TheMenuItemsOpenTheWindows)
{
    registerWebserviceWindows();
    for (const char *item : {"impexp", "textfile", "Importfromfile", "lvlfiles", "updatepinyin"}) {
        const auto menuItem = MenuTable::find(QLatin1String(item));
        // This has to be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(menuItem) << item;
        EXPECT_TRUE(WindowRegistry::has(menuItem->target)) << item;
    }
    // Registering also installs a process-wide update checker; it is removed so that later tests
    // do not inherit it.
    ProgramUpdates::set(nullptr);
}

TEST_F(ListFileWindowsTest, ImportingIntoTheCurrentListShowsInTheMainWindow)
{
    // The main window stays open beside the import window: words added to the list it shows
    // appear there at once; another list leaves it alone.
    makeList("Target");
    QPointer<ListImportWindow> w = new ListImportWindow;
    writeFile(file("words.txt"), "鸟\tniao3\tbird\n");
    w->setFileNameChooser([&](const QString &) { return file("words.txt"); });
    test::control<QComboBox>(*w, "Combo2")->setEditText("Target");
    // No delimiter was picked, so the preset Tab splits the line.
    test::control<QPushButton>(*w, "Button1")->click();
    EXPECT_EQ(rowsOf("Target").size(), 1);
    EXPECT_EQ(hooks.readTables, 0);

    test::control<QComboBox>(*w, "Combo2")->setEditText("Animals");
    test::control<QPushButton>(*w, "Button1")->click();
    // The same file goes in again: two words from SetUp and one imported make three, and this time
    // the main window reads its table once.
    EXPECT_EQ(rowsOf("Animals").size(), 3);
    EXPECT_EQ(hooks.readTables, 1);
    delete w;
}
