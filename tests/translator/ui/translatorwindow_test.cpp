// The translator windows: a copied page becomes the strip, clicks on cells show the words, the
// links work and "Save entry" adds to the current list.

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "control.h"
#include "translator/translatortexts.h"
#include "translator/ui/characterstripview.h"
#include "translator/ui/fullpagetranslatorwindow.h"
#include "translator/ui/translatorwindow.h"
#include "translator_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDriver>
#include <sqlite3.h>

using namespace brivola;
using namespace brivola::test;

namespace {
void click(QWidget *w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}
void clickCell(TranslatorWindowBase &w, int cell)
{
    auto *view = control<CharacterStripView>(w, "OuterPict");
    click(view, view->cellRect(cell).center());
}
// The link-style captions in their order along the row.
QList<LinkLabel *> linksOf(const QWidget &w)
{
    QList<LinkLabel *> links;
    for (const char *name :
         {"CmdBuild", "CmdSpeakTrans", "CmdSpeakAll", "BtnSpeakStop", "CmdStartManual", "BtnForward", "Label2"})
        links << control<LinkLabel>(w, name);
    return links;
}
void hover(QWidget *w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
bool isRed(QWidget *w) { return w->styleSheet().contains("255, 0, 0"); }
// The pages of its file that a connection has read so far.
int pagesReadBy(Database &db)
{
    const QVariant handle = db.handle().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return -1;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    int pages = 0, highest = 0;
    sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_MISS, &pages, &highest, 0);
    return pages;
}
// The dictionary's keys, read beside a window that opened, are in, and the lookup asked for
// meanwhile has run.
void waitForKeys(TranslatorWindowBase &w)
{
    QElapsedTimer waited;
    waited.start();
    while (w.session()->readingKeys() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}
void key(QWidget *w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

struct MainWindow : MainWindowHooks {
    void ReadTables() override {}
    void CreatePiles() override {}
    void showMain() override { ++shown; }
    int shown = 0;
};
} // namespace

class TranslatorWindowTest : public test::TranslatorFixture {
protected:
    void SetUp() override
    {
        TranslatorFixture::SetUp();
        MainWindowHooks::set(&main);
    }
    void TearDown() override
    {
        MainWindowHooks::set(nullptr);
        TranslatorFixture::TearDown();
    }
    // `count` more keys of two characters in the word dictionary, which take time to read.
    bool addKeys(int count)
    {
        if (!words.begin())
            return false;
        for (int i = 0; i < count; ++i) {
            const QString key = CharCode::hexCharCode(QChar(char16_t(0x6000 + i % 4000)))
                                + CharCode::hexCharCode(QChar(char16_t(0x7000 + i / 4000)));
            if (!words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, ?, ?)", {1000 + i, key, "x"}))
                return false;
        }
        return words.commit();
    }
    MainWindow main;
};

TEST_F(TranslatorWindowTest, ACopiedPageIsReadFromItsFirstWord)
{
    shared().CurrentList = "Animals";
    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    EXPECT_EQ(shared().CurrentList, "List1");
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(translatortexts::Caption));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // As wide as designed, since the strip's rows take its width; as tall as its fonts need.
    EXPECT_EQ(w->width(), 760);
    EXPECT_GE(w->height(), 82);
    w->show();

    clipboard.setText(page());
    w->ClipboardPoll();
    EXPECT_EQ(w->session()->strip().count(), 14);
    EXPECT_TRUE(clipboard.text().isEmpty());
    waitForKeys(*w);
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QStringLiteral("wǒ men"));
    EXPECT_EQ(control<QLineEdit>(*w, "TxtTranslPage")->text(), " ,we ,us");
    EXPECT_FALSE(control<QScrollBar>(*w, "VBar")->isVisible()); // one row

    clickCell(*w, 5);
    EXPECT_EQ(control<QLineEdit>(*w, "TxtTranslPage")->text(), " ,Peking University");
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QStringLiteral("Běi jīng Dà xué"));
    // The learner may edit the boxes before saving.
    auto *translation = control<QLineEdit>(*w, "TxtTranslPage");
    translation->setText("x");
    translation->textEdited("Peking University");
    emit linksOf(*w).last()->clicked();
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    EXPECT_EQ(lists.scalar("SELECT ChineseChars FROM List1 WHERE Translations = 'Peking University'").toString(), "北京大学");
    // The pinyin shown precomposed is stored as the lists keep it.
    EXPECT_EQ(lists.scalar("SELECT Pinyin FROM List1").toString(),
              QStringLiteral("Běi jīng Dà xué").normalized(QString::NormalizationForm_D));

    control<QPushButton>(*w, "Command1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(main.shown, 1);
}

// The first opening in a session reads the dictionary's keys beside the window, on a connection
// of their own: however many keys the dictionary holds, the window's own connection reads no
// more of it than its first look at the file, and a copied page then finds its words.
TEST_F(TranslatorWindowTest, TheDictionaryKeysAreReadBesideTheWindow)
{
    ASSERT_TRUE(addKeys(20000));

    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    w->show();
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
    const int pagesRead = pagesReadBy(w->session()->dictionary().words());
    ASSERT_GE(pagesRead, 0);
    EXPECT_LT(pagesRead, 30);

    clipboard.setText(page());
    w->ClipboardPoll();
    waitForKeys(*w);
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QStringLiteral("wǒ men"));
    clickCell(*w, 5);
    EXPECT_EQ(control<QLineEdit>(*w, "TxtTranslPage")->text(), " ,Peking University");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
}

// A copied page waiting on the clipboard as the window first opens goes into the strip at once,
// and its first word is looked up once the keys are in; the window's thread never waits for them.
TEST_F(TranslatorWindowTest, APageCopiedBeforeTheFirstOpeningDoesNotWaitForTheKeys)
{
    // Enough keys that reading them lasts well beyond a paste of one sentence.
    ASSERT_TRUE(addKeys(150000));
    clipboard.setText(page());

    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    w->show();
    ASSERT_TRUE(w->session()->readingKeys());
    w->ClipboardPoll();
    EXPECT_EQ(w->session()->strip().count(), 14);
    EXPECT_TRUE(clipboard.text().isEmpty());
    // The poll came back while the keys were still being read: it did not wait for them.
    EXPECT_TRUE(w->session()->readingKeys());
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QString());
    // A click meanwhile is kept in place of the first word's lookup, and runs once the keys are in.
    clickCell(*w, 5);
    waitForKeys(*w);
    EXPECT_EQ(control<QLineEdit>(*w, "TxtTranslPage")->text(), " ,Peking University");
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QStringLiteral("Běi jīng Dà xué"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
}

// A character outside the BMP finds its word by its traditional form, which the keys give: pasted
// while they are still being read, its cell takes the form once they are in.
TEST_F(TranslatorWindowTest, ACharacterOutsideTheBmpPastedBeforeTheKeysAreInFindsItsWord)
{
    addDioxin();
    ASSERT_TRUE(addKeys(150000));
    clipboard.setText(dioxin() + QStringLiteral("。"));

    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    w->show();
    ASSERT_TRUE(w->session()->readingKeys());
    w->ClipboardPoll();
    ASSERT_EQ(w->session()->strip().count(), 4);
    waitForKeys(*w);
    EXPECT_EQ(w->session()->strip().cell(1).traditionalCode, "&H5641");
    EXPECT_EQ(control<QLineEdit>(*w, "TxtTranslPage")->text(), " ,dioxin");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
}

TEST_F(TranslatorWindowTest, LinksTurnRedUnderTheMouse)
{
    TranslatorWindow w;
    const auto links = linksOf(w);
    ASSERT_EQ(links.size(), 7);
    QStringList captions;
    for (QLabel *l : links)
        captions << l->text();
    EXPECT_EQ(captions, QStringList({"Paste page", "Speak with translation, automatic", "Speak all -no translation, automatic",
                                     "Stop", "Start manual", "     --->", "Save entry"}));
    hover(links.at(3));
    EXPECT_TRUE(isRed(links.at(3)));
    hover(links.at(0));
    EXPECT_TRUE(isRed(links.at(0)));
    EXPECT_FALSE(isRed(links.at(3)));
    hover(control<CharacterStripView>(w, "OuterPict"));
    EXPECT_FALSE(isRed(links.at(0)));
}

TEST_F(TranslatorWindowTest, TheLinksAreReachedWithTabAndClickedWithEnter)
{
    // A learner without a mouse pastes a page, steps to the next word and saves it.
    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    w->show();
    waitForKeys(*w);
    const auto links = linksOf(*w);
    for (QLabel *l : links)
        EXPECT_EQ(l->focusPolicy(), Qt::TabFocus) << l->text().toStdString();
    auto *translation = control<QLineEdit>(*w, "TxtTranslPage");
    translation->setFocus();
    key(translation, Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), links.at(0));

    clipboard.setText(page());
    key(links.at(0), Qt::Key_Return); // "Paste page"
    EXPECT_EQ(w->session()->strip().count(), 14);
    key(links.at(0), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), links.at(1));
    key(links.at(5), Qt::Key_Space); // "     --->": the first word
    EXPECT_EQ(control<QLineEdit>(*w, "txtPinyin")->text(), QStringLiteral("wǒ men"));
    key(links.at(6), Qt::Key_Enter); // "Save entry"
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    EXPECT_EQ(lists.scalar("SELECT ChineseChars FROM List1").toString(), QStringLiteral("我们"));
    // Other keys do nothing on a link.
    key(links.at(0), Qt::Key_A);
    EXPECT_EQ(lists.scalar("SELECT COUNT(*) FROM List1").toInt(), 1);
    w->close();
}

TEST_F(TranslatorWindowTest, TheBarShowsOnceTheStripOutgrowsItsOneRowView)
{
    TranslatorWindow w;
    w.show();
    clipboard.setText(QString(36, QChar(u'中')));
    ASSERT_TRUE(w.session()->PastePage(clipboard));
    EXPECT_EQ(w.session()->strip().height(), 3 * 615); // 36 cells and the spare place's row
    EXPECT_TRUE(control<QScrollBar>(w, "VBar")->isVisible());
    // A second row lies below the one-row view: without the bar it could be neither seen nor clicked.
    clipboard.setText(QString(20, QChar(u'中')));
    ASSERT_TRUE(w.session()->PastePage(clipboard));
    EXPECT_EQ(w.session()->strip().height(), 2 * 615);
    auto *bar = control<QScrollBar>(w, "VBar");
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    auto *view = control<CharacterStripView>(w, "OuterPict");
    EXPECT_TRUE(view->rect().contains(view->cellRect(19).center()));
    clipboard.setText(QString(17, QChar(u'中')));
    ASSERT_TRUE(w.session()->PastePage(clipboard));
    EXPECT_FALSE(control<QScrollBar>(w, "VBar")->isVisible());
}

TEST_F(TranslatorWindowTest, ReadingOnBringsTheMarkedWordIntoTheOneRowView)
{
    TranslatorWindow w;
    w.show();
    // 26 cells without the full stop, which would end the reading: the second page starts in
    // the second row.
    const QString words = QString(page()).remove(QStringLiteral("。"));
    clipboard.setText(words + words);
    ASSERT_TRUE(w.session()->PastePage(clipboard));
    waitForKeys(w);
    w.session()->StartManual();
    for (int step = 0; step < 20 && w.session()->CurrentCell <= 18; ++step)
        w.session()->LookupWordAt();
    const QList<int> marked = w.session()->strip().markedCells();
    ASSERT_FALSE(marked.isEmpty());
    ASSERT_GE(marked.first(), 18);
    auto *view = control<CharacterStripView>(w, "OuterPict");
    EXPECT_TRUE(view->rect().contains(view->cellRect(marked.first())));
    EXPECT_EQ(control<QScrollBar>(w, "VBar")->value(), 615);
    // Start manual shows the first row again.
    w.session()->StartManual();
    EXPECT_EQ(control<QScrollBar>(w, "VBar")->value(), 0);
}

TEST_F(TranslatorWindowTest, FullPageWindowKeepsLineBreaksAndTheCurrentList)
{
    shared().CurrentList = "List1";
    TranslatorWindow small;
    small.show();
    registerTranslatorWindows();
    small.showFullPage();
    auto *page = WindowRegistry::get<FullPageTranslatorWindow>("frmtranpage");
    ASSERT_TRUE(page);
    EXPECT_FALSE(small.isVisible());
    EXPECT_FALSE(page->windowFlags() & Qt::WindowStaysOnTopHint);
    clipboard.rich = "{\\rtf1\\uc2\\u20013\\u25991\\line\\u21271\\u20140\\par}";
    page->ClipboardPoll();
    small.ClipboardPoll(); // hidden: takes nothing
    waitForKeys(*page);
    const CharacterStrip &strip = page->session()->strip();
    ASSERT_EQ(strip.count(), 4);
    EXPECT_EQ(strip.cell(2).position, QPoint(0, 615));
    EXPECT_EQ(control<QLineEdit>(*page, "TxtTranslPage")->text(), " ,Chinese language");
    emit linksOf(*page).last()->clicked();
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    EXPECT_EQ(lists.scalar("SELECT ChineseChars FROM List1").toString(), "中文");

    page->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(small.isVisible());
    EXPECT_EQ(main.shown, 0);
}

TEST_F(TranslatorWindowTest, ClosingDuringTheWalkWaitsForItsEnd)
{
    auto *w = new TranslatorWindow;
    QPointer<TranslatorWindow> guard(w);
    w->show();
    waitForKeys(*w);
    clipboard.setText(page());
    ASSERT_TRUE(w->session()->PastePage(clipboard));
    bool closed = false;
    QObject::connect(w->session(), &TranslatorSession::marksChanged, w, [&] {
        if (!closed && !w->session()->strip().markedCells().isEmpty()) {
            closed = true;
            w->close();
        }
    });
    emit linksOf(*w).at(1)->clicked(); // "Speak with translation, automatic"
    for (int i = 0; i < 50 && guard; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(main.shown, 1);
    EXPECT_LE(spoken().size(), 1);
}

TEST_F(TranslatorWindowTest, FullPageBarFromTheTwelfthRow)
{
    FullPageTranslatorWindow page;
    page.show();
    clipboard.setText(QString(18 * 11 - 1, QChar(u'中'))); // eleven rows with the spare place
    ASSERT_TRUE(page.session()->PastePage(clipboard));
    EXPECT_FALSE(control<QScrollBar>(page, "VBar")->isVisible());
    clipboard.setText(QString(18 * 11, QChar(u'中')));
    ASSERT_TRUE(page.session()->PastePage(clipboard));
    EXPECT_TRUE(control<QScrollBar>(page, "VBar")->isVisible());
}
