#include "../listfiles_fixture.h"
#include "../service_fixture.h"

#include "common/sharedstate.h"
#include "webservice/listfiletexts.h"
#include "webservice/ui/levelfilewindow.h"
#include "webservice/ui/listexportwindow.h"
#include "webservice/ui/listimportwindow.h"
#include "webservice/ui/pinyinupdatewindow.h"
#include "webservice/ui/widgetplaces.h"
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
        MainWindowHooks::set(&hooks);
        makeList("Animals", {{"猫", "mao1", "cat"}, {"狗", "gou3", "dog"}});
        shared().CurrentList = QStringLiteral("Animals");
    }
    void TearDown() override
    {
        MainWindowHooks::set(nullptr);
        ListFilesFixture::TearDown();
    }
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
    QPointer<ListExportWindow> w = new ListExportWindow;
    EXPECT_EQ(w->objectName(), "FrmExport");
    EXPECT_EQ(w->windowTitle(), "Export lists");
    EXPECT_EQ(w->listBox()->currentText(), "Animals");
    EXPECT_EQ(w->listBox()->findText("Measure_words"), -1);
    EXPECT_EQ(w->listBox()->findText("Radicallist"), -1);
    EXPECT_NE(w->listBox()->findText("List1"), -1);
    EXPECT_EQ(w->tabsBox()->count(), 5);
    EXPECT_EQ(w->tabsBox()->currentText(), "1");
    EXPECT_EQ(w->orderBox()->currentText(), ListFileTexts::ColumnOrders[0]);
    EXPECT_TRUE(w->textOutput()->isChecked());
    EXPECT_EQ(ui::buttonCaption(w->exportButton()), "Export");

    QString suggested;
    w->setFileNameChooser([&](const QString &s) { suggested = s; return file("out"); });
    w->exportButton()->click();
    EXPECT_EQ(suggested, file("Animals"));
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ExportDone});
    EXPECT_TRUE(QFile::exists(file("out.txt")));

    w->xmlOutput()->setChecked(true);
    w->exportButton()->click();
    EXPECT_TRUE(QFile::exists(file("out.XML")));

    // Cancel writes nothing and says nothing.
    messages.messages.clear();
    w->setFileNameChooser([](const QString &) { return QString(); });
    w->exportButton()->click();
    EXPECT_TRUE(messages.messages.isEmpty());

    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(hooks.shown, 0); // the main window stayed visible beside it
}

TEST_F(ListFileWindowsTest, ImportWindowReadsTheFileWithTheChosenDelimiter)
{
    makeList("Target");
    QPointer<ListImportWindow> w = new ListImportWindow;
    EXPECT_EQ(w->objectName(), "FrmImport");
    EXPECT_EQ(w->windowTitle(), "Import lists");
    EXPECT_EQ(w->delimiterBox()->currentText(), "Tab");
    EXPECT_EQ(w->delimiterBox()->currentIndex(), -1);
    EXPECT_EQ(w->orderBox()->currentText(), ListFileTexts::ColumnOrders[0]);
    EXPECT_EQ(w->listBox()->currentText(), "Animals");

    writeFile(file("words.csv"), "cat,māo,猫\n");
    w->setFileNameChooser([&](const QString &) { return file("words.csv"); });
    w->listBox()->setEditText("Target");
    w->delimiterBox()->setCurrentIndex(1);
    w->orderBox()->setCurrentIndex(5);
    w->importButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ImportDone});
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "māo", "cat"}}));

    // A typed delimiter counts as the first item (tab): the comma line has no tab.
    messages.messages.clear();
    w->delimiterBox()->setEditText(";");
    w->importButton()->click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().contains("it has no tab between its fields.")) << messages.last().toStdString();
    EXPECT_EQ(rowsOf("Target").size(), 1);

    // A target that is no list is named before a file is asked for.
    messages.messages.clear();
    bool asked = false;
    w->setFileNameChooser([&](const QString &) { asked = true; return QString(); });
    w->listBox()->setEditText("Nothing");
    w->importButton()->click();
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
    EXPECT_EQ(ui::buttonCaption(w->createButton()), "Create file");
    w->createButton()->click();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::LevelFileDone});
    EXPECT_EQ(readFile(file("Animals.lvl")), QByteArray("\xE7\x8C\xAB|mao1|cat\r\n\xE7\x8B\x97|gou3|dog\r\n"));
    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(hooks.shown, 1);
}

TEST_F(ListFileWindowsTest, PinyinUpdateWindowUpdatesEveryList)
{
    QPointer<PinyinUpdateWindow> w = new PinyinUpdateWindow;
    EXPECT_EQ(w->objectName(), "Frmupdate");
    EXPECT_EQ(w->windowTitle(), "Update tone numbers to tone markers");
    EXPECT_EQ(w->updateButton()->objectName(), "Cmd1");
    w->updatePinyin();
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::PinyinUpdateDone});
    EXPECT_EQ(rowsOf("Animals"), (QList<WordRow>{{"猫", "māo", "cat"}, {"狗", "gǒu", "dog"}}));
    triggerReturn(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(hooks.shown, 1);
}
