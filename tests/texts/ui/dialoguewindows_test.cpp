// The dialogue entry window, the dialogue reader and the measure-word windows, offscreen.

#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"
#include "input/chartables.h"
#include "platform/clipboard.h"
#include "platform/fakespeechengine.h"
#include "texts/dialoguereader.h"
#include "texts/dialoguestore.h"
#include "texts/measurewords.h"
#include "common/ui/windowregistry.h"
#include "texts/ui/dialogueentrywindow.h"
#include "texts/ui/dialoguereaderwindow.h"
#include "texts/ui/exampleentrywindow.h"
#include "texts/ui/dialoguewindows.h"
#include "texts/ui/measurewordviewer.h"
#include "testenv.h"

#include "control.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

// The reader's character cell `index` of its grid.
QLabel *cell(const DialogueReaderWindow &reader, int index, std::source_location at = std::source_location::current())
{
    // The default argument is evaluated where cell() is called, so a missing label is reported at
    // the test's own line and not here.
    return test::control<QLabel>(reader, QStringLiteral("LblChar%1").arg(index), at);
}

// Gives each test a database with the shipped measure words and an empty dialogue list Talk, which
// is also the current list. Speech and clipboard are replaced by fakes, so no test depends on an
// installed voice or touches the user's clipboard. Tests drive the windows through their named
// controls and read the result back through `db`.
class DialogueWindowsTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // The shared state outlives a single test, so a list chosen by an earlier one would
        // otherwise still be current.
        SharedState::reset();
        // The digits typed after a syllable pick candidates of the loaded character set; the
        // expected characters hold for the simplified one.
        loadCharacterSet(CharacterSet::Simplified);
        Clipboard::setInstance(&clipboard);
        engine = std::make_shared<FakeSpeechEngine>();
        // The fake then reports every character as a word of its own, which the reader test needs
        // to see each cell marked in turn.
        engine->wordPerCharacter = true;
        SpeechEngine::setShared(engine);
        // Whether a speech failure was already reported is kept outside the component's instances,
        // so it would carry over from one test to the next.
        SpeechComponent::resetFailureReport();
        // Set before the restore, which takes the shipped database from this folder.
        qputenv("BRIVOLA_DATA_DIR", QByteArray(BRIVOLA_BUILD_DATA_DIR)); // the shipped measure words
        WordDatabase::restoreShipped(WordDatabase::path());
        // Starts from no messages, since several tests expect the list to be empty or to hold
        // exactly one.
        messages.messages.clear();
        ASSERT_TRUE(WordDatabase::open(db));
        // Made as a dialogue list, with the Person column the entry window and the reader work
        // with.
        ASSERT_TRUE(db.exec(WordDatabase::createStatement(QStringLiteral("Talk"), ListKind::Dialogue)));
        shared().CurrentList = QStringLiteral("Talk");
    }
    void TearDown() override
    {
        // The clipboard is a member of this fixture and the engine was set for this test alone, so
        // both are unhooked before the fixture goes. The variable is unset because the environment
        // belongs to the whole process.
        SpeechEngine::setShared(nullptr);
        Clipboard::setInstance(nullptr);
        db.close();
        qunsetenv("BRIVOLA_DATA_DIR");
        TestEnv::TearDown();
    }
    // Types a line through the pinyin input: each syllable with the digit of its candidate.
    void typeLine(DialogueEntryWindow &w, const QString &input, const QString &pinyin, const QString &translation,
                  const QString &person)
    {
        // In this box the digit ends the syllable and picks a candidate: "ni1hao1" enters the
        // first candidate of each.
        QTest::keyClicks(test::control<QLineEdit>(w, "TextBox2"), input);
        // Here the digit is a tone and stands right behind the vowel that carries it, as in
        // "ha3o".
        QTest::keyClicks(test::control<QLineEdit>(w, "TextBox5"), pinyin);
        QTest::keyClick(test::control<QLineEdit>(w, "TextBox5"), Qt::Key_Return);
        QTest::keyClicks(test::control<QLineEdit>(w, "TextBox6"), translation);
        test::control<QLineEdit>(w, "Text3")->setText(person);
        w.save();
    }

    FakeClipboard clipboard;
    // Shared with SpeechEngine, so a test can still set an error or read the calls while the
    // windows use the same engine.
    std::shared_ptr<FakeSpeechEngine> engine;
    Database db;
};

TEST_F(DialogueWindowsTest, ADialogueTypedSavedAndReadBackCharacterByCharacter)
{
    {
        // The window lives in a block of its own, so it is gone before the lines are read back and
        // the reader opens.
        DialogueEntryWindow entry;
        entry.show();
        EXPECT_EQ(entry.windowTitle(), QStringLiteral(" Your list = Talk"));
        typeLine(entry, QStringLiteral("ni1hao1"), QStringLiteral("ni3 ha3o"), QStringLiteral("hello"), QStringLiteral("1"));
        // A save empties the characters for the next line but keeps the person's number.
        EXPECT_TRUE(entry.codes().isEmpty());
        EXPECT_EQ(test::control<QLineEdit>(entry, "Text3")->text(), QStringLiteral("1"));
        typeLine(entry, QStringLiteral("ni1hao1"), QStringLiteral("ni3 ha3o"), QStringLiteral("hello to you"), QStringLiteral("2"));
        typeLine(entry, QStringLiteral("ni1"), QStringLiteral("ni3"), QStringLiteral("you"), QStringLiteral("1"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral("|")).toStdString();
    }
    const auto rows = DialogueStore(db).lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 3);
    // The first candidates of ni and hao, stored as decimal codes that each end in a colon.
    EXPECT_EQ(rows[0].chinese.toString(), QStringLiteral("20320:22909:"));
    EXPECT_EQ(rows[1].person.toInt(), 2);
    EXPECT_EQ(rows[2].chinese.toString(), QStringLiteral("20320:"));

    DialogueReaderWindow reader;
    std::vector<int> reached;
    // The mark is checked inside the signal, while the character is being spoken, because it is
    // gone once the stream has ended.
    QObject::connect(reader.speech(), &SpeechComponent::wordReached, [&](int p, int) {
        reached.push_back(p);
        EXPECT_TRUE(cell(reader, p)->styleSheet().contains(QStringLiteral("#FF0000"))) << p;
    });
    bool ended = false;
    QObject::connect(reader.speech(), &SpeechComponent::streamEnded, [&] { ended = true; });
    reader.show();
    QCoreApplication::processEvents(); // the reader loads once it is on the screen
    EXPECT_EQ(cell(reader, 0)->text(), QStringLiteral("你"));
    EXPECT_EQ(cell(reader, 1)->text(), QStringLiteral("好"));
    EXPECT_EQ(reader.spokenText(), QStringLiteral("你好"));
    EXPECT_EQ(reader.speaker(), 1);
    // Speech runs on through the event loop, so the test waits for its end, for 10 seconds at
    // most, before it looks at what was reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    // The end of the stream must take the mark off the last character as well, which no later word
    // would do.
    EXPECT_FALSE(cell(reader, 0)->styleSheet().contains(QStringLiteral("#FF0000")));
    EXPECT_FALSE(cell(reader, 1)->styleSheet().contains(QStringLiteral("#FF0000")));

    reader.showNextLine();
    EXPECT_EQ(reader.speaker(), 2);
    reader.showNextLine();
    EXPECT_EQ(reader.speaker(), 1);
    // The third line has one character, so the second cell must be emptied or it would still show
    // the character of the line before.
    EXPECT_EQ(cell(reader, 1)->text(), QString());
    // A step past the last line gives the message and leaves nothing to speak; from there
    // showFirstLine starts the dialogue again.
    reader.showNextLine();
    EXPECT_EQ(messages.texts().last(), DialogueReaderTexts::LastLine);
    EXPECT_EQ(reader.spokenText(), QString());
    reader.showFirstLine();
    EXPECT_EQ(reader.spokenText(), QStringLiteral("你好"));
    // The first text the engine was given is the first line, spoken on opening without any call
    // from the test.
    const auto calls = engine->calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first().text, QStringLiteral("你好"));
}

TEST_F(DialogueWindowsTest, ARefusedSaveKeepsEverythingForAnotherTry)
{
    DialogueEntryWindow entry;
    entry.show();
    QTest::keyClicks(test::control<QLineEdit>(entry, "TextBox2"), QStringLiteral("ni1"));
    test::control<QLineEdit>(entry, "TextBox6")->setText(QStringLiteral("you"));
    // A person must be a number, so this word is what makes the save fail.
    test::control<QLineEdit>(entry, "Text3")->setText(QStringLiteral("two"));
    entry.save();
    EXPECT_EQ(messages.texts().last(), DialogueTexts::BadPerson);
    // All that was entered must survive the refusal: the code, the character, the translation and
    // even the wrong person, so that the user corrects one box only.
    EXPECT_EQ(entry.codes(), QStringList{QStringLiteral("20320")});
    EXPECT_EQ(test::control<QTextEdit>(entry, "TextBox3")->toPlainText(), QStringLiteral("你"));
    // What is put into TextBox6 also shows in TextBox1, which is where the test looks for it.
    EXPECT_EQ(test::control<QLineEdit>(entry, "TextBox1")->text(), QStringLiteral("you"));
    EXPECT_EQ(test::control<QLineEdit>(entry, "Text3")->text(), QStringLiteral("two"));
    EXPECT_TRUE(DialogueStore(db).lines(QStringLiteral("Talk")).isEmpty());
}

// The window keeps a list of codes beside the text in the box. A deletion changes the text only,
// so the save has to follow the box and drop the codes of characters no longer in it.
TEST_F(DialogueWindowsTest, CharactersDeletedFromTheBoxAreNotSaved)
{
    // Two characters entered, the second deleted again: the line stores the first alone; the
    // example, with the first deleted, the second alone.
    DialogueEntryWindow entry;
    entry.show();
    QTest::keyClicks(test::control<QLineEdit>(entry, "TextBox2"), QStringLiteral("ni1hao3"));
    ASSERT_EQ(entry.codes().size(), 2);
    test::control<QTextEdit>(entry, "TextBox3")->setPlainText(QStringLiteral("你"));
    test::control<QLineEdit>(entry, "TextBox6")->setText(QStringLiteral("you"));
    test::control<QLineEdit>(entry, "Text3")->setText(QStringLiteral("1"));
    entry.save();
    const auto rows = DialogueStore(db).lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].chinese.toString(), QStringLiteral("20320:"));

    ExampleEntryWindow example;
    example.show();
    QTest::keyClicks(test::control<QLineEdit>(example, "TextBox2"), QStringLiteral("ni1hao3"));
    // The second character is read from the box instead of being written here, so the test holds
    // whichever candidate the digit 3 picks.
    const QString second = test::control<QTextEdit>(example, "TextBox3")->toPlainText().mid(1);
    ASSERT_EQ(second.size(), 1);
    test::control<QTextEdit>(example, "TextBox3")->setPlainText(second);
    test::control<QLineEdit>(example, "TextBox6")->setText(QStringLiteral("good"));
    test::control<QLineEdit>(example, "Text3")->setText(QStringLiteral("9002"));
    example.save();
    EXPECT_TRUE(messages.texts().isEmpty());
    // An example line is the characters, two tabs, the pinyin, a comma, a tab, the translation and
    // a CR LF. No pinyin was typed, so the comma follows the tabs directly.
    EXPECT_EQ(MeasureWords::exampleLines(db, 9002), second + QStringLiteral("\t\t,\tgood\r\n"));
    // Everything deleted: nothing to save.
    QTest::keyClicks(test::control<QLineEdit>(example, "TextBox2"), QStringLiteral("ni1"));
    test::control<QTextEdit>(example, "TextBox3")->clear();
    example.save();
    EXPECT_EQ(messages.texts().last(), MeasureWordTexts::NoCharacters);
}

TEST_F(DialogueWindowsTest, EditingALineReplacesIt)
{
    // Written by SQL, so the row exists without the entry window and holds a person other than 1,
    // which would show if the edit lost it.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Talk (Chinese, Pinyin, Translations, Person) VALUES ('20013:', 'zho\u0304ng', 'middle', 3)")));
    const qint64 id = DialogueStore(db).lines(QStringLiteral("Talk")).at(0).id;
    DialogueEntryWindow entry;
    entry.show();
    entry.EditRow(id);
    EXPECT_TRUE(entry.editingRow());
    EXPECT_EQ(test::control<QTextEdit>(entry, "TextBox3")->toPlainText(), QStringLiteral("中"));
    EXPECT_EQ(test::control<QLineEdit>(entry, "Text3")->text(), QStringLiteral("3"));
    entry.save();
    EXPECT_FALSE(entry.editingRow());
    const auto rows = DialogueStore(db).lines(QStringLiteral("Talk"));
    ASSERT_EQ(rows.size(), 1);
    // An edited line is stored as a new row and the old one removed. The count stays at one but
    // the id grows, so an id noted before an edit no longer finds the line.
    EXPECT_GT(rows[0].id, id);
    EXPECT_EQ(rows[0].person.toInt(), 3);
}

TEST_F(DialogueWindowsTest, ReaderOfBadRowsShowsWhatItCanAndWorksWithoutAVoice)
{
    // Set before the reader is built, so that its speech fails from the start.
    engine->initError = QStringLiteral("no voice");
    // The first row has neither characters nor person, and the second starts with a code that is
    // no number and has a person outside the two speakers.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Talk (Chinese, Person) VALUES (NULL, NULL), ('abcd:20013:', 5), ('20013:', 0)")));
    DialogueReaderWindow reader;
    reader.show();
    QCoreApplication::processEvents(); // the reader loads once it is on the screen
    EXPECT_EQ(cell(reader, 0)->text(), QString());
    // A missing person is read as speaker 1, as is the 5 of the next row.
    EXPECT_EQ(reader.speaker(), 1);
    reader.showNextLine();
    // The unreadable code still takes up cell 0, so the good character stands in cell 1, yet the
    // spoken text holds that character alone.
    EXPECT_EQ(cell(reader, 1)->text(), QStringLiteral("中"));
    EXPECT_EQ(reader.spokenText(), QStringLiteral("中"));
    EXPECT_EQ(reader.speaker(), 1);
    reader.showPreviousLine();
    // Goes back further than there are lines, which must leave the reader standing at the start.
    reader.showPreviousLine();
    reader.showPreviousLine();
    // A position far beyond the line, then an end of speech where none was heard: both must pass
    // without harm, as there may be no cell or mark for them.
    reader.HighlightSpokenChar(90);
    reader.streamEnded();
}

TEST_F(DialogueWindowsTest, EmptyListSaysThatWasTheLast)
{
    DialogueReaderWindow reader;
    reader.show();
    QCoreApplication::processEvents(); // the reader loads once it is on the screen
    // Opening an empty list gives the message once; the step back below must not add a second.
    EXPECT_EQ(messages.texts(), QStringList{DialogueReaderTexts::LastLine});
    reader.showPreviousLine();
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(DialogueWindowsTest, ViewerPagesThroughTheShippedMeasureWords)
{
    const auto words = MeasureWords::all(db);
    ASSERT_GE(words.size(), 2);
    MeasureWordViewer viewer;
    viewer.show();
    auto *character = test::control<QTextEdit>(viewer, "TxtMeasure");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->toPlainText(), words[0].character);
    EXPECT_EQ(test::control<QTextEdit>(viewer, "Txtpinyin")->toPlainText(), words[0].pinyin);
    // Stored examples end their lines with CR LF, while the text box gives back plain line feeds,
    // so the expected text is converted first.
    EXPECT_EQ(test::control<QPlainTextEdit>(viewer, "txtwords")->toPlainText(),
              MeasureWords::exampleLines(db, words[0].id).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    viewer.showNext();
    EXPECT_EQ(character->toPlainText(), words[1].character);
    // After a step forward the first step back shows the same measure word again, and only the
    // second reaches the one before.
    viewer.showPrevious();
    EXPECT_EQ(character->toPlainText(), words[1].character);
    viewer.showPrevious();
    EXPECT_EQ(character->toPlainText(), words[0].character);
}

TEST_F(DialogueWindowsTest, AnExampleAddedFromTheViewerBelongsToTheMeasureWordShown)
{
    // The registry has to know the entry window under its key before addExample can open it and
    // the test can fetch it.
    registerDialogueWindows();
    const auto words = MeasureWords::all(db);
    ASSERT_GE(words.size(), 2);
    MeasureWordViewer viewer;
    viewer.show();
    viewer.showNext();
    viewer.addExample();
    // Fetches by the same key the viewer uses, so this is the window addExample opened and not
    // another one.
    auto *entry = WindowRegistry::get<ExampleEntryWindow>(MeasureWordViewer::ExampleEntryKey);
    ASSERT_TRUE(entry);
    const QString number = QString::number(words[1].id);
    EXPECT_EQ(test::control<QLineEdit>(*entry, "Text3")->text(), number);
    // The number is already filled in, so the user can start typing characters at once.
    EXPECT_EQ(entry->focusWidget(), test::control<QLineEdit>(*entry, "TextBox2"));
    QTest::keyClicks(test::control<QLineEdit>(*entry, "TextBox2"), QStringLiteral("ni1"));
    test::control<QLineEdit>(*entry, "TextBox6")->setText(QStringLiteral("you"));
    entry->save();
    // The viewer is not asked to reload: the save in the entry window must bring the new example
    // into the page on show.
    const QString examples = test::control<QPlainTextEdit>(viewer, "txtwords")->toPlainText();
    EXPECT_TRUE(examples.contains(QStringLiteral("你\t\t,\tyou"))) << examples.toStdString();
    EXPECT_EQ(test::control<QLineEdit>(*entry, "Text3")->text(), number); // ready for the next example of the same word
    // The window belongs to no scope of this test, so it is deleted by hand while the viewer and
    // the database still exist.
    delete entry;
}

TEST_F(DialogueWindowsTest, ExampleEntrySavesUnderTheTypedMeasureWord)
{
    ExampleEntryWindow entry;
    entry.show();
    QTest::keyClicks(test::control<QLineEdit>(entry, "TextBox2"), QStringLiteral("ni1"));
    test::control<QLineEdit>(entry, "TextBox6")->setText(QStringLiteral("you"));
    test::control<QLineEdit>(entry, "Text3")->setText(QStringLiteral("9001"));
    entry.save();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The number typed in Text3 decides where the example is stored; 9001 holds no other example,
    // so the whole text can be compared.
    EXPECT_EQ(MeasureWords::exampleLines(db, 9001), QStringLiteral("你\t\t,\tyou\r\n"));
    // Opened on its own, the window goes back to 1 after a save, unlike one opened from the
    // viewer, which keeps its measure word.
    EXPECT_EQ(test::control<QLineEdit>(entry, "Text3")->text(), QStringLiteral("1"));
    entry.save(); // nothing entered
    EXPECT_EQ(messages.texts().last(), MeasureWordTexts::NoCharacters);
}

TEST_F(DialogueWindowsTest, PastesLeaveTheClipboardAndGoToThePinyinBox)
{
    ExampleEntryWindow entry;
    entry.show();
    clipboard.rich = QStringLiteral("{\\rtf1\\plain\\fs24\\u20013 ?\\u25991 ?\\par}");
    entry.pasteChinese();
    EXPECT_EQ(test::control<QTextEdit>(entry, "TextBox3")->toPlainText(), QStringLiteral("中文"));
    // A paste fills the codes just as typing does, so a pasted text can be saved without further
    // input.
    EXPECT_EQ(entry.codes(), (QStringList{"20013", "25991"}));
    EXPECT_EQ(entry.focusWidget(), test::control<QLineEdit>(entry, "TextBox5"));

    // Colour runs carry pinyin (with the blank after the colour word); the leading brace stays;
    // a short result is kept.
    clipboard.rich = QStringLiteral("x\\plain\\fs24{\\cf5 ni\\cf0 h\\'e0o}}");
    entry.pastePinyin();
    // The escape \'e0 is the letter a with a grave accent. Comparing in composed form accepts it
    // whether the box holds one character or a letter with a combining mark.
    EXPECT_EQ(test::control<QLineEdit>(entry, "TextBox5")->text().normalized(QString::NormalizationForm_C), QStringLiteral("{ ni hà"));
    clipboard.rich = QStringLiteral("x\\plain\\fs24 n}}");
    entry.pastePinyin();
    EXPECT_EQ(test::control<QLineEdit>(entry, "TextBox5")->text(), QStringLiteral(" n"));
    // Pasting only reads the clipboard: it was never cleared and still holds its rich text.
    EXPECT_EQ(clipboard.clears, 0);
    EXPECT_FALSE(clipboard.rich.isEmpty());

    test::control<QLineEdit>(entry, "Text3")->setText(QStringLiteral("9002"));
    entry.save();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral("|")).toStdString();
    // The pasted characters and pinyin reach the database; the pinyin keeps its leading blank, and
    // with no translation nothing stands between the last tab and the line end.
    EXPECT_EQ(MeasureWords::exampleLines(db, 9002), QStringLiteral("中文\t\t n,\t\r\n"));
}

} // namespace
