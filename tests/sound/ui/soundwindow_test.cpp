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

namespace {

class SoundWindowTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        engine = std::make_shared<FakeSpeechEngine>();
        engine->voiceList = {"Afrikaans", "English (America)", QString::fromLatin1(PreferredChineseVoice)};
        SpeechEngine::setShared(engine);
        SpeechComponent::resetFailureReport();
        Database words;
        ASSERT_TRUE(WordDatabase::open(words));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Animals", ListKind::Study)));
        ASSERT_TRUE(words.exec("INSERT INTO Animals (Chinese, Translations) VALUES ('20013:', 'middle')"));
        ASSERT_TRUE(words.exec(WordDatabase::createStatement("Poems", ListKind::Text)));
        ASSERT_TRUE(words.exec("INSERT INTO categories (categoryname, listname) VALUES ('Pets', 'Animals'), "
                               "('Texts', 'Poems')"));
        ASSERT_TRUE(SettingsDatabase::ensure());
    }
    void TearDown() override
    {
        delete window.data();
        SpeechEngine::setShared(nullptr);
        PendingTag() = ID3tag();
        TestEnv::TearDown();
    }
    SoundWindow *open()
    {
        window = new SoundWindow;
        window->show();
        return window;
    }
    void waitForRecording()
    {
        QEventLoop loop;
        QObject::connect(window->recorder(), &WavRecorder::ended, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (window->recorder()->isRunning())
            loop.exec();
    }

    std::shared_ptr<FakeSpeechEngine> engine;
    QPointer<SoundWindow> window;
};

TEST_F(SoundWindowTest, OpensInItsStartStates)
{
    shared().CurrentList = "Animals";
    SoundWindow *w = open();
    EXPECT_EQ(w->windowTitle(), soundtexts::WindowCaption);
    EXPECT_EQ(w->m_listChoice->currentText(), "Animals");
    // Help and scripted runs find the window and its controls by their layout names.
    EXPECT_EQ(w->objectName(), "Sound");
    EXPECT_EQ(w->findChild<QComboBox *>("Combo1"), w->m_listChoice);
    EXPECT_EQ(w->findChild<QPushButton *>("cmbEncode"), w->m_encode);
    for (const char *name : {"Animals", "Poems", "List1"})
        EXPECT_GE(w->m_listChoice->findText(name), 0) << name;
    for (const char *name : {"categories", "countnr", "@"})
        EXPECT_LT(w->m_listChoice->findText(name), 0) << name;
    for (QComboBox *list : {w->m_voices, w->m_englishVoices, w->m_chineseVoices})
        EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(w->m_chineseVoices->currentText(), PreferredChineseVoice);
    EXPECT_EQ(w->m_voices->currentText(), PreferredChineseVoice);
    EXPECT_EQ(w->m_englishVoices->currentText(), "English (America)"); // nothing stored yet
    EXPECT_EQ(w->m_chineseSpeed->value(), 0);                 // the stored speed
    EXPECT_EQ(w->m_volume->value(), 100);
    EXPECT_EQ(w->m_formats->count(), 36);
    EXPECT_EQ(w->m_formats->currentText(), "48kHz16BitStereo");
    EXPECT_EQ(w->m_bitrate->count(), 14);
    EXPECT_EQ(w->m_bitrate->currentText(), "128");
    EXPECT_EQ(w->m_maxBitrate->currentText(), "320");
    EXPECT_EQ(w->m_frequency->currentText(), "Auto");
    EXPECT_EQ(w->m_mode->currentText(), "Stereo");
    EXPECT_EQ(w->m_vbrQuality->value(), 5);
    EXPECT_FALSE(w->m_maxBitrate->isEnabled());
    EXPECT_FALSE(w->m_vbrQuality->isEnabled());
    EXPECT_FALSE(w->m_editTag->isEnabled());
    EXPECT_FALSE(w->m_cancel->isVisible());
    EXPECT_TRUE(w->m_encode->isEnabled());
    EXPECT_FALSE(w->m_wavLink->isVisible());
    EXPECT_FALSE(w->m_mp3Link->isVisible());
    EXPECT_EQ(w->m_speakFlags, 11);
    // No sound card here: the single entry says so and the list is off.
    EXPECT_EQ(w->m_audioOutputs->currentText(), speechtexts::NoAudioOutput);
    EXPECT_FALSE(w->m_audioOutputs->isEnabled());
}

TEST_F(SoundWindowTest, VoiceSettingsAreKeptBetweenOpenings)
{
    SoundWindow *w = open();
    w->m_chineseSpeed->setValue(4);
    w->m_englishSpeed->setValue(-2);
    w->m_englishVoices->setCurrentIndex(0);
    w->m_volume->setValue(30);
    w->m_bitrate->setCurrentText("64");
    w->close();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    SoundWindow *again = open();
    EXPECT_EQ(again->m_chineseSpeed->value(), 4);
    EXPECT_EQ(again->m_englishSpeed->value(), -2);
    EXPECT_EQ(again->m_englishVoices->currentText(), "Afrikaans");
    EXPECT_EQ(again->m_volume->value(), 100);
    EXPECT_EQ(again->m_bitrate->currentText(), "128");
}

TEST_F(SoundWindowTest, SwitchesEnableTheirControls)
{
    SoundWindow *w = open();
    w->m_useVbr->setChecked(true);
    for (QWidget *c : {static_cast<QWidget *>(w->m_maxBitrate), static_cast<QWidget *>(w->m_vbrQuality),
                       static_cast<QWidget *>(w->m_qualityLabel), static_cast<QWidget *>(w->m_maxBitrateLabel), static_cast<QWidget *>(w->m_maxBitrateUnit)})
        EXPECT_TRUE(c->isEnabled());
    w->m_useVbr->setChecked(false);
    EXPECT_FALSE(w->m_maxBitrate->isEnabled());
    EXPECT_FALSE(w->m_maxBitrateLabel->isEnabled());
    w->m_insertTag->setChecked(true);
    EXPECT_TRUE(w->m_editTag->isEnabled());
    w->m_insertTag->setChecked(false);
    EXPECT_FALSE(w->m_editTag->isEnabled());
}

TEST_F(SoundWindowTest, BrowseProposesTheMp3Name)
{
    SoundWindow *w = open();
    QString answer;
    w->setOpenDialog([&](const QString &, const QString &, const QString &) { return answer; });
    answer = "/tmp/words.wav";
    w->browse();
    EXPECT_EQ(w->m_wavFile->text(), "/tmp/words.wav");
    EXPECT_EQ(w->m_mp3File->text(), "/tmp/words.mp3");
    answer = "/tmp/words.wave";
    w->browse();
    EXPECT_EQ(w->m_mp3File->text(), "/tmp/words..mp3");
    answer.clear();
    w->browse();
    EXPECT_EQ(w->m_wavFile->text(), "/tmp/words.wave");
}

TEST_F(SoundWindowTest, ChoosingAListMakesItCurrent)
{
    SoundWindow *w = open();
    const int i = w->m_listChoice->findText("Poems");
    ASSERT_GE(i, 0);
    struct Listener : MainWindowHooks {
        void ReadTables() override {}
        void CreatePiles() override {}
        void showMain() override {}
        void currentListChanged() override { ++changes; }
        int changes = 0;
    } main;
    MainWindowHooks::set(&main);
    w->chooseList(i);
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
    w->m_onlyChinese->setChecked(true);
    w->m_createWav->click();
    EXPECT_FALSE(w->m_encode->isEnabled());
    EXPECT_FALSE(w->m_createWav->isEnabled());
    waitForRecording();
    EXPECT_EQ(caption, soundtexts::SaveWavTitle);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), soundtexts::WavWritten);
    EXPECT_EQ(messages.messages.last().title, soundtexts::WavWrittenTitle);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(w->m_wavFile->text(), target);
    EXPECT_EQ(w->m_mp3File->text(), home() + "/animals.MP3");
    EXPECT_TRUE(w->m_encode->isEnabled());
    EXPECT_TRUE(w->m_createWav->isEnabled());
    EXPECT_EQ(w->m_recordProgress->value(), 0);
    EXPECT_EQ(w->m_recordPercent->text(), QLocale().toString(100.0, 'f', 2) + " %");
    EXPECT_TRUE(w->m_wavLink->isVisible());
    EXPECT_EQ(w->m_wavLink->caption(), soundtexts::ListenToTheFile);
    EXPECT_EQ(w->m_wavLink->hyperLink(), target);
    EXPECT_EQ(w->m_recordedChinese->text(), "");
}

TEST_F(SoundWindowTest, RecordingCanBeCancelledAndKeepsTheEarlierFile)
{
    shared().CurrentList = "Animals";
    SoundWindow *w = open();
    const QString target = home() + "/animals.wav";
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier recording");
    earlier.close();
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return target; });
    w->m_wavFile->setText(home() + "/chosen.wav");
    EXPECT_FALSE(w->m_cancelWav->isVisible());
    w->m_createWav->click();
    ASSERT_TRUE(w->recorder()->isRunning());
    EXPECT_TRUE(w->m_cancelWav->isVisible());
    EXPECT_TRUE(w->m_cancelWav->isEnabled());
    EXPECT_FALSE(w->m_createWav->isVisible());
    w->m_cancelWav->click();
    EXPECT_FALSE(w->recorder()->isRunning());
    EXPECT_TRUE(messages.messages.isEmpty()); // cancelling is not an error
    EXPECT_TRUE(w->m_createWav->isVisible() && w->m_createWav->isEnabled());
    EXPECT_FALSE(w->m_cancelWav->isVisible());
    EXPECT_TRUE(w->m_encode->isEnabled());
    EXPECT_EQ(w->m_wavFile->text(), home() + "/chosen.wav"); // not the file that was never written
    EXPECT_EQ(w->m_recordProgress->value(), 0);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier recording");
}

TEST_F(SoundWindowTest, CreateWavProblemsAreExplained)
{
    SoundWindow *w = open();
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return QString(); });
    w->m_createWav->click();
    EXPECT_TRUE(messages.messages.isEmpty()); // a cancelled dialog says nothing
    EXPECT_TRUE(w->m_encode->isEnabled());

    shared().CurrentList = "Poems"; // no Translations column
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return home() + "/x.wav"; });
    w->m_createWav->click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(soundtexts::WavNotWritten));
    EXPECT_TRUE(w->m_encode->isEnabled());
    EXPECT_FALSE(QFile::exists(home() + "/x.wav"));
}

TEST_F(SoundWindowTest, ChineseTestLeavesTheBoxEmpty)
{
    SoundWindow *w = open();
    w->m_recordedChinese->setText("old");
    w->testChineseVoice();
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (w->m_recordedChinese->text().isEmpty())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    EXPECT_EQ(w->m_recordedChinese->text(), "");
    ASSERT_FALSE(engine->calls().isEmpty());
    EXPECT_EQ(engine->calls().last().text, QString::fromUtf16(soundtexts::ChineseTestText));
    EXPECT_EQ(engine->calls().last().params.voice, 2);
}

TEST_F(SoundWindowTest, TagEditorStoresOnOkOnly)
{
    Id3TagWindow editor;
    EXPECT_EQ(editor.windowTitle(), soundtexts::TagEditorCaption);
    EXPECT_EQ(editor.findChild<QComboBox *>("cmbGenre"), editor.m_genre);
    EXPECT_EQ(editor.m_genre->count(), 126);
    EXPECT_EQ(editor.m_genre->currentText(), "Blues");
    editor.m_title->setText("Lesson");
    editor.m_year->setText("1999");
    editor.m_track->setText("12");
    editor.m_genre->setCurrentIndex(125);
    editor.m_ok->click();
    EXPECT_EQ(PendingTag().Name(), "Lesson");
    EXPECT_EQ(PendingTag().Year(), 1999);
    EXPECT_EQ(PendingTag().SongNumber(), 12);
    EXPECT_EQ(PendingTag().Genre(), 125);

    // A new opening starts empty; leaving it by "Return" keeps what was stored.
    Id3TagWindow second;
    EXPECT_EQ(second.m_title->text(), "");
    EXPECT_EQ(second.m_genre->currentText(), "Blues");
    second.m_title->setText("Other");
    second.reject();
    EXPECT_EQ(PendingTag().Name(), "Lesson");
    EXPECT_EQ(PendingTag().Genre(), 125);
}

TEST_F(SoundWindowTest, WindowPicture)
{
    // Renders the window offscreen; BRIVOLA_SHOT_DIR keeps the pictures (with the background tile
    // from that folder's 2.gif when there is one) for a look.
    const QString dir = qEnvironmentVariable("BRIVOLA_SHOT_DIR");
    if (!dir.isEmpty())
        QFile::copy(dir + "/2.gif", home() + "/2.gif");
    SoundWindow *w = open();
    const QPixmap picture = w->grab();
    EXPECT_FALSE(picture.isNull());
    Id3TagWindow editor;
    editor.show();
    const QPixmap tagPicture = editor.grab();
    if (!dir.isEmpty()) {
        picture.save(dir + "/sound.png");
        tagPicture.save(dir + "/frmid3.png");
    }
}

} // namespace
