// The word entry window, driven through its boxes offscreen.

#include "input/chartables.h"
#include "input/ui/wordentrywindow.h"
#include "input/ui/pinyininputbinder.h"
#include "platform/clipboard.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include "control.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Each test gets a newly made window, a fake clipboard and an opened word database. The tests act
// as the learner does, through keys and clicks on controls looked up by name, and then read back
// the boxes, the window's code list or the table List1.
class WordEntryWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        // The order matters: the shared state, the character tables, the clipboard and the
        // database must be in place before the window is made, so that nothing in its constructor
        // meets the state of an earlier test or the real clipboard.
        TestEnv::SetUp();
        SharedState::reset();
        loadCharacterSet(CharacterSet::Simplified);
        Clipboard::setInstance(&clipboard);
        // A failed ASSERT leaves SetUp here. GoogleTest then skips the test body but still runs
        // TearDown, where the window pointer is still null and resetting it does nothing.
        ASSERT_TRUE(WordDatabase::open(db));
        window = std::make_unique<WordEntryWindow>();
        window->clipboardTimer()->stop(); // the tests call the clipboard watch themselves
    }
    void TearDown() override
    {
        // The window goes first, while the clipboard and the database it works with still exist.
        // The fake must then be taken out of Clipboard, because it dies with this fixture. The
        // character set is loaded again because the tables are shared by the whole program and a
        // test may have left the traditional set in them.
        window.reset();
        Clipboard::setInstance(nullptr);
        db.close();
        loadCharacterSet(CharacterSet::Simplified);
        TestEnv::TearDown();
    }
    // Gives the five columns in the order of the SELECT, so index 0 is the code list and 3 the
    // translation. The list is empty when the query fails or List1 has no row. There is no ORDER
    // BY, so the result is only definite while the table holds one row.
    QVariantList firstRow()
    {
        auto q = db.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight FROM List1"));
        QVariantList out;
        if (q && q->next())
            for (int i = 0; i < 5; ++i)
                out << q->value(i);
        return out;
    }

    // Members are destroyed in reverse order, so the clipboard and the database, declared before
    // the window, outlive it.
    FakeClipboard clipboard;
    Database db;
    std::unique_ptr<WordEntryWindow> window;
};

TEST_F(WordEntryWindowTest, OpensForTheCurrentList)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Your list = List1"));
    EXPECT_EQ(test::control<QLabel>(*window, "Label5")->text(), QStringLiteral("Nr. of Entries in list:0"));
    EXPECT_TRUE(test::control<QAction>(*window, "mnuOnTop")->isChecked());
    EXPECT_TRUE(test::control<QAction>(*window, "Autoclipboard")->isChecked());
    EXPECT_TRUE(test::control<QRadioButton>(*window, "Option2(0)")->isChecked());
    // Text3 is the weight box: a new word starts with weight 1, while an edited row brings its own
    // weight, as the "Edit Row" test shows.
    EXPECT_EQ(test::control<QLineEdit>(*window, "Text3")->text(), QStringLiteral("1"));
    // The ticked menu entry alone would not keep the window in front, so the window flag itself is
    // checked too.
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The watch follows open and closed, not visible and hidden: hide() leaves the timer running,
// close() stops it, and the next show() starts it again.
TEST_F(WordEntryWindowTest, TheClipboardIsWatchedOnlyWhileTheWindowIsOpen)
{
    EXPECT_FALSE(window->clipboardTimer()->isActive()); // made, never shown
    window->show();
    EXPECT_TRUE(window->clipboardTimer()->isActive());
    // Ctrl+Space hides the window: it is still open and keeps watching.
    window->hide();
    EXPECT_TRUE(window->clipboardTimer()->isActive());
    window->show();
    // The learner turns both off; closing stops the watch for good.
    test::control<QAction>(*window, "Autoclipboard")->trigger();
    // trigger() acts like a click: it flips the tick and emits triggered. The setChecked() used
    // after closing emits toggled but not triggered, so the two ways can have different effects on
    // the timer.
    test::control<QAction>(*window, "mnuOnTop")->trigger();
    EXPECT_FALSE(window->clipboardTimer()->isActive());
    test::control<QRadioButton>(*window, "Option2(0)")->setChecked(false);
    test::control<QRadioButton>(*window, "Option2(1)")->setChecked(true);
    window->close();
    EXPECT_FALSE(window->clipboardTimer()->isActive());
    test::control<QAction>(*window, "Autoclipboard")->setChecked(true); // a ticked box alone does not start it
    EXPECT_FALSE(window->clipboardTimer()->isActive());
    // The next opening starts as the first one did.
    shared().ChineseDisplayFont = QStringLiteral("AR PL UKai CN");
    // The font was changed while the window was closed, so the font check below proves that it is
    // read at each opening and not just when the window is made.
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->clipboardTimer()->isActive());
    EXPECT_TRUE(test::control<QAction>(*window, "Autoclipboard")->isChecked());
    EXPECT_TRUE(test::control<QAction>(*window, "mnuOnTop")->isChecked());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change. Putting the stay-on-top flag back during the
    // opening must therefore still end with a visible window.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(test::control<QRadioButton>(*window, "Option2(0)")->isChecked());
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->font().family(), QStringLiteral("AR PL UKai CN"));
    window->clipboardTimer()->stop();
}

// Follows one word from the keys to the table: pinyin letters in TextBox2 list candidates in
// Label2, a digit picks one into TextBox3, and the tone box and the translation box fill TextBox4
// and TextBox1 before save() writes the row.
TEST_F(WordEntryWindowTest, TypingAWordAndSavingIt)
{
    window->show();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("ni"));
    EXPECT_TRUE(test::control<QLabel>(*window, "Label2")->text().startsWith(QStringLiteral("  1 你 2 呢")));
    // The first 1 picks 你 from the candidates for "ni", then "hao" lists new ones and the second 1
    // picks 好.
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("1hao1"));
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("你好"));
    // The codes are the Unicode numbers in decimal: 你 is U+4F60, which is 20320, and 好 is U+597D,
    // which is 22909.
    EXPECT_EQ(window->codes(), (QStringList{"20320", "22909"}));

    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox5"), QStringLiteral("ni3ha3o")); // the digit follows the vowel it marks
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox5"), Qt::Key_Return);
    // The tone is a combining mark of its own after the vowel, here U+030C after i and after a. A
    // single ready-made letter such as ǐ would look the same but compare as different.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox4")->text(), QStringLiteral("ni\u030Cha\u030Co"));
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox6"), QStringLiteral("hello"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox1")->text(), QStringLiteral("hello"));

    window->save();
    // save() reports a refusal through a message, so silence means success. The text after << is
    // evaluated only when the check fails, so last() is not called on an empty list.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    const QVariantList row = firstRow();
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0].toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("你好"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("ni\u030Cha\u030Co"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("hello"));
    // A successful save makes the window ready for the next word. The code list is kept apart from
    // the text of the Chinese box, so both have to be emptied, and the weight must read 1 again.
    EXPECT_TRUE(test::control<QTextEdit>(*window, "TextBox3")->toPlainText().isEmpty());
    EXPECT_TRUE(test::control<QLineEdit>(*window, "TextBox4")->text().isEmpty());
    EXPECT_TRUE(window->codes().isEmpty());
    EXPECT_EQ(test::control<QLineEdit>(*window, "Text3")->text(), QStringLiteral("1"));
}

TEST_F(WordEntryWindowTest, ToneBoxKeysEnterAndBackspace)
{
    window->show();
    // Two dots after u make ü, and the 4 then adds the grave mark U+0300 behind it.
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox5"), QStringLiteral("lu..4"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox5")->text(), QStringLiteral("l\u00FC\u0300"));
    // The tone keys (their cases are tested with the tone keys themselves) reach the box.
    test::control<QLineEdit>(*window, "TextBox5")->clear();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox5"), QStringLiteral("ni3 hao3"));
    // The digit may also follow the whole syllable: for "hao3" the mark goes behind the a, not
    // behind the o after which it was typed.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox5")->text(), QStringLiteral("ni\u030C ha\u030Co"));
    test::control<QLineEdit>(*window, "TextBox5")->clear();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox5"), QStringLiteral("u."));
    // One dot is not enough for ü and stays as typed.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox5")->text(), QStringLiteral("u."));
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox5"), Qt::Key_Return);
    // Return has put "u." into TextBox4. Backspace in the empty tone box then deletes from the end
    // of TextBox4, which leaves "u".
    test::control<QLineEdit>(*window, "TextBox5")->clear();
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox5"), Qt::Key_Backspace);
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox4")->text(), QStringLiteral("u"));
}

TEST_F(WordEntryWindowTest, MissingPartsKeepTheBoxes)
{
    window->show();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("ni1"));
    window->save();
    // The message is compared letter by letter, including the missing blank after the first comma.
    EXPECT_EQ(messages.last(), QStringLiteral("You need to enter Chinese,pinyin and translation to be able to save an entry!"));
    // After a refusal the character and its code must still be there, so that the learner can add
    // what is lacking and save again.
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("你"));
    EXPECT_EQ(window->codes().size(), 1);
}

TEST_F(WordEntryWindowTest, EditRowLoadsTheRowAndSavingReplacesIt)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO List1 (Chinese, ChineseChars, Pinyin, Translations, Weight, Category) "
                                       "VALUES ('20320:22909:', '你好', 'nihao', 'hello', 3, 2)")));
    const qint64 id = db.scalar(QStringLiteral("SELECT ID FROM List1")).toLongLong();
    // The row is loaded before the window is shown. Opening resets several controls, but it must
    // not wipe what EditRow has just filled in.
    window->EditRow(id);
    window->show();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("你好"));
    EXPECT_EQ(window->codes(), (QStringList{"20320", "22909"}));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox4")->text(), QStringLiteral("nihao"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox1")->text(), QStringLiteral("hello"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "Text3")->text(), QStringLiteral("3"));
    EXPECT_TRUE(window->editingRow());
    // setText() emits textChanged but not textEdited, so the new translation must reach the saved
    // row without relying on textEdited.
    test::control<QLineEdit>(*window, "TextBox6")->setText(QStringLiteral("hi"));
    window->save();
    // One row before and one after: the edited row was replaced, not joined by a second one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM List1")).toInt(), 1);
    EXPECT_EQ(firstRow().value(3).toString(), QStringLiteral("hi"));
    EXPECT_FALSE(window->editingRow());
}

TEST_F(WordEntryWindowTest, TheWatchTakesOnlyWhatIsCopiedAfterTheWindowOpens)
{
    // A word copied long before must not join the row opened by "Edit Row".
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO List1 (Chinese, ChineseChars, Pinyin, Translations) "
                                       "VALUES ('32769:24072:', '老师', 'la\u030Coshi\u0304', 'teacher')")));
    clipboard.plain = QStringLiteral("水果");
    window->EditRow(db.scalar(QStringLiteral("SELECT ID FROM List1")).toLongLong());
    window->show();
    window->watchClipboard();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("老师"));
    EXPECT_EQ(window->codes().size(), 2);
    // The watch empties the clipboard when it takes a text, so finding the word still there shows
    // that it was passed over.
    EXPECT_EQ(clipboard.plain, QStringLiteral("水果")); // left where it was
    // The same word copied again after the opening, and then another one, are taken.
    clipboard.setText(QStringLiteral("水果"));
    // The text equals the one found at the opening, so comparing texts could not tell this copy
    // from the old one. It has to count as new because it was set again.
    window->watchClipboard();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("老师水果"));
    clipboard.plain = QStringLiteral("们");
    window->watchClipboard();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("老师水果们"));

    // A new opening starts afresh: what is on the clipboard then stays there.
    window->close();
    // Put there while the window is closed, so the opening finds it as an old text. The different
    // text set afterwards is the first one to be taken.
    clipboard.plain = QStringLiteral("苹果");
    window->show();
    window->watchClipboard();
    EXPECT_TRUE(test::control<QTextEdit>(*window, "TextBox3")->toPlainText().isEmpty());
    clipboard.plain = QStringLiteral("香蕉");
    window->watchClipboard();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("香蕉"));
}

TEST_F(WordEntryWindowTest, ClosingForgetsTheUnsavedWord)
{
    window->show();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("ni1"));
    // List1 has no row 99 here. The checks below concern only what close() leaves behind: no code,
    // no row being edited and an empty Chinese box.
    window->EditRow(99);
    window->close();
    EXPECT_TRUE(window->codes().isEmpty());
    EXPECT_FALSE(window->editingRow());
    EXPECT_TRUE(test::control<QTextEdit>(*window, "TextBox3")->toPlainText().isEmpty());
}

TEST_F(WordEntryWindowTest, ClipboardPastes)
{
    window->show();
    clipboard.plain = QStringLiteral("Copied: 中文!");
    window->watchClipboard();
    // Only the Chinese characters are taken out of the mixed text; the Latin letters, the colon,
    // the blank and the exclamation mark are dropped.
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("中文"));
    EXPECT_EQ(window->codes(), (QStringList{"20013", "25991"}));
    // The clipboard is emptied after the take, so the next tick of the watch does not find the
    // same word again.
    EXPECT_TRUE(clipboard.plain.isEmpty());

    // Text without Chinese stays on the clipboard for the other boxes.
    clipboard.plain = QStringLiteral("  Chinese language");
    window->watchClipboard();
    EXPECT_EQ(clipboard.plain, QStringLiteral("  Chinese language"));
    window->pasteTranslation();
    // The two leading blanks are cut off, and the text shows in both translation boxes.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox6")->text(), QStringLiteral("Chinese language"));
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox1")->text(), QStringLiteral("Chinese language"));

    clipboard.plain = QStringLiteral("zhōngwén");
    window->pastePinyin();
    // Vowels pasted with their tone are split into letter and combining mark, ō into o and U+0304.
    // This is the form the tone keys produce, so typed and pasted pinyin look alike in the table.
    EXPECT_EQ(test::control<QLineEdit>(*window, "TextBox5")->text(), QStringLiteral("zho\u0304ngwe\u0301n"));

    clipboard.rich = QStringLiteral("{\\rtf1\\uc2\\u20320\\'c4\\'e3}");
    window->pasteChinese();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("中文你"));
}

TEST_F(WordEntryWindowTest, TheWatchLeavesTextCopiedInThisProgram)
{
    // Copying the word out of the Chinese box must not add it a second time.
    window->show();
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("ni1"));
    clipboard.plain = test::control<QTextEdit>(*window, "TextBox3")->toPlainText();
    // This flag alone tells the watch to leave the text. Without it the 你 would be taken like any
    // other copied Chinese, giving two characters and two codes.
    clipboard.ownedByProgram = true;
    window->watchClipboard();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("你"));
    EXPECT_EQ(window->codes(), QStringList{QStringLiteral("20320")});
    EXPECT_EQ(clipboard.plain, QStringLiteral("你"));
    // The button still takes it.
    window->pasteChinese();
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("你你"));
}

TEST_F(WordEntryWindowTest, CompoundsBoxCreatesTheTable)
{
    window->show();
    test::control<QCheckBox>(*window, "CheckBox1")->click();
    EXPECT_TRUE(db.tableExists(QStringLiteral("List1_Compounds")));
    test::control<QCheckBox>(*window, "CheckBox1")->click(); // unticked: nothing happens
    // The table exists by now, so ticking again must not enter it in categories a second time; the
    // count below stays 1.
    test::control<QCheckBox>(*window, "CheckBox1")->click();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE listname = 'List1_Compounds'")).toInt(), 1);
}

TEST_F(WordEntryWindowTest, EachOpeningStartsWithCompoundsUnticked)
{
    // A tick left from an earlier opening would send the next list's words to a compounds
    // table that was never made for it.
    window->show();
    test::control<QCheckBox>(*window, "CheckBox1")->click();
    // Without a tick to begin with, the last check would pass even if opening the window did not
    // clear the box.
    ASSERT_TRUE(test::control<QCheckBox>(*window, "CheckBox1")->isChecked());
    window->close();
    shared().CurrentList = QStringLiteral("Lesson2");
    window->show();
    EXPECT_FALSE(test::control<QCheckBox>(*window, "CheckBox1")->isChecked());
}

TEST_F(WordEntryWindowTest, CtrlSpaceLoadsTraditionalAndKeepsAWindowVisible)
{
    window->show();
    // The first press loads the traditional set. The second would normally swap this window for
    // the main one, but with none to show it has to stay visible and usable.
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox2"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox2"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible()) << "no main window to show instead";
    QTest::keyClicks(test::control<QLineEdit>(*window, "TextBox2"), QStringLiteral("a1"));
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("啊"));
    test::control<QRadioButton>(*window, "Option2(0)")->click();
    EXPECT_EQ(CharacterTables::instance().characterSet(), CharacterSet::Simplified);
}

// The expected code and shift together describe the character typed. So : and ; share 186 and
// differ in shift 1 and 0, and < gives 188 with shift 1 even though no Shift key was held. Ctrl
// counts as 2, and a key without text such as F1 gives -1.
TEST_F(WordEntryWindowTest, KeyMapping)
{
    const struct { int key; Qt::KeyboardModifiers mods; QString text; int code; int shift; } keys[] = {
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1}, {Qt::Key_Colon, Qt::ShiftModifier, ":", 186, 1},
        {Qt::Key_Comma, Qt::NoModifier, ",", 188, 0}, {Qt::Key_Space, Qt::ControlModifier, " ", 32, 2},
        {Qt::Key_A, Qt::NoModifier, "a", 65, 0}, {Qt::Key_F1, Qt::NoModifier, "", -1, 0},
        // Other keyboards put these characters on other keys and shift states (German #, + and
        // < unshifted, / and = shifted; French digits shifted, & unshifted): the character counts.
        {Qt::Key_NumberSign, Qt::NoModifier, "#", 51, 1}, {Qt::Key_Plus, Qt::NoModifier, "+", 187, 1},
        {Qt::Key_Less, Qt::NoModifier, "<", 188, 1}, {Qt::Key_Slash, Qt::ShiftModifier, "/", 191, 0},
        {Qt::Key_Equal, Qt::ShiftModifier, "=", 187, 0}, {Qt::Key_1, Qt::ShiftModifier, "1", 49, 0},
        {Qt::Key_Ampersand, Qt::NoModifier, "&", 55, 1}, {Qt::Key_Semicolon, Qt::ShiftModifier, ";", 186, 0}};
    for (const auto &k : keys) {
        QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
        EXPECT_EQ(PinyinInputBinder::keyCodeOf(e), k.code) << k.key;
        EXPECT_EQ(PinyinInputBinder::shiftOf(e), k.shift) << k.key;
    }
}

TEST_F(WordEntryWindowTest, AnEmptyInputBoxTypesTheFullWidthFormOfTheCharacterTypedOnAnyKeyboard)
{
    // On a German keyboard # is an unshifted key and / a shifted one; on a French keyboard the
    // digits are shifted. The full-width character is that of the character typed, not of the key
    // a United States keyboard has in that place (which gave ３, ？ and ！).
    window->show();
    // QTest derives the text of the event from the Qt key, so the three events carry #, / and 1
    // with the shift states of those keyboards. Each must leave the input box empty, or the next
    // key would no longer meet an empty box.
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox2"), Qt::Key_NumberSign);
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox2"), Qt::Key_Slash, Qt::ShiftModifier);
    QTest::keyClick(test::control<QLineEdit>(*window, "TextBox2"), Qt::Key_1, Qt::ShiftModifier);
    EXPECT_EQ(test::control<QTextEdit>(*window, "TextBox3")->toPlainText(), QStringLiteral("＃／１"));
}

} // namespace
