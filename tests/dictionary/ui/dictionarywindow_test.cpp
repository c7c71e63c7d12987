// The dictionary window: searches through its boxes, its stored settings, speech, saving to the
// current list and the character information pop-up.

#include "dictionary/dictionarysettings.h"
#include "common/referencedatabases.h"
#include "dictionary/studylistsaver.h"
#include "dictionary/ui/characterinfowindow.h"
#include "dictionary/ui/dictionarywindow.h"
#include "dictionary/ui/resultlistview.h"
#include "dictionary_fixture.h"
#include "platform/fakespeechengine.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "strokes/strokeorderpage.h"
#include "control.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextDocument>
#include <QTextFrame>

using namespace brivola;
using test::control;

namespace {
// Drives the real dictionary window through its named controls, with a fake speech engine,
// counting main-window hooks and a study list called "Mine". Key, focus and mouse events are sent
// straight to a widget, so the tests need no active window. The fixture opens one dictionary
// window at a time and reads stored settings and list rows back through connections of its own.
// The engine and hooks must be in place before a window opens and stay until it is gone.
void press(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}

// The event is built by hand because the window acts on the reason: coming back to the window and
// entering a box by mouse must differ.
void focus(QWidget *w, Qt::FocusReason reason)
{
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(w, &in);
}

// Sends the press without a release, which is enough for the labels of the pop-up.
void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(2, 2);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// The character labels "Label1(0)".. of the information pop-up, in their order.
QList<QLabel *> characterLabels(const QWidget &info)
{
    QList<QLabel *> labels;
    // Stops at the first number without a label, so a gap in the numbering would shorten the list
    // and fail the size checks.
    for (int k = 0; auto *label = info.findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(k)); ++k)
        labels.append(label);
    return labels;
}

// Counts the calls by which the dictionary asks the main window to reread its tables or to show
// itself.
class CountingHooks : public MainWindowHooks {
public:
    void ReadTables() override { ++readTables; }
    void CreatePiles() override {}
    void showMain() override { ++shown; }
    int readTables = 0;
    int shown = 0;
};
} // namespace

// Adds to the two databases what a dictionary window needs around it. The shared engine, the hooks
// and the pop-up live outside the window, so the fixture sets them up and takes them down itself.
class DictionaryWindowTest : public test::DictionaryFixture {
protected:
    void SetUp() override
    {
        DictionaryFixture::SetUp();
        engine = std::make_shared<FakeSpeechEngine>();
        SpeechEngine::setShared(engine);
        // This state is static and would otherwise carry over from one test to the next.
        SpeechComponent::resetFailureReport();
        Database list;
        ASSERT_TRUE(WordDatabase::open(list));
        ASSERT_TRUE(list.exec(WordDatabase::createStatement("Mine", ListKind::Study)));
        shared().CurrentList = "Mine";
        // The registry gets a pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture goes.
        MainWindowHooks::set(&hooks);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the engine it may use are still there. If a
        // test has deleted it already, the pointer is null and the delete does nothing.
        delete window.data();
        // The pop-up outlives the dictionary window, so it needs a delete of its own.
        delete CharacterInfoWindow::instance();
        MainWindowHooks::set(nullptr);
        SpeechEngine::setShared(nullptr);
        DictionaryFixture::TearDown();
    }
    DictionaryWindow *open()
    {
        // Removes the window before, so that opening twice acts as a restart and the new window
        // reads the stored settings.
        delete window.data();
        window = new DictionaryWindow;
        window->show();
        return window;
    }
    // Closes the window as the learner does and lets it go.
    void closeWindow()
    {
        window->close();
        // The pointer is read again after the close and would be null if closing had destroyed the
        // window.
        delete window.data();
    }
    std::optional<DictionarySettings> stored()
    {
        // Reads through a new connection, so the result is what was written to the file and not
        // what a window holds in memory.
        Database db;
        if (!OwnSettings::open(db))
            return std::nullopt;
        return DictionarySettingsStore::load(db);
    }
    int rows(const char *table)
    {
        Database list;
        WordDatabase::open(list);
        return list.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    std::shared_ptr<FakeSpeechEngine> engine;
    // Becomes null by itself when a test deletes the window directly.
    QPointer<DictionaryWindow> window;
    CountingHooks hooks;
};

TEST_F(DictionaryWindowTest, SearchesShowTheEntryAndSaveGoesToTheCurrentList)
{
    DictionaryWindow *w = open();
    EXPECT_EQ(shared().CurrentList, "Mine") << "opening the dictionary leaves the current list alone";
    EXPECT_EQ(w->objectName(), "omvandling");
    EXPECT_TRUE(control<QCheckBox>(*w, "Check1")->isChecked() && control<QCheckBox>(*w, "Check3")->isChecked() && control<QRadioButton>(*w, "Option1(0)")->isChecked());
    EXPECT_EQ(control<QPushButton>(*w, "Command8")->text(), "=");

    // Auto speech is on by default; switched off here so that the search does not start the voice.
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QLineEdit>(*w, "Text6")->setText("china");
    press(control<QLineEdit>(*w, "Text6"), Qt::Key_Return, "\r");
    // 中 has no simplified form and stays as it is, while 國 is shown as 国.
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText(), ch(0x4E2D) + ch(0x56FD));
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), "zhong1 guo2");
    EXPECT_EQ(control<QLineEdit>(*w, "Text25")->text(), "China ,Middle Kingdom,  ");
    // The apostrophe key is swallowed, so the text of the box stays as it was.
    press(control<QLineEdit>(*w, "Text6"), Qt::Key_Apostrophe, "'");
    EXPECT_EQ(control<QLineEdit>(*w, "Text6")->text(), "china");

    // A window that follows the current list (the list editor) is told as the main window is.
    QObject follower;
    int followerTold = 0;
    SharedState::followCurrentList(&follower, [&] { ++followerTold; });
    w->saveToStudyList();
    // The streamed text is evaluated only when the check fails, so `last` is not called on an
    // empty list here.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(hooks.readTables, 1) << "the main window shows the new row";
    EXPECT_EQ(followerTold, 1);
    // Saving the same word twice gives a message and no second row.
    w->saveToStudyList();
    EXPECT_EQ(messages.last(), StudyListSaver::Texts::AlreadySaved);
    Database list;
    ASSERT_TRUE(WordDatabase::open(list));
    EXPECT_EQ(rows("Mine"), 1);
    // The list stores the decimal codes of the characters shown, each followed by a colon: 20013
    // for 中 and 22269 for the simplified 国. Tone digits become combining marks, so zhong1 gets
    // U+0304 after its o and guo2 gets U+0301.
    EXPECT_EQ(list.scalar("SELECT Chinese || '|' || Pinyin || '|' || Translations FROM Mine").toString(),
              QString("20013:22269:|zho\u0304ng guo\u0301|China ,Middle Kingdom,  "));
    EXPECT_EQ(rows("List1"), 0);

    control<QLineEdit>(*w, "Text8")->setText("ma3");
    // Without exact spelling "ma3" also finds "ma3 shang4", which the search for more then
    // reaches. The button's sign changes from = to ~ along with the box.
    control<QCheckBox>(*w, "Check3")->setChecked(false);
    EXPECT_EQ(control<QPushButton>(*w, "Command8")->text(), "~");
    press(control<QLineEdit>(*w, "Text8"), Qt::Key_Return, "\r");
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText(), ch(0x9A6C));
    w->searchMorePinyin();
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), "ma3 shang4");
}

TEST_F(DictionaryWindowTest, ComingBackToTheWindowKeepsTheResultEnteringABoxClearsIt)
{
    DictionaryWindow *w = open();
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QLineEdit>(*w, "Text6")->setText("water");
    w->searchEnglish();
    focus(control<QLineEdit>(*w, "Text8"), Qt::ActiveWindowFocusReason); // Alt+Tab back
    focus(control<QLineEdit>(*w, "Text6"), Qt::OtherFocusReason);       // the end of speech
    // Neither of the two focus reasons may clear the result, or a word would vanish before it
    // could be saved.
    EXPECT_EQ(control<QLineEdit>(*w, "Text25")->text(), "water ,river water,  ");
    w->saveToStudyList();
    Database list;
    ASSERT_TRUE(WordDatabase::open(list));
    // The tone mark of shui3, U+030C, follows the i, and the meanings are joined on directly.
    EXPECT_EQ(list.scalar("SELECT Pinyin || Translations FROM Mine").toString(), "shui\u030Cwater ,river water,  ");

    w->searchEnglish();
    // A mouse click into the box means a new search, so the old result and the text of the other
    // boxes are cleared.
    focus(control<QLineEdit>(*w, "Text8"), Qt::MouseFocusReason);
    EXPECT_TRUE(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText().isEmpty() && control<QLineEdit>(*w, "Text25")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(*w, "Text6")->text(), "") << "entering the pinyin box empties the others";
    // The cleared result must not be saved from memory: the message appears and the row count
    // stays at 1.
    w->saveToStudyList();
    EXPECT_EQ(messages.last(), StudyListSaver::Texts::NothingToSave);
    EXPECT_EQ(rows("Mine"), 1) << "no word with empty pinyin and meanings";
}

TEST_F(DictionaryWindowTest, SettingsSurviveARestart)
{
    DictionaryWindow *w = open();
    // This button does two things at once: it ticks the box for all results and turns auto speech
    // off.
    control<QPushButton>(*w, "Command21")->click();
    EXPECT_TRUE(control<QCheckBox>(*w, "Check2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*w, "AutoSpeak")->isChecked()) << "the list view turns speech off";
    control<QRadioButton>(*w, "Option1(1)")->setChecked(true);
    control<QPushButton>(*w, "Command14")->click();
    EXPECT_FALSE(control<QCheckBox>(*w, "Check1")->isChecked());
    control<QLineEdit>(*w, "TxtChineseSize")->setText("36");
    control<QLineEdit>(*w, "TxtwesternSize")->setText("14");
    control<QLineEdit>(*w, "TxtChineseFontName")->setText("Noto Serif CJK SC");
    control<QCheckBox>(*w, "Check6")->setChecked(true);
    control<QCheckBox>(*w, "Check9")->setChecked(true);
    // Chooses which colour `pickColor` changes; the background keeps its design value, as checked
    // below.
    control<QRadioButton>(*w, "Radiocolor(1)")->setChecked(true);
    w->pickColor(QColor(0x12, 0x34, 0x56));
    control<QSlider>(*w, "RateSldr")->setValue(4);
    control<QSlider>(*w, "VolumeSldr")->setValue(35);
    control<QCheckBox>(*w, "chkSpFlagNLPSpeakPunc")->setChecked(true);
    control<QCheckBox>(*w, "chkSpFlagAync")->setChecked(false);
    control<QCheckBox>(*w, "Wspaces")->setChecked(true);
    // Purging was left on, asynchronous speech was turned off and punctuation was added.
    EXPECT_EQ(w->speech()->flags(), SpeakFlag::IsXml | SpeakFlag::PurgeBeforeSpeak | SpeakFlag::SpeakPunctuation);
    closeWindow();
    EXPECT_EQ(hooks.shown, 1) << "closing shows the main window";

    auto s = stored();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->viewAll && s->flagSpeakPunc && s->withSpaces && s->chineseBold && s->westernItalic);
    EXPECT_FALSE(s->autoSpeech || s->showRadicals || s->simplified || s->flagAsync);
    EXPECT_EQ(s->chineseSize, "36");
    // The colour is stored with red in the lowest byte: 0x12 + 0x34 * 0x100 + 0x56 * 0x10000 is
    // 0x563412.
    EXPECT_EQ(s->textColor, 0x563412);
    EXPECT_EQ(s->backColor, 0x80000001LL);
    EXPECT_EQ(s->speechRate, 4);
    EXPECT_EQ(s->speechVolume, 35);

    // A new window has to show the stored values in its controls, and also apply them to fonts,
    // palette and voice.
    DictionaryWindow *again = open();
    EXPECT_TRUE(control<QCheckBox>(*again, "Check2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*again, "Option1(1)")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*again, "Check1")->isChecked());
    EXPECT_EQ(control<QPushButton>(*again, "Command14")->text(), QString("\u7E41"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "TextBox1")->font().pointSizeF(), 36);
    EXPECT_TRUE(control<QPlainTextEdit>(*again, "TextBox1")->font().bold());
    EXPECT_TRUE(control<QPlainTextEdit>(*again, "TextBox1")->font().families().contains("Noto Serif CJK SC"));
    EXPECT_EQ(control<QLineEdit>(*again, "Text6")->font().pointSizeF(), 14);
    EXPECT_EQ(control<QPlainTextEdit>(*again, "TextBox1")->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(control<QSlider>(*again, "RateSldr")->value(), 4);
    EXPECT_EQ(again->speech()->voice()->rate(), 4);
    EXPECT_EQ(again->speech()->voice()->volume(), 35);
    EXPECT_EQ(again->speech()->flags(), SpeakFlag::IsXml | SpeakFlag::PurgeBeforeSpeak | SpeakFlag::SpeakPunctuation);

    again->resetColors();
    // The program ending destroys the window without a close: the settings are stored anyway.
    delete again;
    // The colour set back just before the delete was stored, although `close` was never called.
    EXPECT_EQ(stored()->textColor, 0x80000005LL);
}

TEST_F(DictionaryWindowTest, SizesApplyOnlyFromOneTo400)
{
    DictionaryWindow *w = open();
    // The size applies as soon as the text changes, without a key press or a button.
    control<QLineEdit>(*w, "TxtChineseSize")->setText("1");
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->font().pointSizeF(), 1);
    control<QLineEdit>(*w, "TxtChineseSize")->setText("16");
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->font().pointSizeF(), 16);
    // Each of these texts leaves the last accepted size, 16, in force.
    for (const char *ignored : {"", "0", "401", "-5", "16pt", "99999999"}) {
        control<QLineEdit>(*w, "TxtChineseSize")->setText(ignored);
        control<QLineEdit>(*w, "TxtwesternSize")->setText(ignored);
        EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->font().pointSizeF(), 16) << ignored;
    }
    closeWindow();
    // The last text of the loop is stored even though it was never applied.
    EXPECT_EQ(stored()->chineseSize, "99999999") << "the text is kept as typed";
    // The new window cannot use the stored text and takes 28, not 16, because the accepted 16 was
    // never what got stored.
    EXPECT_EQ(control<QPlainTextEdit>(*open(), "TextBox1")->font().pointSizeF(), 28) << "the design size stays";
}

TEST_F(DictionaryWindowTest, BadSettingsAndAFailedVoiceLeaveAUsableWindow)
{
    {
        // The inner block closes this connection before the window opens the same file.
        Database db;
        ASSERT_TRUE(OwnSettings::open(db));
        ASSERT_TRUE(db.exec("UPDATE Settings SET speechrate = 'fast', speechvolume = NULL, simplifiedchars = NULL, "
                            "dictbackcolor = 'blue', chinesesize = NULL"));
    }
    // Must be set before the window opens, since the voice is initialised while it is being built.
    engine->initError = "no voice here";
    DictionaryWindow *w = open();
    EXPECT_TRUE(control<QCheckBox>(*w, "Check1")->isChecked());
    EXPECT_EQ(control<QSlider>(*w, "RateSldr")->value(), 0);
    EXPECT_EQ(control<QSlider>(*w, "VolumeSldr")->value(), 100);
    // The failure is reported once the window is open, and the speech controls are disabled
    // instead of the window being refused.
    EXPECT_TRUE(messages.last().startsWith("Error in initialization: ")) << messages.last().toStdString();
    EXPECT_FALSE(control<QPushButton>(*w, "SpeakBtn")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(*w, "VoiceCB")->isEnabled());
    control<QLineEdit>(*w, "Text6")->setText("water");
    w->searchEnglish(); // "Auto Speak" on: speaks nothing, fails nothing
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText(), ch(0x6C34));
    EXPECT_TRUE(engine->calls().isEmpty());
    closeWindow();

    // An unreadable settings file: the design values, and the window still opens and closes.
    QFile::remove(OwnSettings::path());
    // A folder in place of the file cannot be opened as a database. The file has to be removed
    // first, because a folder cannot be made under a name already taken.
    ASSERT_TRUE(QDir().mkpath(OwnSettings::path()));
    // Clears the voice error so that the settings file is the one thing that fails in this part.
    engine->initError.clear();
    w = open();
    EXPECT_TRUE(control<QCheckBox>(*w, "AutoSpeak")->isChecked());
    closeWindow();
}

TEST_F(DictionaryWindowTest, MissingReferenceDatabasesFindNothing)
{
    // Both connections are closed before the files are removed, since some systems refuse to
    // delete an open file.
    words.close();
    characters.close();
    ASSERT_TRUE(QFile::remove(ReferenceDatabases::path(ReferenceDatabases::Kind::Words)));
    ASSERT_TRUE(QFile::remove(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters)));
    DictionaryWindow *w = open();
    control<QLineEdit>(*w, "Text6")->setText("water");
    w->searchEnglish();
    // A missing word database reads like a word not found, and a missing character database like a
    // count of 0.
    EXPECT_TRUE(control<QLineEdit>(*w, "Text11")->text().startsWith("Sorry, the word: 'water'"));
    control<QLineEdit>(*w, "Text21")->setText("85");
    w->searchRadical();
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), "Found: 0 entries.");
    control<QPushButton>(*w, "Command29")->click();
    // With no characters from a lookup there is nothing to show, so the button opens no pop-up.
    EXPECT_FALSE(CharacterInfoWindow::instance());
    w->saveToStudyList();
    EXPECT_EQ(messages.last(), StudyListSaver::Texts::NothingToSave);
}

TEST_F(DictionaryWindowTest, SpeechEndAfterTheWindowClosedIsHarmless)
{
    DictionaryWindow *w = open();
    control<QLineEdit>(*w, "Text6")->setText("water");
    w->searchEnglish();
    // Speech runs asynchronously by default, so the call is awaited, for five seconds at most,
    // before it is counted.
    w->speech()->voice()->WaitUntilDone(5000);
    ASSERT_EQ(engine->calls().size(), 1);
    EXPECT_EQ(engine->calls().first().text, ch(0x6C34));
    // Closing only hides the window here, so the component is still alive when the late signal is
    // sent.
    SpeechComponent *speech = w->speech();
    w->close();
    emit speech->streamEnded();
    // The end of speech normally gives the focus back to the English box, which must not happen
    // once the window is closed.
    EXPECT_FALSE(control<QLineEdit>(*w, "Text6")->hasFocus());
}

TEST_F(DictionaryWindowTest, MinimisingKeepsTheWindowReachable)
{
    DictionaryWindow *w = open();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    control<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    w->showMinimized();
    // Qt still counts a minimised window as visible; a hidden one would leave the learner no way
    // back to it.
    EXPECT_TRUE(w->isVisible());
    w->showNormal();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(control<QTabWidget>(*w, "SSTab1")->currentIndex(), 1) << "later restores keep the chosen tab";
}

TEST_F(DictionaryWindowTest, InfoOpensThePopUpAndTranslatorWaitsForItsWindow)
{
    DictionaryWindow *w = open();
    EXPECT_FALSE(control<QPushButton>(*w, "Command27")->isEnabled());
    w->close();
    // The button follows the registry when a window opens, so a second window is needed to see it
    // enabled.
    WindowRegistry::add(DictionaryWindow::TranslatorKey, [] { return new QWidget; });
    w = open();
    EXPECT_TRUE(control<QPushButton>(*w, "Command27")->isEnabled());
    // Takes the entry out again, because the registry is static and later tests expect no
    // translator.
    WindowRegistry::add(DictionaryWindow::TranslatorKey, nullptr);

    control<QPushButton>(*w, "Command29")->click();
    EXPECT_FALSE(CharacterInfoWindow::instance()) << "nothing looked up yet";
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QLineEdit>(*w, "Text6")->setText("china");
    w->searchEnglish();
    control<QPushButton>(*w, "Command29")->click();
    CharacterInfoWindow *info = CharacterInfoWindow::instance();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->objectName(), "FrmInfo");
    ASSERT_EQ(characterLabels(*info).size(), 2);
    EXPECT_EQ(characterLabels(*info)[1]->text(), ch(0x56FD)) << "the simplified form while simplified is ticked";
    // 1335 / 15 places the second label 89 pixels from the left.
    EXPECT_EQ(characterLabels(*info)[1]->x(), 1335 / 15);
    EXPECT_EQ(info->rowText(CharacterInfo::RadicalNumber), "2,") << "the first character to begin with";
    // Choosing a label changes the rows to that character: the radical goes from 2 for 中 to 31 for
    // 国.
    click(characterLabels(*info)[1]);
    EXPECT_EQ(info->rowText(CharacterInfo::RadicalNumber), "31,");
    // Only the left button closes the pop-up.
    click(control<QLabel>(*info, "imgClose"), Qt::RightButton);
    EXPECT_TRUE(info->isVisible());

    // Pressing Info again fills the open pop-up with the word now on show.
    control<QLineEdit>(*w, "Text6")->setText("water");
    w->searchEnglish();
    control<QPushButton>(*w, "Command29")->click();
    // The open pop-up is reused, and the number of its labels shrinks from two to one with the
    // shorter word.
    EXPECT_EQ(CharacterInfoWindow::instance(), info);
    ASSERT_EQ(characterLabels(*info).size(), 1);
    EXPECT_EQ(characterLabels(*info)[0]->text(), ch(0x6C34));
    w->close();
    EXPECT_TRUE(info->isVisible()) << "the pop-up outlives the dictionary";
    QPointer<CharacterInfoWindow> gone = info;
    click(control<QLabel>(*info, "imgClose"));
    // The pop-up deletes itself through a posted event, and no event loop runs in the test, so the
    // event is delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
}

TEST_F(DictionaryWindowTest, StrokesButtonsOpenTheStrokeOrderWindow)
{
    QPointer<QWidget> strokes;
    // The factory keeps a reference to a local variable, so it has to be removed from the registry
    // before the test ends.
    WindowRegistry::add(DictionaryWindow::StrokeOrderWindowKey, [&strokes] { return strokes = new QWidget; });
    DictionaryWindow *w = open();
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QLineEdit>(*w, "Text6")->setText("china");
    w->searchEnglish();
    // The animations stored for 國 and 国 are empty and blank, and both count as none.
    EXPECT_FALSE(control<QPushButton>(*w, "CmdStrokes(1)")->isVisibleTo(w)) << "no animation, no button";
    ASSERT_TRUE(control<QPushButton>(*w, "CmdStrokes(0)")->isVisibleTo(w));
    control<QPushButton>(*w, "CmdStrokes(0)")->click();
    ASSERT_TRUE(strokes);
    EXPECT_TRUE(strokes->isVisible());
    WindowRegistry::add(DictionaryWindow::StrokeOrderWindowKey, nullptr);
    // The stroke window has no parent, so the dictionary window does not delete it.
    delete strokes.data();
}

TEST_F(DictionaryWindowTest, RadicalSearchesWriteLinesAndCount)
{
    DictionaryWindow *w = open();
    control<QLineEdit>(*w, "Text11")->setText("old");
    // An empty strokes box leaves the old line alone, whereas the radical search below clears it.
    w->searchStrokes();
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), "old") << "an empty box changes nothing";
    w->searchRadical();
    EXPECT_TRUE(control<QLineEdit>(*w, "Text11")->text().isEmpty());
    control<QLineEdit>(*w, "Text21")->setText("31");
    w->searchRadical();
    // Two characters, each with a line break that counts as one in the box, make 4.
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText().size(), 4);
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), "Found: 2 entries.");
    control<QLineEdit>(*w, "Text21")->setText("85.0");
    w->searchRadicalAndStrokes();
    EXPECT_EQ(control<QPlainTextEdit>(*w, "TextBox1")->toPlainText(), ch(0x6C34) + "\n");
}

TEST_F(DictionaryWindowTest, StrokesButtonWritesTheCharactersStrokePage)
{
    DictionaryWindow *w = open();
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QLineEdit>(*w, "Text6")->setText("china");
    press(control<QLineEdit>(*w, "Text6"), Qt::Key_Return, "\r");
    QPushButton *strokes = nullptr;
    // Picks the button by its text and its `code` property, which starts with &H for a character.
    // The first match belongs to 中, the only one of the two with an animation.
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == "Strokes" && b->isVisible() && b->property("code").toString().startsWith("&H")) {
            strokes = b;
            break;
        }
    ASSERT_NE(strokes, nullptr);
    strokes->click();
    QFile page(StrokeOrderPage::path());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page holds the stored animation unchanged, with a line break added at the end.
    EXPECT_EQ(page.readAll(), QByteArray("<svg/>\r\n")); // the stored text of 中
}

TEST_F(DictionaryWindowTest, AllResultsAreListedAtOnceInTheListView)
{
    const int entries = 817;
    {
        // One transaction for the many inserts saves a disk write per row, and the block ends
        // before the window reads the database.
        Transaction tx(words);
        for (int i = 0; i < entries; ++i) {
            ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, '&H6C34', ?)",
                                   {100 + i, QString("shui3 lan%1").arg(i)}));
            // Entries get 0, 1 or 2 meanings in turn, so lines of different shapes are listed.
            for (int m = 0; m < i % 3; ++m)
                ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (?, ?)", {100 + i, QString("blue %1 %2").arg(i).arg(m)}));
        }
        ASSERT_TRUE(tx.commit());
    }
    DictionaryWindow *w = open();
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    control<QCheckBox>(*w, "Check3")->setChecked(false); // no exact spelling
    control<QCheckBox>(*w, "Check2")->setChecked(true);  // all results
    // A second search outside the window, with the same options, gives the expected text, so the
    // test holds no copy of the line format.
    DictionaryResults whole(words, characters);
    whole.options = w->results().options;
    whole.options.exact = false;
    whole.options.allResults = true;
    whole.options.simplified = control<QCheckBox>(*w, "Check1")->isChecked();
    whole.searchPinyin("shui3");
    const QString all = whole.listText().replace("\r\n", "\n");
    const int lines = int(all.count('\n'));
    // More lines than new entries, because the fixture's own shui3 is found too.
    ASSERT_GT(lines, entries); // with the fixture's own entries

    auto *search = control<QLineEdit>(*w, "Text8");
    auto *list = control<ResultListView>(*w, "ResultList");
    auto *box = control<QPlainTextEdit>(*w, "TextBox1");
    search->setText("shui3");
    press(search, Qt::Key_Return, "\r");
    // Every line at once, with the meanings of each entry, in the list in the box's place.
    EXPECT_EQ(list->lineCount(), lines);
    EXPECT_EQ(list->toPlainText(), all);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(control<QLineEdit>(*w, "Text11")->text(), whole.reading) << "with the count of every entry";
    // The text ends with a line break, so the last section is empty and the one before it, -2, is
    // the last line.
    EXPECT_EQ(list->model()->data(list->model()->index(lines - 1, 0)).toString(), all.section('\n', -2, -2));

    // A new search shows only its own rows; the one-result view goes back to the box.
    search->setText("ma3 shang4");
    // Far fewer rows than before show that the list was replaced and not added to.
    press(search, Qt::Key_Return, "\r");
    EXPECT_EQ(list->lineCount(), 1);
    control<QCheckBox>(*w, "Check2")->setChecked(false);
    press(search, Qt::Key_Return, "\r");
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(list->lineCount(), 0) << "the list lets go of its lines";
}

TEST_F(DictionaryWindowTest, AResultLineTipShowsMarkupAsItStands)
{
    // A meaning that looks like markup (as a shared list may bring it) is shown in a line's tip as
    // the characters it is made of, never laid out as a page.
    const QString meaning = "<b>blue</b> <table><tr><td>deep</td></tr></table> <img src=x width=2000 height=2000>";
    {
        Transaction tx(words);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, '&H6C34', ?)", {900 + i, QString("shui3 lan%1").arg(i)}));
            ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (?, ?)", {900 + i, meaning}));
        }
        ASSERT_TRUE(tx.commit());
    }
    DictionaryWindow *w = open();
    control<QCheckBox>(*w, "AutoSpeak")->setChecked(false);
    // Both entries must be found by "shui3" alone, which needs exact spelling off, and the list
    // view needs all results on.
    control<QCheckBox>(*w, "Check3")->setChecked(false);
    control<QCheckBox>(*w, "Check2")->setChecked(true);
    auto *search = control<QLineEdit>(*w, "Text8");
    auto *list = control<ResultListView>(*w, "ResultList");
    search->setText("shui3");
    press(search, Qt::Key_Return, "\r");
    int tipped = 0;
    for (int row = 0; row < list->lineCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString line = list->model()->data(index).toString();
        // The fixture's own shui3 entry is listed as well and has no markup to check.
        if (!line.contains("<table>"))
            continue;
        ++tipped;
        QTextDocument shown;
        // Lays the tip out as rich text, the way it would be shown, so that tags left unescaped
        // would take effect here.
        shown.setHtml(list->model()->data(index, Qt::ToolTipRole).toString());
        // The tip may contain zero-width spaces (U+200B), which are taken out before the
        // comparison with the line.
        EXPECT_EQ(shown.toPlainText().remove(QChar(0x200B)), line);
        // A table that was laid out would be a child frame of the document's root frame.
        EXPECT_TRUE(shown.rootFrame()->childFrames().isEmpty()) << "no table laid out";
    }
    // Without this count the loop could pass without having checked a single tip.
    EXPECT_GE(tipped, 1);
}
