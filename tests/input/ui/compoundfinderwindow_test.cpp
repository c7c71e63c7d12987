// The compound finder opened by a save with "Compounds" ticked.

#include "common/sharedstate.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "input/chartables.h"
#include "input/ui/compoundfinderwindow.h"
#include "input/ui/inputwindows.h"
#include "input/ui/wordentrywindow.h"
#include "platform/clipboard.h"
#include "referencedata.h"
#include "testenv.h"

#include "control.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Saves a word through the entry window with compounds ticked, then works the finder that this
// save opens, down to the rows it writes. The reference data holds each character's simplified and
// traditional codes and two words, from which the finder takes pinyin and meanings; the word list
// itself lives in a separate database. Both windows are fetched by name from the window registry,
// so they must be registered before the test asks for them and are closed while the database and
// the fake clipboard still exist.
class CompoundFinderWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SharedState::reset();
        loadCharacterSet(CharacterSet::Simplified);
        registerInputWindows();
        Clipboard::setInstance(&clipboard);
        ASSERT_TRUE(data.create());
        // The number is the same code as the hexadecimal text: &H5B66 is 23398. This simplified
        // character names its traditional form last, and the traditional row below names the
        // simplified one, which lets a word stored as &H5B78&H7FD2 be found and shown as 学习.
        ASSERT_TRUE(data.addCharacter({23398, "&H5B66", {}, "&H5B78"}));
        ASSERT_TRUE(data.addCharacter({23416, "&H5B78", "&H5B66", {}}));
        ASSERT_TRUE(data.addCharacter({20064, "&H4E60", {}, "&H7FD2"}));
        ASSERT_TRUE(data.addCharacter({32722, "&H7FD2", "&H4E60", {}}));
        ASSERT_TRUE(data.addWord(1, "&H5B78&H7FD2", "xue2 xi2", {"to learn", "to study"}));
        ASSERT_TRUE(data.addWord(2, "&H81EA&H7FD2", "zi4 xi2", {"self-study"}));
        ASSERT_TRUE(WordDatabase::open(db));
    }
    void TearDown() override
    {
        WindowRegistry::closeAll();
        Clipboard::setInstance(nullptr);
        db.close();
        TestEnv::TearDown();
    }

    FakeClipboard clipboard;
    test::ReferenceData data;
    Database db;
};

TEST_F(CompoundFinderWindowTest, SavingWithCompoundsTickedOffersTheWordsOfEachCharacter)
{
    auto *entry = WindowRegistry::get<WordEntryWindow>(QStringLiteral("EditDatabase"));
    ASSERT_NE(entry, nullptr);
    entry->show();
    // With the timer stopped, the clipboard text can enter the box only through the explicit paste
    // below, not a second time from a tick.
    entry->clipboardTimer()->stop();
    test::control<QCheckBox>(*entry, "CheckBox1")->click(); // creates List1_Compounds
    clipboard.plain = QStringLiteral("学习");
    entry->pasteChinese();
    ASSERT_EQ(test::control<QTextEdit>(*entry, "TextBox3")->toPlainText(), QStringLiteral("学习"));
    test::control<QLineEdit>(*entry, "TextBox4")->setText(QStringLiteral("xuéxí"));
    test::control<QLineEdit>(*entry, "TextBox6")->setText(QStringLiteral("to learn"));
    entry->save();

    auto *finder = WindowRegistry::get<CompoundFinderWindow>(QStringLiteral("compounds"));
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->windowTitle(), QStringLiteral("Compounds"));
    EXPECT_EQ(test::control<QLineEdit>(*finder, "txt")->text(), QStringLiteral("学习"));
    EXPECT_EQ(test::control<QLineEdit>(*finder, "TextBox1")->text(), QStringLiteral("xue\u0301 xi\u0301"));
    // The entry supplied only "to learn", so the second meaning shows that the finder reads the
    // reference word and joins its meanings with a comma.
    EXPECT_EQ(test::control<QLineEdit>(*finder, "TextBox2")->text(), QStringLiteral("to learn, to study"));

    // The box already holds 1; the x is dropped and the 3 is appended, which makes the weight 13.
    QTest::keyClicks(test::control<QLineEdit>(*finder, "Text1"), QStringLiteral("x3")); // letters are refused
    EXPECT_EQ(test::control<QLineEdit>(*finder, "Text1")->text(), QStringLiteral("13"));
    test::control<QPushButton>(*finder, "Command2")->click();
    // The compound is stored with simplified codes, each closed by a colon, although the reference
    // word is traditional.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM List1_Compounds WHERE Chinese = '&H5B66:&H4E60:' AND Weight = 13"))
                  .toInt(),
              1);

    // The second character also starts at 学习, as both words contain it; one step further is the
    // word read zi4 xi2, and the next step runs off the end and empties the box.
    test::control<QPushButton>(*finder, "Command3")->click(); // 习
    EXPECT_EQ(test::control<QLineEdit>(*finder, "txt")->text(), QStringLiteral("学习"));
    test::control<QPushButton>(*finder, "Command1")->click();
    EXPECT_EQ(test::control<QLineEdit>(*finder, "TextBox1")->text(), QStringLiteral("zi\u0300 xi\u0301"));
    test::control<QPushButton>(*finder, "Command1")->click(); // past the last word
    EXPECT_EQ(test::control<QLineEdit>(*finder, "txt")->text(), QString());
    EXPECT_FALSE(test::control<QLabel>(*finder, "status")->text().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());

    test::control<QPushButton>(*finder, "Command2")->click(); // nothing on show
    EXPECT_EQ(messages.texts(), QStringList{CompoundTexts::NoEntry});
}

} // namespace
