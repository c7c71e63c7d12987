/*
 * Opens the pile review, statistics, mixed pile and flash card windows on a small list and checks
 * what they show, what they write to the database and which main window hooks they call. The
 * fixture puts 你好 in category 4 and 谢谢 in category 1, and the expected counts follow from these
 * two rows. Windows are reached by key after registerStudyWindows has run: show opens one, while
 * get just hands it over, as for the pile window that StartTest opens. A test that needs another
 * list adds it and changes CurrentList before it opens the window.
 */
#include "platform/fakespeechengine.h"
#include "platform/randomsource.h"
#include "common/ui/twips.h"
#include "common/ui/windowregistry.h"
#include "common/referencedatabases.h"
#include "strokes/strokedata.h"
#include "strokes/strokeorderpage.h"
#include "study/ui/liststatisticswindow.h"
#include "study/ui/pilereviewwindow.h"
#include "study/ui/mixedpilelistwindow.h"
#include "study/ui/studywindows.h"
#include "study/ui/flashcardwindow.h"
#include "control.h"
#include "study_fixture.h"
#include "windowshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>

using namespace brivola;
using namespace brivola::test;

namespace {
class StudyWindowsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Words1"));
        a = addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("你好")), .pinyin = QStringLiteral("nǐ hǎo"),
                                              .translations = QStringLiteral("hello"), .category = 4});
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("谢谢")), .pinyin = QStringLiteral("xièxie"),
                                          .translations = QStringLiteral("thanks"), .category = 1});
        // The flash cards take their words from the list named here, so it is set before a test
        // opens the window.
        shared().CurrentList = QStringLiteral("Words1");
        SpeechEngine::setShared(std::make_shared<FakeSpeechEngine>());
        registerStudyWindows();
    }
    void TearDown() override
    {
        // Closing a window can call the main window hooks, as the pile test shows, so it comes
        // before the base TearDown takes the hooks and the database away.
        WindowRegistry::closeAll();
        SpeechEngine::setShared(nullptr);
        StudyFixture::TearDown();
    }
    // Id of the 你好 row, which the pile test uses to read the category back after the mark.
    qint64 a = 0;
};
} // namespace

TEST_F(StudyWindowsTest, PileClickReviewsAndMarks)
{
    auto *pile = WindowRegistry::get<PileReviewWindow>(QStringLiteral("pile"));
    ASSERT_NE(pile, nullptr);
    // 你好 is the one word in category 4, which gives the title its count of 1.
    pile->StartTest(QStringLiteral("Words1"), 4);
    EXPECT_TRUE(pile->isVisible());
    EXPECT_EQ(pile->windowTitle(), QStringLiteral("Words left: 1"));
    shot(pile, QStringLiteral("pilereviewwindow"));
    pile->review()->markKnown();
    // The mark is written to the row at once, moving it from category 4 to 1, and is not held back
    // until the window closes.
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Category")).toInt(), 1);
    EXPECT_EQ(hooks.listChanged, 1);
    EXPECT_EQ(pile->windowTitle(), QStringLiteral("Words left: 0"));
    pile->close();
    EXPECT_EQ(hooks.listChanged, 2); // closing recounts the main window's piles
    EXPECT_EQ(hooks.shown, 1);
}

TEST_F(StudyWindowsTest, StatisticsCountOnOpening)
{
    auto *stats = qobject_cast<ListStatisticsWindow *>(WindowRegistry::show(QStringLiteral("stats")));
    ASSERT_NE(stats, nullptr);
    auto *lines = control<QListWidget>(*stats, "ListStats");
    ASSERT_NE(lines, nullptr);
    // The items are read by index below, up to 14, and item returns null past the end, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(lines->count(), 15);
    EXPECT_EQ(lines->item(2)->text(), QStringLiteral("Total number of words in your study lists: 2"));
    // Different characters are counted, not words: 谢谢 is in category 1 and holds 谢 twice, which
    // makes 1. The two characters of 你好 are in category 4 and don't count.
    EXPECT_EQ(lines->item(14)->text(), QStringLiteral("Total number of known characters(category 1 & 2): 1"));
    shot(stats, QStringLiteral("liststatisticswindow"));
}

TEST_F(StudyWindowsTest, CreatePileListReportsTheCount)
{
    auto *create = qobject_cast<MixedPileListWindow *>(WindowRegistry::show(QStringLiteral("createpilelists")));
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(control<QRadioButton>(*create, "Dateoption(0)")->isChecked());
    control<QCheckBox>(*create, "Chkcategory(4)")->setChecked(true);
    control<QLineEdit>(*create, "Text1")->clear();
    create->createList();
    // The one word is 你好 from category 4; 谢谢 stays out with its category 1.
    EXPECT_EQ(control<QLabel>(*create, "LblAntal")->text(), QStringLiteral("Your list now contains 1 words"));
    EXPECT_EQ(messages.last(), QStringLiteral("Done"));
    shot(create, QStringLiteral("mixedpilelistwindow"));
}

TEST_F(StudyWindowsTest, FlashCardsOpenOnTheCurrentList)
{
    SequenceRandom random({0.3});
    auto *flashCards = qobject_cast<FlashCardWindow *>(WindowRegistry::show(QStringLiteral("Test")));
    ASSERT_NE(flashCards, nullptr);
    EXPECT_EQ(flashCards->cards().rowCount(), 2);
    // Without random order the cards follow the rows of the list, so 你好 is sure to come first.
    flashCards->cards().setRandomized(false);
    flashCards->cards().setRevealSeconds(0);
    flashCards->cards().startButton();
    EXPECT_EQ(flashCards->cards().view().chinese, QStringLiteral("你好"));
    shot(flashCards, QStringLiteral("flashcardwindow"));
    flashCards->close();
    EXPECT_EQ(hooks.shown, 1);
}

TEST_F(StudyWindowsTest, FlashCardsShowALongTranslationFromItsStart)
{
    // The dictionary saves every meaning of a word; the card shows where the text begins.
    addList(QStringLiteral("Long"));
    QString meanings;
    // One round adds 46 characters, so the loop stops after five with 230.
    while (meanings.size() < 200)
        meanings += QStringLiteral("maternal aunt, step-mother, childcare worker, ");
    addRow(QStringLiteral("Long"), {.chinese = codes(QStringLiteral("阿姨")), .pinyin = QStringLiteral("a\u0304 yi\u0301"),
                                    .translations = meanings});
    shared().CurrentList = QStringLiteral("Long");
    auto *flashCards = qobject_cast<FlashCardWindow *>(WindowRegistry::show(QStringLiteral("Test")));
    ASSERT_NE(flashCards, nullptr);
    flashCards->cards().setRandomized(false);
    // With no delay the sides of the card can be checked right after startButton, without waiting
    // for a timer.
    flashCards->cards().setRevealSeconds(0);
    flashCards->cards().startButton();
    int shown = 0;
    EXPECT_EQ(boxesNotAtStart(flashCards, &shown), QStringList());
    // The list of faulty boxes would also be empty if no box had any text, so the number of boxes
    // looked at is checked too.
    EXPECT_EQ(shown, 3);
}

TEST_F(StudyWindowsTest, FullScreenEnlargesTheCardsAndNormalScreenGivesThemBack)
{
    auto *flashCards = qobject_cast<FlashCardWindow *>(WindowRegistry::show(QStringLiteral("Test")));
    ASSERT_NE(flashCards, nullptr);
    // Lets the pending layout and resize events run, so that the geometry noted below is the
    // settled one.
    QApplication::processEvents();
    auto *card = control<QLineEdit>(*flashCards, "TextBox2"); // the characters
    const QRect designed = card->geometry();
    const int designedPoints = card->font().pointSize();
    // Triggers the first action with the given text and returns, so the failure at the end is
    // reached just when no action matches.
    auto trigger = [&](const QString &text) {
        for (QAction *a : flashCards->findChildren<QAction *>())
            if (a->text() == text)
                return a->trigger();
        ADD_FAILURE() << "no menu item " << text.toStdString();
    };
    // Half as large again in both directions, so width, height and font all have to grow.
    flashCards->resize(flashCards->size() * 3 / 2);
    QApplication::processEvents();
    EXPECT_GT(card->width(), designed.width());
    EXPECT_GT(card->height(), designed.height());
    EXPECT_GT(card->font().pointSize(), designedPoints);
    trigger(QStringLiteral("Normal screen"));
    QApplication::processEvents();
    // The comparison is exact: the size must come from the designed values and not from scaling
    // the enlarged ones back, which could leave a rounding error.
    EXPECT_EQ(card->geometry(), designed);
    EXPECT_EQ(card->font().pointSize(), designedPoints);
    trigger(QStringLiteral("Full screen"));
    QApplication::processEvents();
    // At least as wide, not wider, because the result depends on the room the screen offers.
    EXPECT_GE(card->width(), designed.width());
}

// fullScreenPlace needs no window, so this runs as a plain test without the database fixture.
TEST(FlashCardPlaceTest, FullScreenKeepsTheTitleBarOnTheScreen)
{
    const QRect available(0, 0, 1280, 800);
    const QMargins frame(4, 21, 4, 4);
    // The result is the area inside the frame, so the frame is added back to get what takes up the
    // screen. With a frame of 4 at the left and 21 at the top, an outer corner at (1, 1) means
    // that the contents begin at (5, 22).
    const QRect outer = FlashCardWindow::fullScreenPlace(available, frame).marginsAdded(frame);
    EXPECT_EQ(outer, QRect(1, 1, 1280 - px(200), 800 - px(400)));
    EXPECT_TRUE(available.contains(outer));
}

TEST_F(StudyWindowsTest, EveryWindowKeepsItsNameForHelpAndSpeech)
{
    const std::pair<const char *, const char *> windows[] = {
        {"pile", "FrmPile"},           {"Test", "Visa"},
        {"createpilelists", "FrmPileCreate"}, {"stats", "FrmListStats"},
        {"multitest", "FrmTests"},     {"draganddrop", "frmDragAndDrop"},
        {"WriteTest", "Visa2"},        {"writepinyin", "Visa3"},
        {"listenpinyin", "Frmlisten"},
    };
    for (const auto &[key, name] : windows) {
        // The windows are created but not shown, since the object name is set without that.
        QWidget *w = WindowRegistry::get(QString::fromLatin1(key));
        ASSERT_NE(w, nullptr) << key;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name)) << key;
    }
}

TEST_F(StudyWindowsTest, PileStrokeButtonWritesTheWordsStrokePage)
{
    Database characters;
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, ReferenceDatabases::Kind::Characters));
    const QString ni = AnimationPage::build(QStringLiteral("#4PR:1,1;2,2;"));
    // 你 has the code 20320, which is 4F60 in hexadecimal; the row carries the finished page as its
    // animation.
    ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, strokeanimation) "
                                               "VALUES (1, 20320, '&H4F60', ?)"), {ni}));
    auto *pile = WindowRegistry::get<PileReviewWindow>(QStringLiteral("pile"));
    ASSERT_NE(pile, nullptr);
    pile->StartTest(QStringLiteral("Words1"), 4);
    pile->showStrokeOrder();
    QFile page(StrokeOrderPage::path());
    // Opened without the text flag, so the line end is compared as the two bytes that were
    // written.
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), ni.toLatin1() + "\r\n"); // 好 has no row
}
