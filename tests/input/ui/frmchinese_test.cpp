// The word entry window, driven through its boxes offscreen.

#include "input/chartables.h"
#include "input/ui/frmchinese.h"
#include "input/ui/pinyininputbinder.h"
#include "platform/clipboard.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "testenv.h"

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

// Types, pastes and clicks in the word entry window, then checks its boxes and the row that
// reaches List1. Characters picked in TextBox2 collect in TextBox3 with their codes kept beside
// them, pinyin goes from TextBox5 to TextBox4 on Enter, and the translation typed in TextBox6
// appears in TextBox1. Saving needs all three parts and then empties the boxes. Each test gets a
// fresh window on an open database, with a fake clipboard in place of the real one.
class FrmChineseTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SharedState::reset();
        loadCharacterSet(CharacterSet::Simplified);
        Clipboard::setInstance(&clipboard);
        ASSERT_TRUE(WordDatabase::open(db));
        window = std::make_unique<FrmChinese>();
        window->Timer2->stop(); // the tests call the clipboard watch themselves
    }
    void TearDown() override
    {
        // The window goes first, while the clipboard and the database it was built on are still
        // there.
        window.reset();
        Clipboard::setInstance(nullptr);
        db.close();
        // The character tables are one shared instance, so a test that switched to traditional
        // would otherwise leave that set loaded for the next one.
        loadCharacterSet(CharacterSet::Simplified);
        TestEnv::TearDown();
    }
    // Gives the five columns in the order of the SELECT, or an empty list when the query fails or
    // the table has no row. Check the size before indexing; value(3) on an empty list just gives
    // an invalid value.
    QVariantList firstRow()
    {
        auto q = db.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations, Weight FROM List1"));
        QVariantList out;
        if (q && q->next())
            for (int i = 0; i < 5; ++i)
                out << q->value(i);
        return out;
    }

    FakeClipboard clipboard;
    Database db;
    std::unique_ptr<FrmChinese> window;
};

TEST_F(FrmChineseTest, OpensForTheCurrentList)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Your list = List1"));
    EXPECT_EQ(window->Label5->text(), QStringLiteral("Nr. of Entries in list:0"));
    EXPECT_TRUE(window->mnuOnTop->isChecked());
    EXPECT_TRUE(window->Autoclipboard->isChecked());
    EXPECT_TRUE(window->OptionSimplified->isChecked());
    EXPECT_EQ(window->Text3->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(FrmChineseTest, TypingAWordAndSavingIt)
{
    window->show();
    // The letters only fill the candidate line. The 1 that follows picks the first candidate, 你,
    // and the next letters start a new search, so "1hao1" ends with 好 as the second character.
    QTest::keyClicks(window->TextBox2, QStringLiteral("ni"));
    EXPECT_TRUE(window->Label2->text().startsWith(QStringLiteral("  1 你 2 呢")));
    QTest::keyClicks(window->TextBox2, QStringLiteral("1hao1"));
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("你好"));
    // The codes are decimal Unicode values, 20320 for 你 and 22909 for 好, one for each character in
    // the box. Saving writes them with a colon after each, as 20320:22909:.
    EXPECT_EQ(window->wordCodes(), (QStringList{"20320", "22909"}));

    QTest::keyClicks(window->TextBox5, QStringLiteral("ni3ha3o")); // the digit follows the vowel it marks
    QTest::keyClick(window->TextBox5, Qt::Key_Return);
    EXPECT_EQ(window->TextBox4->text(), QStringLiteral("ni\u030Cha\u030Co"));
    QTest::keyClicks(window->TextBox6, QStringLiteral("hello"));
    EXPECT_EQ(window->TextBox1->text(), QStringLiteral("hello"));

    window->save();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    const QVariantList row = firstRow();
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0].toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("你好"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("ni\u030Cha\u030Co"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("hello"));
    EXPECT_TRUE(window->TextBox3->toPlainText().isEmpty());
    EXPECT_TRUE(window->TextBox4->text().isEmpty());
    EXPECT_TRUE(window->wordCodes().isEmpty());
    EXPECT_EQ(window->Text3->text(), QStringLiteral("1"));
}

TEST_F(FrmChineseTest, ToneBoxUmlautAndBackspace)
{
    window->show();
    QTest::keyClicks(window->TextBox5, QStringLiteral("lu..4"));
    // The tone is a combining mark placed after the ready-made ü, not one precomposed letter, so a
    // comparison with ǜ as a single character would fail.
    EXPECT_EQ(window->TextBox5->text(), QStringLiteral("l\u00FC\u0300"));
    // A digit after the whole syllable marks it the standard way.
    const struct { const char *keys; const char *expected; } syllables[] = {
        {"hao3", "ha\u030Co"}, {"xie4", "xie\u0300"}, {"liu2", "liu\u0301"}, {"gou3 ", "go\u030Cu "},
        {"ni3 hao3", "ni\u030C ha\u030Co"}, {"mei2", "me\u0301i"}};
    for (const auto &sy : syllables) {
        // Each syllable starts in an empty box; otherwise the text of the one before would be part
        // of the result.
        window->TextBox5->clear();
        QTest::keyClicks(window->TextBox5, QString::fromUtf8(sy.keys));
        EXPECT_EQ(window->TextBox5->text(), QString::fromUtf8(sy.expected)) << sy.keys;
    }
    window->TextBox5->clear();
    QTest::keyClicks(window->TextBox5, QStringLiteral("u."));
    EXPECT_EQ(window->TextBox5->text(), QStringLiteral("u."));
    // Enter hands "u." to the pinyin line. Backspace in the emptied box then takes the last
    // character off that line, which leaves "u".
    QTest::keyClick(window->TextBox5, Qt::Key_Return);
    window->TextBox5->clear();
    QTest::keyClick(window->TextBox5, Qt::Key_Backspace);
    EXPECT_EQ(window->TextBox4->text(), QStringLiteral("u"));
}

TEST_F(FrmChineseTest, MissingPartsKeepTheBoxes)
{
    window->show();
    QTest::keyClicks(window->TextBox2, QStringLiteral("ni1"));
    // Only the Chinese is filled in, so the save is refused, and the character and its code must
    // both survive for the learner to carry on.
    window->save();
    EXPECT_EQ(messages.last(), QStringLiteral("You need to enter Chinese,pinyin and translation to be able to save an entry!"));
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("你"));
    EXPECT_EQ(window->wordCodes().size(), 1);
}

TEST_F(FrmChineseTest, EditRowLoadsTheRowAndSavingReplacesIt)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO List1 (Chinese, ChineseChars, Pinyin, Translations, Weight, Category) "
                                       "VALUES ('20320:22909:', '你好', 'nihao', 'hello', 3, 2)")));
    const qint64 id = db.scalar(QStringLiteral("SELECT ID FROM List1")).toLongLong();
    // The row is loaded before the window is shown, so showing it must not clear the boxes.
    window->EditRow(id);
    window->show();
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("你好"));
    EXPECT_EQ(window->wordCodes(), (QStringList{"20320", "22909"}));
    EXPECT_EQ(window->TextBox4->text(), QStringLiteral("nihao"));
    EXPECT_EQ(window->TextBox1->text(), QStringLiteral("hello"));
    EXPECT_EQ(window->Text3->text(), QStringLiteral("3"));
    EXPECT_TRUE(window->editingRow());
    window->TextBox6->setText(QStringLiteral("hi"));
    window->save();
    // The count stays at 1 because the save replaces the loaded row. Had the window lost track of
    // the row being edited, there would be two.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM List1")).toInt(), 1);
    EXPECT_EQ(firstRow().value(3).toString(), QStringLiteral("hi"));
    EXPECT_FALSE(window->editingRow());
}

TEST_F(FrmChineseTest, ClosingForgetsTheUnsavedWord)
{
    window->show();
    QTest::keyClicks(window->TextBox2, QStringLiteral("ni1"));
    window->EditRow(99);
    window->close();
    // The codes are kept apart from the visible text, so closing has to clear both; codes left
    // behind would end up in front of those of the next word.
    EXPECT_TRUE(window->wordCodes().isEmpty());
    EXPECT_FALSE(window->editingRow());
    EXPECT_TRUE(window->TextBox3->toPlainText().isEmpty());
}

TEST_F(FrmChineseTest, ClipboardPastes)
{
    window->show();
    clipboard.plain = QStringLiteral("Copied: 中文!");
    // Only the Chinese part of the copied text is taken. The clipboard is emptied afterwards,
    // since pasting appends and a second look would add the same word again.
    window->watchClipboard();
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("中文"));
    EXPECT_EQ(window->wordCodes(), (QStringList{"20013", "25991"}));
    EXPECT_TRUE(clipboard.plain.isEmpty());

    // Text without Chinese stays on the clipboard for the other boxes.
    clipboard.plain = QStringLiteral("  Chinese language");
    window->watchClipboard();
    EXPECT_EQ(clipboard.plain, QStringLiteral("  Chinese language"));
    // The leading blanks are trimmed on the way in.
    window->pasteTranslation();
    EXPECT_EQ(window->TextBox6->text(), QStringLiteral("Chinese language"));
    EXPECT_EQ(window->TextBox1->text(), QStringLiteral("Chinese language"));

    clipboard.plain = QStringLiteral("zhōngwén");
    // Precomposed letters are taken apart: ō becomes o and U+0304, é becomes e and U+0301, the
    // same form the tone keys produce.
    window->pastePinyin();
    EXPECT_EQ(window->TextBox5->text(), QStringLiteral("zho\u0304ngwe\u0301n"));

    clipboard.rich = QStringLiteral("{\\rtf1\\uc2\\u20320\\'c4\\'e3}");
    window->pasteChinese();
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("中文你"));
}

TEST_F(FrmChineseTest, CompoundsBoxCreatesTheTable)
{
    window->show();
    window->CheckBox1->click();
    EXPECT_TRUE(db.tableExists(QStringLiteral("List1_Compounds")));
    window->CheckBox1->click(); // unticked: nothing happens
    window->CheckBox1->click();
    // Ticking the box again finds the table already there and must not list it in categories a
    // second time.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE listname = 'List1_Compounds'")).toInt(), 1);
}

TEST_F(FrmChineseTest, CtrlSpaceLoadsTraditionalAndKeepsAWindowVisible)
{
    window->show();
    QTest::keyClick(window->TextBox2, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    // With the larger set already loaded, the second press has no main window to switch to, so
    // this window has to stay on screen or nothing would be left to click.
    QTest::keyClick(window->TextBox2, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible()) << "no main window to show instead";
    QTest::keyClicks(window->TextBox2, QStringLiteral("a1"));
    EXPECT_EQ(window->TextBox3->toPlainText(), QStringLiteral("啊"));
    window->OptionSimplified->click();
    EXPECT_EQ(CharacterTables::instance().characterSet(), CharacterSet::Simplified);
}

TEST_F(FrmChineseTest, KeyMapping)
{
    const struct { int key; Qt::KeyboardModifiers mods; QString text; int code; int shift; } keys[] = {
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1}, {Qt::Key_Colon, Qt::ShiftModifier, ":", 186, 1},
        {Qt::Key_Comma, Qt::NoModifier, ",", 188, 0}, {Qt::Key_Space, Qt::ControlModifier, " ", 32, 2},
        {Qt::Key_A, Qt::NoModifier, "a", 65, 0}, {Qt::Key_F1, Qt::NoModifier, "", -1, 0}};
    for (const auto &k : keys) {
        // The event is built by hand and given straight to the mapping. An exclamation mark gives
        // 49, the code of the digit 1, and a lower case a gives 65, the code of the capital; Shift
        // counts 1, Ctrl counts 2, and a key without a code gives -1.
        QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
        EXPECT_EQ(PinyinInputBinder::keyCodeOf(e), k.code) << k.key;
        EXPECT_EQ(PinyinInputBinder::shiftOf(e), k.shift) << k.key;
    }
}

} // namespace
