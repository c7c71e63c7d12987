#include "input/chartables.h"
#include "platform/fakespeechengine.h"
#include "platform/randomsource.h"
#include "common/ui/windowregistry.h"
#include "study/ui/frmdraganddrop.h"
#include "study/ui/frmlisten.h"
#include "study/ui/frmtests.h"
#include "study/ui/studywindows.h"
#include "study/ui/visa2.h"
#include "study/ui/visa3.h"
#include "study_fixture.h"
#include "windowshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace brivola;
using namespace brivola::test;

namespace {
class TestWindowsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Words1"));
        const char *words[][3] = {{"你", "ni\u030C", "you"}, {"好", "ha\u030Co", "good"}, {"猫", "ma\u0304o", "cat"},
                                  {"狗", "go\u030Cu", "dog"}, {"鱼", "yu\u0301", "fish"}};
        for (auto &w : words)
            ids << addRow(QStringLiteral("Words1"), {.chinese = codes(QString::fromUtf8(w[0])), .pinyin = QString::fromUtf8(w[1]),
                                                     .translations = QString::fromUtf8(w[2])});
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
    QList<qint64> ids;
};
} // namespace

TEST_F(TestWindowsTest, MultipleChoiceClickScores)
{
    auto *tests = qobject_cast<FrmTests *>(WindowRegistry::show(QStringLiteral("multitest")));
    ASSERT_NE(tests, nullptr);
    tests->start();
    ASSERT_TRUE(tests->test()->running());
    const qint64 id = tests->test()->questionKey().toLongLong();
    QTest::mouseClick(tests->answerBox(tests->test()->rightBox())->viewport(), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Correct")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), 1);
    shot(tests, QStringLiteral("frmtests"));
    // "All" cleared clears the other pile boxes.
    tests->pileBox(0)->click();
    EXPECT_FALSE(tests->pileBox(3)->isChecked());
}

TEST_F(TestWindowsTest, WritePinyinKeystrokes)
{
    auto *visa3 = qobject_cast<Visa3 *>(WindowRegistry::show(QStringLiteral("writepinyin")));
    ASSERT_NE(visa3, nullptr);
    EXPECT_EQ(visa3->windowTitle(), QStringLiteral("Write Pinyin :  Words1"));
    visa3->test().setRandomized(false);
    visa3->test().StartWriteTest();
    QTest::keyClicks(visa3->entry(), QStringLiteral("ni3"));
    EXPECT_EQ(visa3->entry()->text(), QStringLiteral("ni\u030C"));
    QTest::keyClick(visa3->entry(), Qt::Key_Return);
    EXPECT_EQ(visa3->test().view().ratt, QStringLiteral("1"));
    shot(visa3, QStringLiteral("visa3"));
}

TEST_F(TestWindowsTest, WriteChineseChecksTheAnswerBox)
{
    auto *visa2 = qobject_cast<Visa2 *>(WindowRegistry::show(QStringLiteral("WriteTest")));
    ASSERT_NE(visa2, nullptr);
    visa2->test().setRandomized(false);
    visa2->test().StartWriteTest();
    visa2->answerBox()->setText(QStringLiteral("你"));
    QTest::keyClick(visa2->entry(), Qt::Key_Return);
    EXPECT_EQ(visa2->test().view().ratt, QStringLiteral("1"));
    visa2->answerBox()->setText(QStringLiteral("好x"));
    QTest::keyClick(visa2->entry(), Qt::Key_Backspace); // empty entry: the last character goes
    EXPECT_EQ(visa2->answerBox()->text(), QStringLiteral("好"));
    // Composing through the input method: pinyin, then the first candidate.
    loadCharacterSet(CharacterSet::Simplified);
    visa2->answerBox()->clear();
    QTest::keyClicks(visa2->entry(), QStringLiteral("hao"));
    QTest::keyClick(visa2->entry(), Qt::Key_1);
    EXPECT_EQ(visa2->answerBox()->text().size(), 1);
    EXPECT_TRUE(visa2->entry()->text().isEmpty());
    shot(visa2, QStringLiteral("visa2"));
}

TEST_F(TestWindowsTest, ListeningPickShowsTheFace)
{
    auto *listen = qobject_cast<Frmlisten *>(WindowRegistry::show(QStringLiteral("listenpinyin")));
    ASSERT_NE(listen, nullptr);
    listen->start();
    ASSERT_EQ(listen->test()->questionCount(), 5);
    QTest::mouseClick(listen->answerBox(listen->test()->rightBox())->viewport(), Qt::LeftButton);
    shot(listen, QStringLiteral("frmlisten"));
}

TEST_F(TestWindowsTest, DragAnAnswerOntoItsWord)
{
    auto *drag = qobject_cast<frmDragAndDrop *>(WindowRegistry::show(QStringLiteral("draganddrop")));
    ASSERT_NE(drag, nullptr);
    drag->start();
    EXPECT_TRUE(drag->pageButton(0)->isEnabled());
    EXPECT_FALSE(drag->pageButton(1)->isEnabled());
    DragAndDropTest *test = drag->test();
    int right = -1;
    for (int b = 0; b < 15; ++b)
        if (test->buttonKeys()[b] == test->expected(0))
            right = b;
    ASSERT_GE(right, 0);
    QPushButton *button = drag->answerButton(right);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint target = button->mapFromParent(drag->dropPlace(0)->geometry().center());
    QTest::mouseRelease(button, Qt::LeftButton, {}, target);
    EXPECT_EQ(button->pos(), drag->dropPlace(0)->pos());
    ASSERT_TRUE(test->pairing(0).has_value());
    test->check();
    EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("#00FF00")));
    shot(drag, QStringLiteral("frmdraganddrop"));
}
