#include "platform/fakespeechengine.h"
#include "platform/randomsource.h"
#include "common/ui/windowregistry.h"
#include "study/ui/frmliststats.h"
#include "study/ui/frmpile.h"
#include "study/ui/frmpilecreate.h"
#include "study/ui/studywindows.h"
#include "study/ui/visa.h"
#include "study_fixture.h"
#include "windowshot.h"

#include <QCheckBox>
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
        shared().CurrentList = QStringLiteral("Words1");
        SpeechEngine::setShared(std::make_shared<FakeSpeechEngine>());
        registerStudyWindows();
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        SpeechEngine::setShared(nullptr);
        StudyFixture::TearDown();
    }
    qint64 a = 0;
};
} // namespace

TEST_F(StudyWindowsTest, PileClickReviewsAndMarks)
{
    auto *pile = WindowRegistry::get<FrmPile>(QStringLiteral("pile"));
    ASSERT_NE(pile, nullptr);
    pile->StartTest(QStringLiteral("Words1"), 4);
    EXPECT_TRUE(pile->isVisible());
    EXPECT_EQ(pile->windowTitle(), QStringLiteral("Words left: 1"));
    shot(pile, QStringLiteral("frmpile"));
    pile->review()->markKnown();
    EXPECT_EQ(value(QStringLiteral("Words1"), a, QStringLiteral("Category")).toInt(), 1);
    EXPECT_EQ(hooks.createPiles, 1);
    EXPECT_EQ(pile->windowTitle(), QStringLiteral("Words left: 0"));
    pile->close();
    EXPECT_EQ(hooks.createPiles, 2); // closing recounts the main window's piles
    EXPECT_EQ(hooks.shown, 1);
}

TEST_F(StudyWindowsTest, StatisticsCountOnOpening)
{
    auto *stats = qobject_cast<FrmListStats *>(WindowRegistry::show(QStringLiteral("stats")));
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->lines()->count(), 15);
    EXPECT_EQ(stats->lines()->item(2)->text(), QStringLiteral("Total number of words in your study lists: 2"));
    EXPECT_EQ(stats->lines()->item(14)->text(), QStringLiteral("Total number of known characters(category 1 & 2): 1"));
    shot(stats, QStringLiteral("frmliststats"));
}

TEST_F(StudyWindowsTest, CreatePileListReportsTheCount)
{
    auto *create = qobject_cast<FrmPileCreate *>(WindowRegistry::show(QStringLiteral("createpilelists")));
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->dateOption(0)->isChecked());
    create->pileBox(4)->setChecked(true);
    create->firstDate()->clear();
    create->createList();
    EXPECT_EQ(create->countLabel()->text(), QStringLiteral("Your list now contains 1 words"));
    EXPECT_EQ(messages.last(), QStringLiteral("Done"));
    shot(create, QStringLiteral("frmpilecreate"));
}

TEST_F(StudyWindowsTest, FlashCardsOpenOnTheCurrentList)
{
    SequenceRandom random({0.3});
    auto *visa = qobject_cast<Visa *>(WindowRegistry::show(QStringLiteral("Test")));
    ASSERT_NE(visa, nullptr);
    EXPECT_EQ(visa->cards().rowCount(), 2);
    visa->cards().setRandomized(false);
    visa->cards().setRevealSeconds(0);
    visa->cards().startButton();
    EXPECT_EQ(visa->cards().view().chinese, QStringLiteral("你好"));
    shot(visa, QStringLiteral("visa"));
    visa->close();
    EXPECT_EQ(hooks.shown, 1);
}
