// The annotation window: its controls at load, the four page buttons, hovering and clicking
// the words of a page, stored texts and the paste button.

#include "annotation_fixture.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "controls/hyperlinks/hyperlink.h"
#include "shell/listcatalogue.h"
#include "texts/annotatedpage.h"
#include "texts/annotationtexts.h"
#include "texts/ui/annotationwindow.h"
#include "texts/ui/textswindows.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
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
    QPushButton *button(const char *name) { return window->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // The point of the page view's visible area over the first occurrence of `text`.
    QPoint pointOf(const QString &text)
    {
        QTextBrowser *b = window->Browser()->browser();
        const QTextCursor found = b->document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor c(b->document());
        c.setPosition(found.selectionStart() + 1);
        return b->cursorRect(c).center();
    }
    void moveTo(const QPoint &p)
    {
        QWidget *viewport = window->Browser()->browser()->viewport();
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
    EXPECT_EQ(window->textBox()->toPlainText().size(), 165);
    EXPECT_EQ(window->studyListChooser()->currentText(), shared().CurrentList);
    EXPECT_EQ(window->beginnerChooser()->currentText(), QStringLiteral("Choose beginners text"));
    EXPECT_EQ(window->intermediateChooser()->currentText(), QStringLiteral("Choose Intermediate text"));
    EXPECT_EQ(window->lyricsChooser()->currentText(), QStringLiteral("Choose Chinese lyrics"));
    EXPECT_EQ(window->levelBox()->count(), 3);
    EXPECT_EQ(window->levelBox()->currentText(), QStringLiteral("Text Level"));
    EXPECT_TRUE(window->findChild<QRadioButton *>(QStringLiteral("Charform(0)"))->isChecked());
    EXPECT_EQ(window->pinyinSizeBox()->text(), QStringLiteral("100"));
    EXPECT_EQ(window->characterSizeBox()->text(), QStringLiteral("150"));
    // The link to the page opens the program folder's file, wherever the program was started.
    EXPECT_EQ(window->browserLink()->hyperLink(), AnnotatedPage::path());
    EXPECT_TRUE(QFileInfo(window->browserLink()->hyperLink()).isAbsolute());

    // Font-size boxes take digits and + , - . only, typed or pasted.
    window->pinyinSizeBox()->clear();
    window->pinyinSizeBox()->insert(QStringLiteral("120"));
    EXPECT_EQ(window->pinyinSizeBox()->text(), QStringLiteral("120"));
    window->pinyinSizeBox()->insert(QStringLiteral("a;}"));
    EXPECT_EQ(window->pinyinSizeBox()->text(), QStringLiteral("120"));
}

TEST_F(AnnotationWindowTest, EveryPageButtonWritesAndShowsThePage)
{
    window->textBox()->setPlainText(QStringLiteral("我们明天去北京大学学习中文。"));
    const struct {
        const char *button;
        const char *mark;
    } presses[] = {{"Command1", "popup('"}, {"Command2", "<table border=0>"}, {"Command4", "Ctrans('"}, {"Command3", "<p class=char2>我们"}};
    // The hourglass stays until the page is on show: laying out the page of a long text takes
    // the most time of a press.
    bool busyWhenShown = false;
    QObject::connect(window->Browser(), &HtmlView::navigated, window,
                     [&] { busyWhenShown = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; });
    for (const auto &p : presses) {
        busyWhenShown = false;
        button(p.button)->click();
        EXPECT_TRUE(busyWhenShown) << p.button;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << p.button;
        QFile file(AnnotatedPage::path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(HtmlView::decode(file.readAll()).contains(QString::fromUtf8(p.mark))) << p.button;
        EXPECT_EQ(window->Browser()->location(), AnnotatedPage::path());
        EXPECT_TRUE(window->Browser()->browser()->toPlainText().contains(QStringLiteral("北京大学"))) << p.button;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(AnnotationWindowTest, HoverShowsTheBalloonOrTheStatusTextAndAClickSavesTheWord)
{
    window->textBox()->setPlainText(QStringLiteral("我们学习中文"));
    button("Command1")->click();
    HtmlView *view = window->Browser();
    moveTo(pointOf(QStringLiteral("中文")));
    ASSERT_TRUE(view->balloonShown());
    const QString balloon = view->balloonText();
    EXPECT_TRUE(balloon.contains(QStringLiteral("Chinese language<br>")));
    EXPECT_TRUE(balloon.contains(QStringLiteral("Zho\u0304ng")));
    moveTo(QPoint(2, view->browser()->viewport()->height() - 2));
    EXPECT_FALSE(view->balloonShown());

    button("Command4")->click();
    moveTo(pointOf(QStringLiteral("学习")));
    EXPECT_EQ(window->statusPanel()->text(), QStringLiteral("[xue2 xi2] to learn,to study,"));
    moveTo(QPoint(2, view->browser()->viewport()->height() - 2));
    EXPECT_EQ(window->statusPanel()->text(), QStringLiteral("[xue2 xi2] to learn,to study,")); // the text stays
    button("Command2")->click();
    EXPECT_TRUE(window->statusPanel()->text().isEmpty()); // ... until the next page
    moveTo(pointOf(QStringLiteral("学习")));                 // a word in a table cell
    EXPECT_EQ(window->statusPanel()->text(), QStringLiteral("[xue2 xi2] to learn,to study,"));

    // A click on a word saves it to the current list.
    const QString list = shared().CurrentList;
    emit view->browser()->anchorClicked(view->browser()->anchorAt(pointOf(QStringLiteral("中文"))));
    EXPECT_EQ(messages.last(), QStringLiteral("Entry saved to list ") + list);
    EXPECT_EQ(lists.scalar(QStringLiteral("SELECT ChineseChars FROM %1 ORDER BY ID DESC").arg(quoteIdentifier(list))).toString(),
              QStringLiteral("中文"));
}

TEST_F(AnnotationWindowTest, TheListChooserSetsTheCurrentList)
{
    ListCatalogue catalogue(lists);
    ASSERT_TRUE(catalogue.createCategory(QStringLiteral("Food")));
    ASSERT_TRUE(catalogue.createList(QStringLiteral("Fruit"), QStringLiteral("Food")));
    WindowRegistry::closeAll();
    window = WindowRegistry::get<AnnotationWindow>(QString::fromLatin1(annotationtexts::WindowKey));
    QComboBox *chooser = window->studyListChooser();
    const int fruit = chooser->findText(QStringLiteral("Fruit"));
    ASSERT_GE(fruit, 0);
    emit chooser->activated(fruit);
    EXPECT_EQ(shared().CurrentList, QStringLiteral("Fruit"));
}

TEST_F(AnnotationWindowTest, TextsAreSavedAndPickedAgain)
{
    window->textBox()->setPlainText(QStringLiteral("歌词"));
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Please choose a name for your text before saving it"));
    window->nameBox()->setText(QStringLiteral("My song"));
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Please choose a level for your text before saving it"));
    window->levelBox()->setCurrentIndex(2);
    button("Command5")->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Text saved"));
    EXPECT_EQ(window->beginnerChooser()->currentText(), QStringLiteral("Chose beginners text"));
    EXPECT_EQ(window->intermediateChooser()->currentText(), QStringLiteral("Choose intermediate text"));
    EXPECT_EQ(window->lyricsChooser()->currentText(), QStringLiteral("Choose Chinese lyrics"));

    window->textBox()->clear();
    window->lyricsChooser()->setEditText(QStringLiteral("My song"));
    EXPECT_EQ(window->textBox()->toPlainText(), QStringLiteral("歌词"));
    const int shipped = window->beginnerChooser()->count();
    if (shipped > 0) {
        emit window->beginnerChooser()->activated(0);
        EXPECT_NE(window->textBox()->toPlainText(), QStringLiteral("歌词"));
    }
}

TEST_F(AnnotationWindowTest, PasteAppendsTheCopiedText)
{
    window->textBox()->setPlainText(QStringLiteral("A"));
    clipboard.rich = QStringLiteral("{\\rtf1\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4}");
    button("Command7")->click();
    EXPECT_EQ(window->textBox()->toPlainText(), QStringLiteral("A中文"));
    clipboard.rich.clear();
    clipboard.plain = QStringLiteral("大学");
    button("Command7")->click();
    EXPECT_EQ(window->textBox()->toPlainText(), QStringLiteral("A中文大学"));
    button("Command6")->click();
    EXPECT_TRUE(window->textBox()->toPlainText().isEmpty());
}
