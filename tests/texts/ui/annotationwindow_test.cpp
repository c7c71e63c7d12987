// The annotation window: its controls at load, the four page buttons, hovering and clicking
// the words of a page, stored texts, the paste button and the memory it gives back on closing.

#include "../../../benchmarks/common/measures.h"
#include "../../../benchmarks/translator/benchdata.h"
#include "annotation_fixture.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "control.h"
#include "controls/hyperlinks/hyperlink.h"
#include "platform/programfolder.h"
#include "shell/listcatalogue.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"
#include "texts/annotationtexts.h"
#include "texts/ui/annotationwindow.h"
#include "texts/ui/textswindows.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

using namespace brivola;

namespace {

class AnnotationWindowTest : public test::AnnotationFixture {
protected:
    void SetUp() override
    {
        AnnotationFixture::SetUp();
        registerTextsWindows();
        window = WindowRegistry::get<AnnotationWindow>(QString::fromLatin1(annotationtexts::WindowKey));
        ASSERT_NE(window, nullptr);
        window->show();
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        AnnotationFixture::TearDown();
    }
    QPushButton *button(const char *name, std::source_location at = std::source_location::current())
    {
        return test::control<QPushButton>(*window, name, at);
    }
    // Presses a page button and waits until the whole page is on show.
    void press(const char *name, std::source_location at = std::source_location::current())
    {
        button(name, at)->click();
        waitForPage(name);
    }
    void waitForPage(const char *name)
    {
        for (QDeadlineTimer limit(30000); !limit.hasExpired();) {
            if (!QApplication::overrideCursor() && !test::control<HtmlView>(*window, "Browser")->isLoading())
                return;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ADD_FAILURE() << name << " did not show its page";
    }
    // The point of the page view's visible area over the first occurrence of `text`.
    QPoint pointOf(const QString &text)
    {
        QTextBrowser *b = test::control<HtmlView>(*window, "Browser")->browser();
        const QTextCursor found = b->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor c(b->document());
        c.setPosition(found.selectionStart() + 1);
        return b->cursorRect(c).center();
    }
    void moveTo(const QPoint &p)
    {
        QWidget *viewport = test::control<HtmlView>(*window, "Browser")->browser()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    AnnotationWindow *window = nullptr;
};

} // namespace

TEST_F(AnnotationWindowTest, LoadsWithItsTextsAndChoosers)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Anotation"));
    EXPECT_EQ(window->objectName(), QStringLiteral("FrmAnnotation"));
    EXPECT_EQ(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText().size(), 165);
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo5")->currentText(), shared().CurrentList);
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo1")->currentText(), QStringLiteral("Choose beginners text"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo3")->currentText(), QStringLiteral("Choose Intermediate text"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo4")->currentText(), QStringLiteral("Choose Chinese lyrics"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo2")->count(), 3);
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo2")->currentText(), QStringLiteral("Text Level"));
    EXPECT_TRUE(test::control<QRadioButton>(*window, "Charform(0)")->isChecked());
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtPinyin")->text(), QStringLiteral("100"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtChars")->text(), QStringLiteral("150"));
    // The link to the page opens the program folder's file, wherever the program was started.
    EXPECT_EQ(test::control<HyperLink>(*window, "Hyperlink1")->hyperLink(), AnnotatedPage::path());
    EXPECT_TRUE(QFileInfo(test::control<HyperLink>(*window, "Hyperlink1")->hyperLink()).isAbsolute());

    // Font-size boxes take digits and + , - . only, typed or pasted.
    test::control<QLineEdit>(*window, "TxtPinyin")->clear();
    test::control<QLineEdit>(*window, "TxtPinyin")->insert(QStringLiteral("120"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtPinyin")->text(), QStringLiteral("120"));
    test::control<QLineEdit>(*window, "TxtPinyin")->insert(QStringLiteral("a;}"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TxtPinyin")->text(), QStringLiteral("120"));
}

TEST_F(AnnotationWindowTest, TheStartPageTellsHowToAnnotateAndNothingElse)
{
    // Both shipped start pages in the program folder: a window opened now shows its own.
    for (const char *name : {"start.html", "strokestart.html"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRIVOLA_BUILD_DATA_DIR "/") + QLatin1String(name),
                                ProgramFolder::path() + QLatin1Char('/') + QLatin1String(name)));
    AnnotationWindow own;
    const QString shown = test::control<HtmlView>(own, "Browser")->browser()->toPlainText();
    namespace at = annotationtexts;
    for (const char *caption : {at::PasteText, at::BalloonButton, at::PinyinTableButton, at::StatusLineButton, at::PlainTextButton})
        EXPECT_TRUE(shown.contains(QLatin1String(caption))) << caption;
    EXPECT_FALSE(shown.contains(QLatin1String("Create file")));
    EXPECT_FALSE(shown.contains(QLatin1String("stroke"), Qt::CaseInsensitive));
}

TEST_F(AnnotationWindowTest, EveryPageButtonWritesAndShowsThePage)
{
    test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(QStringLiteral("我们明天去北京大学学习中文。"));
    const struct {
        const char *button;
        const char *mark;
    } presses[] = {{"Command1", "popup('"}, {"Command2", "<table border=0>"}, {"Command4", "Ctrans('"}, {"Command3", "<p class=char2>我们"}};
    // The hourglass stays until the page is on show: laying out the page of a long text takes
    // the most time of a press.
    bool busyWhenShown = false;
    QObject::connect(test::control<HtmlView>(*window, "Browser"), &HtmlView::navigated, window,
                     [&] { busyWhenShown = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; });
    for (const auto &p : presses) {
        busyWhenShown = false;
        press(p.button);
        EXPECT_TRUE(busyWhenShown) << p.button;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << p.button;
        QFile file(AnnotatedPage::path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(HtmlView::decode(file.readAll()).contains(QString::fromUtf8(p.mark))) << p.button;
        EXPECT_EQ(test::control<HtmlView>(*window, "Browser")->location(), AnnotatedPage::path());
        EXPECT_TRUE(test::control<HtmlView>(*window, "Browser")->browser()->toPlainText().contains(QStringLiteral("北京大学"))) << p.button;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(AnnotationWindowTest, ALongTextIsWrittenAwayFromTheWindowAndShownInParts)
{
    const QString text = QStringLiteral("我们明天去北京大学学习中文。").repeated(400);
    test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(text);
    bool loadingWhenShown = false;
    HtmlView *browser = test::control<HtmlView>(*window, "Browser");
    QObject::connect(browser, &HtmlView::navigated, window, [&] { loadingWhenShown = browser->isLoading(); });
    button("Command2")->click();
    // The press returns at once: the page is written on a thread of its own.
    EXPECT_NE(test::control<HtmlView>(*window, "Browser")->location(), AnnotatedPage::path());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    waitForPage("Command2");
    EXPECT_EQ(test::control<HtmlView>(*window, "Browser")->location(), AnnotatedPage::path());
    EXPECT_TRUE(loadingWhenShown) << "the first screen shows before the rest of the page is in";
    EXPECT_GE(test::control<HtmlView>(*window, "Browser")->browser()->toPlainText().count(QStringLiteral("北京大学")), 400) << "every part is in";

    // The file as the page writer writes it, byte for byte.
    AnnotationLookup lookup;
    ASSERT_TRUE(lookup.open());
    AnnotatedPage::Options options;
    options.text = text;
    QFile file(AnnotatedPage::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), AnnotatedPage::encode(AnnotatedPage::build(AnnotatedPage::Style::PinyinTable, options, lookup)));
}

TEST_F(AnnotationWindowTest, HoverShowsTheBalloonOrTheStatusTextAndAClickSavesTheWord)
{
    test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(QStringLiteral("我们学习中文"));
    press("Command1");
    HtmlView *view = test::control<HtmlView>(*window, "Browser");
    moveTo(pointOf(QStringLiteral("中文")));
    ASSERT_TRUE(view->balloonShown());
    const QString balloon = view->balloonText();
    EXPECT_TRUE(balloon.contains(QStringLiteral("Chinese language<br>")));
    EXPECT_TRUE(balloon.contains(QStringLiteral("Zho\u0304ng")));
    moveTo(QPoint(2, view->browser()->viewport()->height() - 2));
    EXPECT_FALSE(view->balloonShown());

    press("Command4");
    moveTo(pointOf(QStringLiteral("学习")));
    EXPECT_EQ(test::control<QLabel>(*window, "StatusBar1Panel")->text(), QStringLiteral("[xue2 xi2] to learn,to study,"));
    moveTo(QPoint(2, view->browser()->viewport()->height() - 2));
    EXPECT_EQ(test::control<QLabel>(*window, "StatusBar1Panel")->text(), QStringLiteral("[xue2 xi2] to learn,to study,")); // the text stays
    press("Command2");
    EXPECT_TRUE(test::control<QLabel>(*window, "StatusBar1Panel")->text().isEmpty()); // ... until the next page
    moveTo(pointOf(QStringLiteral("学习")));                 // a word in a table cell
    EXPECT_EQ(test::control<QLabel>(*window, "StatusBar1Panel")->text(), QStringLiteral("[xue2 xi2] to learn,to study,"));

    // A click on a word saves it to the current list.
    const QString list = shared().CurrentList;
    emit view->browser()->anchorClicked(view->browser()->anchorAt(pointOf(QStringLiteral("中文"))));
    EXPECT_EQ(messages.last(), QStringLiteral("Entry saved to list ") + list);
    EXPECT_EQ(lists.scalar(QStringLiteral("SELECT ChineseChars FROM %1 ORDER BY ID DESC").arg(quoteIdentifier(list))).toString(),
              QStringLiteral("中文"));
}

TEST_F(AnnotationWindowTest, TheListChooserSetsTheCurrentList)
{
    // The main window beside shows the chosen list at once, so that it names the list the
    // other windows now work on.
    struct MainWindow : MainWindowHooks {
        void ReadTables() override {}
        void CreatePiles() override {}
        void showMain() override {}
        void currentListChanged() override { shown << shared().CurrentList; }
        QStringList shown;
    } main;
    MainWindowHooks::set(&main);
    const std::unique_ptr<MainWindow, void (*)(MainWindow *)> unset(&main, [](MainWindow *) { MainWindowHooks::set(nullptr); });
    ListCatalogue catalogue(lists);
    ASSERT_TRUE(catalogue.createCategory(QStringLiteral("Food")));
    ASSERT_TRUE(catalogue.createList(QStringLiteral("Fruit"), QStringLiteral("Food")));
    WindowRegistry::closeAll();
    window = WindowRegistry::get<AnnotationWindow>(QString::fromLatin1(annotationtexts::WindowKey));
    QComboBox *chooser = test::control<QComboBox>(*window, "Combo5");
    const int fruit = chooser->findText(QStringLiteral("Fruit"));
    ASSERT_GE(fruit, 0);
    emit chooser->activated(fruit);
    EXPECT_EQ(shared().CurrentList, QStringLiteral("Fruit"));
    EXPECT_EQ(main.shown, QStringList{QStringLiteral("Fruit")});
    emit chooser->activated(fruit); // the same list again: nothing changed
    EXPECT_EQ(main.shown, QStringList{QStringLiteral("Fruit")});
}

TEST_F(AnnotationWindowTest, TextsAreSavedAndPickedAgain)
{
    test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(QStringLiteral("歌词"));
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Please choose a name for your text before saving it"));
    // Titled as every window's messages are.
    EXPECT_EQ(messages.messages.last().title, Messages::applicationTitle());
    test::control<QLineEdit>(*window, "Txtname")->setText(QStringLiteral("My song"));
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Please choose a level for your text before saving it"));
    test::control<QComboBox>(*window, "Combo2")->setCurrentIndex(2);
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Text saved"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo1")->currentText(), QStringLiteral("Chose beginners text"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo3")->currentText(), QStringLiteral("Choose intermediate text"));
    EXPECT_EQ(test::control<QComboBox>(*window, "Combo4")->currentText(), QStringLiteral("Choose Chinese lyrics"));

    test::control<QPlainTextEdit>(*window, "TxtChineseText")->clear();
    test::control<QComboBox>(*window, "Combo4")->setEditText(QStringLiteral("My song"));
    EXPECT_EQ(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText(), QStringLiteral("歌词"));
    const int shipped = test::control<QComboBox>(*window, "Combo1")->count();
    if (shipped > 0) {
        emit test::control<QComboBox>(*window, "Combo1")->activated(0);
        EXPECT_NE(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText(), QStringLiteral("歌词"));
    }
}

TEST_F(AnnotationWindowTest, PasteAppendsTheCopiedText)
{
    test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(QStringLiteral("A"));
    clipboard.rich = QStringLiteral("{\\rtf1\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4}");
    button("Command7")->click();
    EXPECT_EQ(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText(), QStringLiteral("A中文"));
    clipboard.rich.clear();
    clipboard.plain = QStringLiteral("大学");
    button("Command7")->click();
    EXPECT_EQ(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText(), QStringLiteral("A中文大学"));
    button("Command6")->click();
    EXPECT_TRUE(test::control<QPlainTextEdit>(*window, "TxtChineseText")->toPlainText().isEmpty());
}

// The memory a long text's pages took goes back to the system when the window closes, round after
// round. This rests on how the process started (the free store's set-up: without it some 20 MB
// stay after two rounds): the test binary starts as the program does, through the same start-up
// code, with the reference data as the build makes it and a text of its words.
TEST_F(AnnotationWindowTest, TheWindowGivesItsMemoryBackWhenItCloses)
{
    ASSERT_TRUE(useBuiltData()) << "the reference data is missing: build it first";
    const QString text = bench::sampleText(words, 20000);
    ASSERT_EQ(text.size(), 20000);
    const auto closeAll = [] {
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // What the program holds once the window has been opened and closed, with the dictionary's
    // keys in memory (the program keeps them), as before a second opening.
    {
        AnnotationLookup keys;
        ASSERT_TRUE(keys.open());
        keys.segmenter();
    }
    closeAll();
    const double before = bench::anonymousMB();
    double shown = 0;
    for (int round = 0; round < 2; ++round) {
        window = WindowRegistry::get<AnnotationWindow>(QString::fromLatin1(annotationtexts::WindowKey));
        window->show();
        test::control<QPlainTextEdit>(*window, "TxtChineseText")->setPlainText(text);
        for (const char *page : {"Command1", "Command2", "Command4", "Command3"})
            press(page);
        shown = bench::anonymousMB();
        closeAll();
    }
    const double after = bench::anonymousMB();
    EXPECT_GT(shown - before, 20.0) << "the pages took memory";
    EXPECT_LT(after - before, 10.0) << "before " << before << " MB, shown " << shown << " MB, after closing " << after << " MB";
}
