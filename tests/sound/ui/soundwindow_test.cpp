/*
 * Drives the sound window and the tag editor through their own controls, looked up by object name,
 * with a fake speech engine behind them. SetUp fills the word database and shares the engine
 * before a test builds a window, since the list and voice boxes are checked as soon as it opens. A
 * recording goes on after the click that starts it, so a test looks at the busy state first, then
 * waits in waitForRecording() and checks the file, the messages and the buttons. The shared engine
 * and the pending tag outlive a window, so TearDown puts both back.
 */
#include "hyperlink.h"
#include "platform/fakespeechengine.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"
#include "sound/pendingtags.h"
#include "sound/soundtexts.h"
#include "sound/ui/id3tagwindow.h"
#include "sound/ui/soundwindow.h"
#include "control.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace brivola;
using brivola::test::control;

namespace {

class SoundWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        engine = std::make_shared<FakeSpeechEngine>();
        // The order fixes the indexes the tests rely on: 0 is Afrikaans, 1 the English voice and 2
        // the preferred Chinese one. A call made with voice 2 therefore used the Chinese voice.
        engine->voiceList = {"Afrikaans", "English (America)", QString::fromLatin1(PreferredChineseVoice)};
        SpeechEngine::setShared(engine);
        SpeechComponent::resetFailureReport();
        Database words;
        ASSERT_TRUE(WordDatabase::open(words));
        // Animals is a study list whose row can be recorded with its translation. Poems is a text
        // list, which makes a recording from it fail in CreateWavProblemsAreExplained.
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Animals", ListKind::Study)));
        ASSERT_TRUE(words.exec("INSERT INTO Animals (Chinese, Translations) VALUES ('20013:', 'middle')"));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Poems", ListKind::Text)));
        // No create statement comes before this insert, so the categories table has to exist once
        // open() has returned.
        ASSERT_TRUE(words.exec("INSERT INTO categories (categoryname, listname) VALUES ('Pets', 'Animals'), "
                               "('Texts', 'Poems')"));
        ASSERT_TRUE(SettingsDatabase::ensure());
    }
    void TearDown() override
    {
        // The QPointer turns null when a test's close() has already destroyed the window, and
        // deleting null does nothing. The window goes before the engine is unshared, so it is not
        // torn down without one.
        delete window.data();
        SpeechEngine::setShared(nullptr);
        // A tag stored by one test would otherwise still be pending in the next.
        PendingTag() = ID3tag();
        TestEnv::TearDown();
    }
    // Builds a new window and shows it, because isVisible() is false for a child while its window
    // is hidden. Whatever must be in place at opening, such as the current list, is set before the
    // call. The fixture keeps track of one window at a time, so the previous one has to be gone
    // before a second call.
    SoundWindow *open()
    {
        window = new SoundWindow;
        window->show();
        return window;
    }
    // Runs an event loop until the recorder reports its end or ten seconds have passed. It does
    // not tell the caller which of the two happened; the checks that follow do. Using the loop as
    // the timer's context drops a late timeout once the loop is gone.
    void waitForRecording()
    {
        QEventLoop loop;
        QObject::connect(window->recorder(), &WavRecorder::ended, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // A run that ended earlier has already sent its signal, and entering the loop then would
        // wait out the full ten seconds.
        if (window->recorder()->isRunning())
            loop.exec();
    }

    std::shared_ptr<FakeSpeechEngine> engine;
    QPointer<SoundWindow> window;
};

TEST_F(SoundWindowTest, OpensInItsStartStates)
{
    // Set before open(), because Combo1 is expected to show the current list from the start.
    shared().CurrentList = "Animals";
    SoundWindow *w = open();
    EXPECT_EQ(w->windowTitle(), soundtexts::WindowCaption);
    EXPECT_EQ(control<QComboBox>(*w, "Combo1")->currentText(), "Animals");
    // Help and scripted runs find the window and its controls by their layout names.
    EXPECT_EQ(w->objectName(), "Sound");
    // The lookup by name is the point here; the button itself is not used.
    control<QPushButton>(*w, "cmbEncode");
    for (const char *name : {"Animals", "Poems", "List1"})
        EXPECT_GE(control<QComboBox>(*w, "Combo1")->findText(name), 0) << name;
    // Combo1 offers word lists, not the other names around them, such as the categories table that
    // SetUp writes to. findText() gives -1 for a text that is absent.
    for (const char *name : {"categories", "countnr", "@"})
        EXPECT_LT(control<QComboBox>(*w, "Combo1")->findText(name), 0) << name;
    for (QComboBox *list : {control<QComboBox>(*w, "VoiceCB"), control<QComboBox>(*w, "SaveVoice"), control<QComboBox>(*w, "SaveChineseVoice")})
        EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(control<QComboBox>(*w, "SaveChineseVoice")->currentText(), PreferredChineseVoice);
    EXPECT_EQ(control<QComboBox>(*w, "VoiceCB")->currentText(), PreferredChineseVoice);
    EXPECT_EQ(control<QComboBox>(*w, "SaveVoice")->currentText(), "English (America)"); // nothing stored yet
    EXPECT_EQ(control<QSlider>(*w, "ChineseVoiceSpeed")->value(), 0);                 // the stored speed
    EXPECT_EQ(control<QSlider>(*w, "VolumeSldr")->value(), 100);
    EXPECT_EQ(control<QComboBox>(*w, "FormatCB")->count(), 36);
    EXPECT_EQ(control<QComboBox>(*w, "FormatCB")->currentText(), "48kHz16BitStereo");
    EXPECT_EQ(control<QComboBox>(*w, "cmbBitrate")->count(), 14);
    EXPECT_EQ(control<QComboBox>(*w, "cmbBitrate")->currentText(), "128");
    EXPECT_EQ(control<QComboBox>(*w, "cmbMaxBitRate")->currentText(), "320");
    EXPECT_EQ(control<QComboBox>(*w, "cmbFreq")->currentText(), "Auto");
    EXPECT_EQ(control<QComboBox>(*w, "cmbMode")->currentText(), "Stereo");
    EXPECT_EQ(control<QSlider>(*w, "vbrQual")->value(), 5);
    // The bit rate limit and the quality slider depend on Check1 and the tag button on Check2;
    // SwitchesEnableTheirControls ticks those boxes.
    EXPECT_FALSE(control<QComboBox>(*w, "cmbMaxBitRate")->isEnabled());
    EXPECT_FALSE(control<QSlider>(*w, "vbrQual")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "cmdEditID3")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "cmdCancel")->isVisible());
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
    EXPECT_FALSE(control<HyperLink>(*w, "Hyperlink1")->isVisible());
    EXPECT_FALSE(control<HyperLink>(*w, "Hyperlink2")->isVisible());
    EXPECT_EQ(w->m_speakFlags, 11);
    // No sound card here: the single entry says so and the list is off.
    EXPECT_EQ(control<QComboBox>(*w, "AudioOutputCB")->currentText(), speechtexts::NoAudioOutput);
    EXPECT_FALSE(control<QComboBox>(*w, "AudioOutputCB")->isEnabled());
}

// Separates what outlives a window from what does not: both speeds and the SaveVoice choice come
// back, while volume and bit rate start again at 100 and 128.
TEST_F(SoundWindowTest, VoiceSettingsAreKeptBetweenOpenings)
{
    SoundWindow *w = open();
    control<QSlider>(*w, "ChineseVoiceSpeed")->setValue(4);
    control<QSlider>(*w, "EnglishVoiceSpeed")->setValue(-2);
    // Index 0 is not the voice a first opening selects (that is index 1), so finding it again
    // shows that the choice was stored.
    control<QComboBox>(*w, "SaveVoice")->setCurrentIndex(0);
    control<QSlider>(*w, "VolumeSldr")->setValue(30);
    control<QComboBox>(*w, "cmbBitrate")->setCurrentText("64");
    w->close();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // Closing may only queue the deletion, and no event loop runs here to carry it out, so the
    // queued delete is delivered by hand. The null pointer after it shows that the window frees
    // itself when closed, which also clears the way for the second open().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    SoundWindow *again = open();
    EXPECT_EQ(control<QSlider>(*again, "ChineseVoiceSpeed")->value(), 4);
    EXPECT_EQ(control<QSlider>(*again, "EnglishVoiceSpeed")->value(), -2);
    EXPECT_EQ(control<QComboBox>(*again, "SaveVoice")->currentText(), "Afrikaans");
    EXPECT_EQ(control<QSlider>(*again, "VolumeSldr")->value(), 100);
    EXPECT_EQ(control<QComboBox>(*again, "cmbBitrate")->currentText(), "128");
}

TEST_F(SoundWindowTest, SwitchesEnableTheirControls)
{
    SoundWindow *w = open();
    control<QCheckBox>(*w, "Check1")->setChecked(true);
    // The casts give the list one element type; a combo box, a slider and a label pointer have
    // none that the compiler would deduce.
    for (QWidget *c : {static_cast<QWidget *>(control<QComboBox>(*w, "cmbMaxBitRate")), static_cast<QWidget *>(control<QSlider>(*w, "vbrQual")),
                       static_cast<QWidget *>(control<QLabel>(*w, "Label1")), static_cast<QWidget *>(control<QLabel>(*w, "Label2")), static_cast<QWidget *>(control<QLabel>(*w, "Label4"))})
        EXPECT_TRUE(c->isEnabled());
    control<QCheckBox>(*w, "Check1")->setChecked(false);
    EXPECT_FALSE(control<QComboBox>(*w, "cmbMaxBitRate")->isEnabled());
    EXPECT_FALSE(control<QLabel>(*w, "Label2")->isEnabled());
    control<QCheckBox>(*w, "Check2")->setChecked(true);
    EXPECT_TRUE(control<QPushButton>(*w, "cmdEditID3")->isEnabled());
    control<QCheckBox>(*w, "Check2")->setChecked(false);
    EXPECT_FALSE(control<QPushButton>(*w, "cmdEditID3")->isEnabled());
}

TEST_F(SoundWindowTest, BrowseProposesTheMp3Name)
{
    SoundWindow *w = open();
    QString answer;
    w->setOpenDialog([&](const QString &, const QString &, const QString &) { return answer; });
    answer = "/tmp/words.wav";
    w->browse();
    EXPECT_EQ(control<QLineEdit>(*w, "txtFile")->text(), "/tmp/words.wav");
    EXPECT_EQ(control<QLineEdit>(*w, "txtOutput")->text(), "/tmp/words.mp3");
    // The expected name shows four characters giving way to ".mp3", not the whole extension:
    // without "wave" the text is "/tmp/words.", and adding ".mp3" gives two dots.
    answer = "/tmp/words.wave";
    w->browse();
    EXPECT_EQ(control<QLineEdit>(*w, "txtOutput")->text(), "/tmp/words..mp3");
    // An empty answer is a cancelled dialog, and the file chosen before stays in the box.
    answer.clear();
    w->browse();
    EXPECT_EQ(control<QLineEdit>(*w, "txtFile")->text(), "/tmp/words.wave");
}

TEST_F(SoundWindowTest, ChoosingAListMakesItCurrent)
{
    SoundWindow *w = open();
    const int i = control<QComboBox>(*w, "Combo1")->findText("Poems");
    ASSERT_GE(i, 0);
    // Counts the one notification of interest; the other hooks do nothing.
    struct Listener : MainWindowHooks {
        void ReadTables() override {}
        void CreatePiles() override {}
        void showMain() override {}
        void currentListChanged() override { ++changes; }
        int changes = 0;
    } main;
    MainWindowHooks::set(&main);
    w->chooseList(i);
    // The listener lives on this test's stack, so it is taken out before the test returns; a later
    // call through the hook would otherwise reach a dead object. The check on the index comes
    // before it is set, so an early exit there leaves nothing registered.
    MainWindowHooks::set(nullptr);
    EXPECT_EQ(shared().CurrentList, "Poems");
    EXPECT_EQ(main.changes, 1); // the main window shows the new current list at once
}

TEST_F(SoundWindowTest, CreateWavWritesTheListAndOffersIt)
{
    shared().CurrentList = "Animals";
    SoundWindow *w = open();
    const QString target = home() + "/animals.wav";
    QString caption;
    w->setSaveDialog([&](const QString &c, const QString &, const QString &) {
        caption = c;
        return target;
    });
    control<QCheckBox>(*w, "CheckOnlyChinese")->setChecked(true);
    control<QPushButton>(*w, "Command13")->click();
    // The click only starts the run. Both buttons are off until it ends, so this has to be checked
    // before waiting.
    EXPECT_FALSE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "Command13")->isEnabled());
    waitForRecording();
    EXPECT_EQ(caption, soundtexts::SaveWavTitle);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), soundtexts::WavWritten);
    EXPECT_EQ(messages.messages.last().title, soundtexts::WavWrittenTitle);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(control<QLineEdit>(*w, "txtFile")->text(), target);
    // The recording proposes its name with an upper-case ending, unlike the ".mp3" that browse()
    // gives.
    EXPECT_EQ(control<QLineEdit>(*w, "txtOutput")->text(), home() + "/animals.MP3");
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*w, "Command13")->isEnabled());
    // The bar goes back to 0 at the end while the label beside it keeps the final percentage.
    EXPECT_EQ(control<QProgressBar>(*w, "pb2")->value(), 0);
    // Formatted with the default locale, because the decimal sign in the label follows it: "100.00
    // %" or "100,00 %".
    EXPECT_EQ(control<QLabel>(*w, "lblp")->text(), QLocale().toString(100.0, 'f', 2) + " %");
    EXPECT_TRUE(control<HyperLink>(*w, "Hyperlink1")->isVisible());
    EXPECT_EQ(control<HyperLink>(*w, "Hyperlink1")->caption(), soundtexts::ListenToTheFile);
    EXPECT_EQ(control<HyperLink>(*w, "Hyperlink1")->hyperLink(), target);
    EXPECT_EQ(control<QLineEdit>(*w, "RecordChinese")->text(), "");
}

TEST_F(SoundWindowTest, RecordingCanBeCancelledAndKeepsTheEarlierFile)
{
    shared().CurrentList = "Animals";
    SoundWindow *w = open();
    const QString target = home() + "/animals.wav";
    // Known bytes at the target path show at the end whether the cancelled run touched the file
    // that was already there.
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier recording");
    earlier.close();
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return target; });
    control<QLineEdit>(*w, "txtFile")->setText(home() + "/chosen.wav");
    EXPECT_FALSE(control<QPushButton>(*w, "cmdCancelWav")->isVisible());
    control<QPushButton>(*w, "Command13")->click();
    // Cancelling means something only during a run, so the test stops here if the click did not
    // leave one going.
    ASSERT_TRUE(w->recorder()->isRunning());
    EXPECT_TRUE(control<QPushButton>(*w, "cmdCancelWav")->isVisible());
    EXPECT_TRUE(control<QPushButton>(*w, "cmdCancelWav")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "Command13")->isVisible());
    // No event loop runs between this click and the checks, so the cancel has to take full effect,
    // buttons included, before click() returns.
    control<QPushButton>(*w, "cmdCancelWav")->click();
    EXPECT_FALSE(w->recorder()->isRunning());
    EXPECT_TRUE(messages.messages.isEmpty()); // cancelling is not an error
    EXPECT_TRUE(control<QPushButton>(*w, "Command13")->isVisible() && control<QPushButton>(*w, "Command13")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "cmdCancelWav")->isVisible());
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*w, "txtFile")->text(), home() + "/chosen.wav"); // not the file that was never written
    EXPECT_EQ(control<QProgressBar>(*w, "pb2")->value(), 0);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier recording");
}

TEST_F(SoundWindowTest, CreateWavProblemsAreExplained)
{
    SoundWindow *w = open();
    // A null string is what a dialog gives when the user leaves it without a name.
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return QString(); });
    control<QPushButton>(*w, "Command13")->click();
    EXPECT_TRUE(messages.messages.isEmpty()); // a cancelled dialog says nothing
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());

    // The window is already open, so the shared current list is changed directly and not through
    // Combo1. The next click has to go by the new value.
    shared().CurrentList = "Poems"; // no Translations column
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return home() + "/x.wav"; });
    control<QPushButton>(*w, "Command13")->click();
    ASSERT_EQ(messages.messages.size(), 1);
    // Only the opening words are compared, as the rest is the reason for the failure.
    EXPECT_TRUE(messages.last().startsWith(soundtexts::WavNotWritten));
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
    EXPECT_FALSE(QFile::exists(home() + "/x.wav"));

    // A device node is no place for a recording, and the message says so.
    shared().CurrentList = "Animals";
    messages.messages.clear();
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return QStringLiteral("/dev/null"); });
    control<QPushButton>(*w, "Command13")->click();
    // The text is the window's fixed opening followed by the recorder's reason, which names the
    // file without its folder: "null" for /dev/null.
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(soundtexts::WavNotWritten) + "null is not a regular file."});
    EXPECT_FALSE(w->recorder()->isRunning());
    EXPECT_TRUE(control<QPushButton>(*w, "cmbEncode")->isEnabled());
}

TEST_F(SoundWindowTest, ChineseTestLeavesTheBoxEmpty)
{
    SoundWindow *w = open();
    // Old text in the box makes the final check tell a box that was cleared from one that was
    // never filled.
    control<QLineEdit>(*w, "RecordChinese")->setText("old");
    w->testChineseVoice();
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    QTimer poll;
    // The box is looked at every 10 ms, with the three-second timer as the upper limit. Running
    // into the limit does not fail by itself; the comparison after the loop decides.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (control<QLineEdit>(*w, "RecordChinese")->text().isEmpty())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    EXPECT_EQ(control<QLineEdit>(*w, "RecordChinese")->text(), "");
    ASSERT_FALSE(engine->calls().isEmpty());
    EXPECT_EQ(engine->calls().last().text, QString::fromUtf16(soundtexts::ChineseTestText));
    // The index of the preferred Chinese voice in the engine's list.
    EXPECT_EQ(engine->calls().last().params.voice, 2);
}

TEST_F(SoundWindowTest, TagEditorStoresOnOkOnly)
{
    Id3TagWindow editor;
    EXPECT_EQ(editor.windowTitle(), soundtexts::TagEditorCaption);
    EXPECT_EQ(control<QComboBox>(editor, "cmbGenre")->count(), 126);
    EXPECT_EQ(control<QComboBox>(editor, "cmbGenre")->currentText(), "Blues");
    control<QLineEdit>(editor, "txtTitle")->setText("Lesson");
    control<QLineEdit>(editor, "txtYear")->setText("1999");
    control<QLineEdit>(editor, "txtTrackNo")->setText("12");
    // The last of the 126 entries, as they count from 0. The tag stores this index as its genre
    // number.
    control<QComboBox>(editor, "cmbGenre")->setCurrentIndex(125);
    control<QPushButton>(editor, "cmdOk")->click();
    EXPECT_EQ(PendingTag().Name(), "Lesson");
    EXPECT_EQ(PendingTag().Year(), 1999);
    EXPECT_EQ(PendingTag().SongNumber(), 12);
    EXPECT_EQ(PendingTag().Genre(), 125);

    // A new opening starts empty; leaving it by "Return" keeps what was stored.
    Id3TagWindow second;
    // The pending tag still holds "Lesson" at this point, so the empty field shows that the editor
    // does not load it.
    EXPECT_EQ(control<QLineEdit>(second, "txtTitle")->text(), "");
    EXPECT_EQ(control<QComboBox>(second, "cmbGenre")->currentText(), "Blues");
    control<QLineEdit>(second, "txtTitle")->setText("Other");
    // "Other" would turn up in the pending tag if leaving this way stored the fields.
    second.reject();
    EXPECT_EQ(PendingTag().Name(), "Lesson");
    EXPECT_EQ(PendingTag().Genre(), 125);
}

TEST_F(SoundWindowTest, WindowPicture)
{
    // Renders the window offscreen; BRIVOLA_SHOT_DIR keeps the pictures (with the background tile
    // from that folder's 2.gif when there is one) for a look.
    const QString dir = qEnvironmentVariable("BRIVOLA_SHOT_DIR");
    // Copied before the window is built, so the tile is in place when the window is drawn. Without
    // a 2.gif the copy just returns false and the test goes on.
    if (!dir.isEmpty())
        QFile::copy(dir + "/2.gif", home() + "/2.gif");
    SoundWindow *w = open();
    const QPixmap picture = w->grab();
    EXPECT_FALSE(picture.isNull());
    Id3TagWindow editor;
    editor.show();
    const QPixmap tagPicture = editor.grab();
    // Pictures are written only when the folder is named; an ordinary run checks the grab and
    // leaves no files there.
    if (!dir.isEmpty()) {
        picture.save(dir + "/sound.png");
        tagPicture.save(dir + "/frmid3.png");
    }
}

} // namespace
