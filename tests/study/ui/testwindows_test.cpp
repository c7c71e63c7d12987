/*
 * Runs the test windows (multiple choice, writing, listening, drag and drop) on a list of five
 * words, with real mouse and key events where the path from the control to the score matters. A
 * test opens its window by key, starts a round, asks the test object behind the window for the
 * right answer and then acts on the controls. Results are read from the controls, from the test
 * object or from the row in the database. The order is random unless a test turns that off, so
 * tests look up the right box or button and don't assume its place.
 */
#include "input/chartables.h"
#include "platform/fakespeechengine.h"
#include "platform/randomsource.h"
#include "common/ui/windowregistry.h"
#include "study/ui/draganddropwindow.h"
#include "study/ui/listeningtestwindow.h"
#include "study/ui/multiplechoicewindow.h"
#include "study/ui/studywindows.h"
#include "study/ui/writechinesewindow.h"
#include "study/ui/writepinyinwindow.h"
#include "study/ui/writingtestwindow.h"
#include "control.h"
#include "study_fixture.h"
#include "windowshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>

using namespace brivola;
using namespace brivola::test;

namespace {
// The five words all start in category 0 with nothing answered, so one right answer shows up as a
// clear change in the row.
class TestWindowsTest : public StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        addList(QStringLiteral("Words1"));
        // The pinyin is written with combining marks, the form in which the entry box writes a
        // typed tone: ni3 becomes ni and U+030C.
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

// The object name of control `index` of a row of like controls, such as "Box(2)".
QByteArray member(const char *row, int index) { return QByteArray(row) + '(' + QByteArray::number(index) + ')'; }

// A tool tip as Qt shows it: laid out as a page when its text looks like markup.
QString shownTip(const QString &tip)
{
    // Goes through a text document because a tip can be escaped markup: "&lt;b&gt;" in the tip
    // must count as the "<b>" that the user sees.
    QTextDocument doc;
    if (Qt::mightBeRichText(tip))
        doc.setHtml(tip);
    else
        doc.setPlainText(tip);
    // Without the invisible break points that let a long run wrap.
    return doc.toPlainText().remove(QChar(0x200B));
}
} // namespace

TEST_F(TestWindowsTest, MultipleChoiceClickScores)
{
    auto *tests = qobject_cast<MultipleChoiceWindow *>(WindowRegistry::show(QStringLiteral("multitest")));
    ASSERT_NE(tests, nullptr);
    tests->start();
    ASSERT_TRUE(tests->test()->running());
    // The key is the row id of the word asked. It is taken before the click, since the answer may
    // bring up another question.
    const qint64 id = tests->test()->questionKey().toLongLong();
    // The click goes to the viewport, because that is the child widget of a text edit that
    // receives the mouse.
    QTest::mouseClick(control<QTextEdit>(*tests, member("Box", tests->test()->rightBox()).constData())->viewport(), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Correct")).toInt(), 1);
    // A right answer moves the word one category up, from 0 to 1.
    EXPECT_EQ(value(QStringLiteral("Words1"), id, QStringLiteral("Category")).toInt(), 1);
    shot(tests, QStringLiteral("multiplechoicewindow"));
    // "All" cleared clears the other pile boxes.
    control<QCheckBox>(*tests, "CPile(0)")->click();
    // The boxes start checked, so a single click on "All" clears it and has to take pile box 3
    // with it.
    EXPECT_FALSE(control<QCheckBox>(*tests, "CPile(3)")->isChecked());
}

TEST_F(TestWindowsTest, MultipleChoiceShowsTheQuestionFromItsStart)
{
    auto *tests = qobject_cast<MultipleChoiceWindow *>(WindowRegistry::show(QStringLiteral("multitest")));
    ASSERT_NE(tests, nullptr);
    tests->start();
    ASSERT_TRUE(tests->test()->running());
    int shown = 0;
    EXPECT_EQ(boxesNotAtStart(tests, &shown), QStringList());
    // One box with text is expected; without this check the test would also pass on a window that
    // shows nothing.
    EXPECT_EQ(shown, 1);
}

TEST_F(TestWindowsTest, WritePinyinKeystrokes)
{
    auto *pinyinTest = qobject_cast<WritePinyinWindow *>(WindowRegistry::show(QStringLiteral("writepinyin")));
    ASSERT_NE(pinyinTest, nullptr);
    EXPECT_EQ(pinyinTest->windowTitle(), QStringLiteral("Write Pinyin :  Words1"));
    // In list order 你 is the first word, so the answer to type is known.
    pinyinTest->test().setRandomized(false);
    pinyinTest->test().StartWriteTest();
    auto *entry = control<QLineEdit>(*pinyinTest, "TextBox2");
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(entry, QStringLiteral("ni3"));
    // The tone digit is replaced while typing, before Return, and the mark lands behind the vowel.
    EXPECT_EQ(entry->text(), QStringLiteral("ni\u030C"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(pinyinTest->test().view().correctCount, QStringLiteral("1"));
    shot(pinyinTest, QStringLiteral("writepinyinwindow"));
}

TEST_F(TestWindowsTest, WritePinyinIsAnsweredInTheBoxBesideStart)
{
    // The learner types where the cursor is put: the box beside "Start". "Your answer" only shows
    // the last answer sent.
    auto *pinyinTest = qobject_cast<WritePinyinWindow *>(WindowRegistry::show(QStringLiteral("writepinyin")));
    ASSERT_NE(pinyinTest, nullptr);
    auto *yourAnswer = control<QLineEdit>(*pinyinTest, "TextBox3");
    auto *entry = control<QLineEdit>(*pinyinTest, "TextBox2");
    ASSERT_TRUE(yourAnswer && entry);
    EXPECT_TRUE(yourAnswer->isReadOnly());
    control<QRadioButton>(*pinyinTest, "typ_0")->click();
    control<QPushButton>(*pinyinTest, "Command2")->click();
    // focusWidget tells which child has the focus inside its window, and this also works when the
    // window isn't the active one.
    EXPECT_EQ(pinyinTest->focusWidget(), entry);
    // Keys sent straight to the read-only box must leave no trace in it.
    QTest::keyClicks(yourAnswer, QStringLiteral("ni3"));
    EXPECT_TRUE(yourAnswer->text().isEmpty());
    // The word is 你 with the third tone, so ni2 is a wrong answer and counts in "Fel".
    QTest::keyClicks(entry, QStringLiteral("ni2"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(*pinyinTest, "Fel")->text(), QStringLiteral("1"));
    EXPECT_EQ(yourAnswer->text(), QStringLiteral("ni\u0301"));
    // The entry is emptied after a wrong answer too, otherwise the next try would be added to the
    // old text.
    EXPECT_TRUE(entry->text().isEmpty());
    // Counted as right, which shows two things: the same word is still asked after the mistake,
    // and a capital letter makes no difference.
    QTest::keyClicks(entry, QStringLiteral("Ni3"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(*pinyinTest, "Ratt")->text(), QStringLiteral("1"));
    // Skip: the next word is typed straight away too.
    control<QPushButton>(*pinyinTest, "CommandButton2")->setFocus();
    // click doesn't move the focus by itself. The button was given the focus first, or else the
    // entry would still have it and the check below would prove nothing.
    control<QPushButton>(*pinyinTest, "CommandButton2")->click();
    EXPECT_EQ(pinyinTest->focusWidget(), entry);
}

TEST_F(TestWindowsTest, WriteChineseChecksTheAnswerBox)
{
    auto *chineseTest = qobject_cast<WriteChineseWindow *>(WindowRegistry::show(QStringLiteral("WriteTest")));
    ASSERT_NE(chineseTest, nullptr);
    chineseTest->test().setRandomized(false);
    chineseTest->test().StartWriteTest();
    auto *answer = control<QLineEdit>(*chineseTest, "TextBox3");
    auto *entry = control<QLineEdit>(*chineseTest, "Textbox2");
    ASSERT_TRUE(answer && entry);
    answer->setText(QStringLiteral("你"));
    // Return is pressed in the empty entry, but what gets checked is the text of the answer box.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(chineseTest->test().view().correctCount, QStringLiteral("1"));
    answer->setText(QStringLiteral("好x"));
    // Backspace reaches into the answer box because the entry has nothing left to delete.
    QTest::keyClick(entry, Qt::Key_Backspace); // empty entry: the last character goes
    EXPECT_EQ(answer->text(), QStringLiteral("好"));
    // Composing through the input method: pinyin, then the first candidate.
    loadCharacterSet(CharacterSet::Simplified);
    answer->clear();
    // The letters stay in the entry as pinyin until a digit picks a candidate, which goes to the
    // answer box and empties the entry.
    QTest::keyClicks(entry, QStringLiteral("hao"));
    QTest::keyClick(entry, Qt::Key_1);
    // Just the length is checked, so the test doesn't depend on which character comes first for
    // hao.
    EXPECT_EQ(answer->text().size(), 1);
    EXPECT_TRUE(entry->text().isEmpty());
    shot(chineseTest, QStringLiteral("writechinesewindow"));
}

TEST_F(TestWindowsTest, WritingTestsShowTheQuestionAndAnswerFromTheirStart)
{
    // A translation longer than its box must show its first meanings, not only its end.
    for (const char *name : {"WriteTest", "writepinyin"}) {
        // Adds the key of the window to a failure message, since both windows run through the same
        // checks.
        SCOPED_TRACE(name);
        auto *window = qobject_cast<WritingTestWindow *>(WindowRegistry::show(QString::fromLatin1(name)));
        ASSERT_NE(window, nullptr);
        window->test().setRandomized(false);
        window->test().StartWriteTest();
        int shown = 0;
        EXPECT_EQ(boxesNotAtStart(window, &shown), QStringList());
        // Before an answer the question is the one box with text.
        EXPECT_EQ(shown, 1);
        // A wrong answer shows the right one as well.
        window->test().setYourAnswer(QStringLiteral("x"));
        // "x" is the answer to no word, so this takes the path for a wrong answer.
        window->test().CheckAnswer();
        EXPECT_EQ(boxesNotAtStart(window, &shown), QStringList());
        // The right answer now stands beside the question. The windows may fill further boxes, so
        // 2 is the least and not the exact number.
        EXPECT_GE(shown, 2);
        window->close();
    }
}

TEST_F(TestWindowsTest, ListeningPickShowsTheFace)
{
    auto *listen = qobject_cast<ListeningTestWindow *>(WindowRegistry::show(QStringLiteral("listenpinyin")));
    ASSERT_NE(listen, nullptr);
    listen->start();
    // All five words take part, which also means that there is a question to answer with the click
    // below.
    ASSERT_EQ(listen->test()->questionCount(), 5);
    QTest::mouseClick(control<QTextEdit>(*listen, member("Box", listen->test()->rightBox()).constData())->viewport(), Qt::LeftButton);
    shot(listen, QStringLiteral("listeningtestwindow"));
}

TEST_F(TestWindowsTest, DragAnAnswerOntoItsWord)
{
    auto *drag = qobject_cast<DragAndDropWindow *>(WindowRegistry::show(QStringLiteral("draganddrop")));
    ASSERT_NE(drag, nullptr);
    drag->start();
    auto *dropPlace = control<QLabel>(*drag, "LblEntry(0)");
    ASSERT_NE(dropPlace, nullptr);
    EXPECT_TRUE(control<QPushButton>(*drag, "Nr(0)")->isEnabled());
    // Five words fit on the first page, so the button for the second one stays disabled.
    EXPECT_FALSE(control<QPushButton>(*drag, "Nr(1)")->isEnabled());
    DragAndDropTest *test = drag->test();
    // The answers are spread over the buttons in no known order, so the button that belongs to the
    // first word is found by comparing keys.
    int right = -1;
    for (int b = 0; b < 15; ++b)
        if (test->buttonKeys()[b] == test->expected(0))
            right = b;
    ASSERT_GE(right, 0);
    QPushButton *button = control<QPushButton>(*drag, member("cmdclicka", right).constData());
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // Mouse positions are relative to the widget that gets the event. The drop place and the
    // button share a parent, so its centre is converted from parent to button coordinates, and
    // this has to happen while the button is still at its old place.
    const QPoint target = button->mapFromParent(dropPlace->geometry().center());
    QTest::mouseRelease(button, Qt::LeftButton, {}, target);
    // The button snaps to the corner of the drop place, although it was let go with the mouse at
    // the centre.
    EXPECT_EQ(button->pos(), dropPlace->pos());
    // The pairing is optional and is read through an arrow further down, so a missing one has to
    // end the test here.
    ASSERT_TRUE(test->pairing(0).has_value());
    test->check();
    // Green marks a right pair once check has run.
    EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("#00FF00")));
    shot(drag, QStringLiteral("draganddropwindow"));

    // Another answer dropped on the same place sends the first back to the answer column.
    const int other = right == 0 ? 1 : 0;
    QPushButton *second = control<QPushButton>(*drag, member("cmdclicka", other).constData());
    ASSERT_NE(second, nullptr);
    QTest::mousePress(second, Qt::LeftButton, {}, QPoint(5, 5));
    // The point is worked out anew from the second button, which has a place of its own.
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->mapFromParent(dropPlace->geometry().center()));
    EXPECT_EQ(second->pos(), dropPlace->pos());
    // A place holds one answer, so the first button must return to its own rest position and give
    // up the pairing.
    EXPECT_EQ(button->pos(), DragAndDropWindow::restPlace(right));
    EXPECT_EQ(test->pairing(0)->button, other);
    // A drop on another control (a page button) does nothing.
    QTest::mousePress(second, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->mapFromParent(control<QPushButton>(*drag, "Nr(2)")->geometry().center()));
    // The button was already paired, so a drop that doesn't count takes it back to its drop place
    // and not to the answer column.
    EXPECT_EQ(second->pos(), dropPlace->pos());
    EXPECT_EQ(test->pairing(0)->button, other);
}

TEST_F(TestWindowsTest, DragAndDropAnswerTooLongForItsButtonIsReadInItsTip)
{
    QString meanings;
    // One round adds 28 characters, so the loop stops after five with 140, too much for the
    // button.
    while (meanings.size() < 120)
        meanings += QStringLiteral("to go; to leave; to remove; ");
    addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("去")), .pinyin = QStringLiteral("qu\u0300"),
                                      .translations = meanings});
    auto *drag = qobject_cast<DragAndDropWindow *>(WindowRegistry::show(QStringLiteral("draganddrop")));
    ASSERT_NE(drag, nullptr);
    drag->start();
    int withText = 0;
    bool longOneShown = false;
    for (int b = 0; b < 15; ++b) {
        auto *button = control<QPushButton>(*drag, member("cmdclicka", b).constData());
        ASSERT_NE(button, nullptr);
        // There are 15 buttons for six words; those left over must have no tip either.
        if (button->text().isEmpty()) {
            EXPECT_TRUE(button->toolTip().isEmpty());
            continue;
        }
        ++withText;
        // Remembers whether the long meaning turned up on any button, since its place is not
        // known.
        longOneShown = longOneShown || button->text() == meanings;
        EXPECT_EQ(shownTip(button->toolTip()), button->text());
    }
    // The five words of the fixture and the one added above.
    EXPECT_EQ(withText, 6);
    EXPECT_TRUE(longOneShown);
    // A new start leaves no tip of the words before on an empty button.
    control<QCheckBox>(*drag, "CPile(0)")->click();
    control<QCheckBox>(*drag, "CPile(2)")->click(); // pile 1: no words there
    // The six words are all in category 0, so with pile 1 alone chosen the round has no words and
    // all 15 buttons must be empty again.
    drag->start();
    for (int b = 0; b < 15; ++b)
        EXPECT_TRUE(control<QPushButton>(*drag, member("cmdclicka", b).constData())->toolTip().isEmpty());
}

// A shared list's meaning is shown in the answer's tip as the characters it is made of: markup in
// it (17 nested tables in 255 characters, which Qt would lay out for many seconds on each hover)
// is never laid out.
TEST_F(TestWindowsTest, DragAndDropTipShowsAMeaningAsPlainText)
{
    const QString tables = QStringLiteral("<table><tr><td>").repeated(17);
    // One piece is 15 characters long, and 17 of them make 255.
    ASSERT_EQ(tables.size(), 255);
    // Three kinds of text: nested tables, simple markup with an ampersand, and loose angle
    // brackets that are no markup at all.
    const QString meanings[] = {tables, QStringLiteral("<b>bold</b> & <i>slanted</i>"), QStringLiteral("a < b > c")};
    for (const QString &meaning : meanings)
        addRow(QStringLiteral("Words1"), {.chinese = codes(QStringLiteral("表")), .pinyin = QStringLiteral("bia\u030Co"),
                                          .translations = meaning});
    auto *drag = qobject_cast<DragAndDropWindow *>(WindowRegistry::show(QStringLiteral("draganddrop")));
    ASSERT_NE(drag, nullptr);
    drag->start();
    int found = 0;
    for (int b = 0; b < 15; ++b) {
        auto *button = control<QPushButton>(*drag, member("cmdclicka", b).constData());
        // Skips the empty buttons and the five ordinary words. The three rows share 表 as their
        // word, so the meaning is what tells them apart.
        if (std::find(std::begin(meanings), std::end(meanings), button->text()) == std::end(meanings))
            continue;
        ++found;
        // The tip has to read exactly like the button, with the angle brackets and the ampersand
        // still in it.
        EXPECT_EQ(shownTip(button->toolTip()), button->text());
        QTextDocument doc;
        // The tip is read as HTML whatever it looks like. A table that got through unescaped would
        // become a child frame of the root frame, so an empty list shows that the tags are plain
        // characters.
        doc.setHtml(button->toolTip());
        EXPECT_TRUE(doc.rootFrame()->childFrames().isEmpty()) << button->text().toStdString();
    }
    // Makes sure that the loop really met all three meanings and didn't skip one whose button text
    // had been changed.
    EXPECT_EQ(found, 3);
}
