#include "hyperlink.h"
#include "platform/fakespeechengine.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"
#include "sound/pendingtags.h"
#include "sound/soundtexts.h"
#include "sound/ui/frmid3.h"
#include "sound/ui/sound.h"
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
        ASSERT_TRUE(SettingsDatabase::ensure());
    }
    void TearDown() override
    {
        delete window.data();
        SpeechEngine::setShared(nullptr);
        PendingTag() = ID3tag();
        TestEnv::TearDown();
    }
    Sound *open()
    {
        window = new Sound;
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
    QPointer<Sound> window;
};

TEST_F(SoundWindowTest, OpensInItsStartStates)
{
    shared().CurrentList = "Animals";
    Sound *w = open();
    EXPECT_EQ(w->windowTitle(), soundtexts::WindowCaption);
    EXPECT_EQ(w->Combo1->currentText(), "Animals");
    for (const char *name : {"Animals", "Poems", "categories", "List1"})
        EXPECT_GE(w->Combo1->findText(name), 0) << name;
    for (QComboBox *list : {w->VoiceCB, w->SaveVoice, w->SaveChineseVoice})
        EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(w->SaveChineseVoice->currentText(), PreferredChineseVoice);
    EXPECT_EQ(w->VoiceCB->currentText(), PreferredChineseVoice);
    EXPECT_EQ(w->SaveVoice->currentText(), "English (America)"); // nothing stored yet
    EXPECT_EQ(w->ChineseVoiceSpeed->value(), 0);                 // the stored speed
    EXPECT_EQ(w->VolumeSldr->value(), 100);
    EXPECT_EQ(w->FormatCB->count(), 36);
    EXPECT_EQ(w->FormatCB->currentText(), "48kHz16BitStereo");
    EXPECT_EQ(w->cmbBitrate->count(), 14);
    EXPECT_EQ(w->cmbBitrate->currentText(), "128");
    EXPECT_EQ(w->cmbMaxBitRate->currentText(), "320");
    EXPECT_EQ(w->cmbFreq->currentText(), "Auto");
    EXPECT_EQ(w->cmbMode->currentText(), "Stereo");
    EXPECT_EQ(w->vbrQual->value(), 5);
    EXPECT_FALSE(w->cmbMaxBitRate->isEnabled());
    EXPECT_FALSE(w->vbrQual->isEnabled());
    EXPECT_FALSE(w->cmdEditID3->isEnabled());
    EXPECT_FALSE(w->cmdCancel->isVisible());
    EXPECT_TRUE(w->cmbEncode->isEnabled());
    EXPECT_FALSE(w->Hyperlink1->isVisible());
    EXPECT_FALSE(w->Hyperlink2->isVisible());
    EXPECT_EQ(w->SoundSpeakFlags, 11);
    // No sound card here: the single entry says so and the list is off.
    EXPECT_EQ(w->AudioOutputCB->currentText(), speechtexts::NoAudioOutput);
    EXPECT_FALSE(w->AudioOutputCB->isEnabled());
}

TEST_F(SoundWindowTest, VoiceSettingsAreKeptBetweenOpenings)
{
    Sound *w = open();
    w->ChineseVoiceSpeed->setValue(4);
    w->EnglishVoiceSpeed->setValue(-2);
    w->SaveVoice->setCurrentIndex(0);
    w->VolumeSldr->setValue(30);
    w->cmbBitrate->setCurrentText("64");
    w->close();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    Sound *again = open();
    EXPECT_EQ(again->ChineseVoiceSpeed->value(), 4);
    EXPECT_EQ(again->EnglishVoiceSpeed->value(), -2);
    EXPECT_EQ(again->SaveVoice->currentText(), "Afrikaans");
    EXPECT_EQ(again->VolumeSldr->value(), 100);
    EXPECT_EQ(again->cmbBitrate->currentText(), "128");
}

TEST_F(SoundWindowTest, SwitchesEnableTheirControls)
{
    Sound *w = open();
    w->Check1->setChecked(true);
    for (QWidget *c : {static_cast<QWidget *>(w->cmbMaxBitRate), static_cast<QWidget *>(w->vbrQual),
                       static_cast<QWidget *>(w->Label1), static_cast<QWidget *>(w->Label2), static_cast<QWidget *>(w->Label4)})
        EXPECT_TRUE(c->isEnabled());
    w->Check1->setChecked(false);
    EXPECT_FALSE(w->cmbMaxBitRate->isEnabled());
    EXPECT_FALSE(w->Label2->isEnabled());
    w->Check2->setChecked(true);
    EXPECT_TRUE(w->cmdEditID3->isEnabled());
    w->Check2->setChecked(false);
    EXPECT_FALSE(w->cmdEditID3->isEnabled());
}

TEST_F(SoundWindowTest, BrowseProposesTheMp3Name)
{
    Sound *w = open();
    QString answer;
    w->setOpenDialog([&](const QString &, const QString &, const QString &) { return answer; });
    answer = "/tmp/words.wav";
    w->browse();
    EXPECT_EQ(w->txtFile->text(), "/tmp/words.wav");
    EXPECT_EQ(w->txtOutput->text(), "/tmp/words.mp3");
    answer = "/tmp/words.wave";
    w->browse();
    EXPECT_EQ(w->txtOutput->text(), "/tmp/words..mp3");
    answer.clear();
    w->browse();
    EXPECT_EQ(w->txtFile->text(), "/tmp/words.wave");
}

TEST_F(SoundWindowTest, ChoosingAListMakesItCurrent)
{
    Sound *w = open();
    const int i = w->Combo1->findText("Poems");
    ASSERT_GE(i, 0);
    w->chooseList(i);
    EXPECT_EQ(shared().CurrentList, "Poems");
}

TEST_F(SoundWindowTest, CreateWavWritesTheListAndOffersIt)
{
    shared().CurrentList = "Animals";
    Sound *w = open();
    const QString target = home() + "/animals.wav";
    QString caption;
    w->setSaveDialog([&](const QString &c, const QString &, const QString &) {
        caption = c;
        return target;
    });
    w->CheckOnlyChinese->setChecked(true);
    w->Command13->click();
    EXPECT_FALSE(w->cmbEncode->isEnabled());
    EXPECT_FALSE(w->Command13->isEnabled());
    waitForRecording();
    EXPECT_EQ(caption, soundtexts::SaveWavTitle);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), soundtexts::WavWritten);
    EXPECT_EQ(messages.messages.last().title, soundtexts::WavWrittenTitle);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(w->txtFile->text(), target);
    EXPECT_EQ(w->txtOutput->text(), home() + "/animals.MP3");
    EXPECT_TRUE(w->cmbEncode->isEnabled());
    EXPECT_TRUE(w->Command13->isEnabled());
    EXPECT_EQ(w->pb2->value(), 0);
    EXPECT_EQ(w->lblp->text(), QLocale().toString(100.0, 'f', 2) + " %");
    EXPECT_TRUE(w->Hyperlink1->isVisible());
    EXPECT_EQ(w->Hyperlink1->caption(), soundtexts::ListenToTheFile);
    EXPECT_EQ(w->Hyperlink1->hyperLink(), target);
    EXPECT_EQ(w->RecordChinese->text(), "");
}

TEST_F(SoundWindowTest, CreateWavProblemsAreExplained)
{
    Sound *w = open();
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return QString(); });
    w->Command13->click();
    EXPECT_TRUE(messages.messages.isEmpty()); // a cancelled dialog says nothing
    EXPECT_TRUE(w->cmbEncode->isEnabled());

    shared().CurrentList = "Poems"; // no Translations column
    w->setSaveDialog([&](const QString &, const QString &, const QString &) { return home() + "/x.wav"; });
    w->Command13->click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(soundtexts::WavNotWritten));
    EXPECT_TRUE(w->cmbEncode->isEnabled());
    EXPECT_FALSE(QFile::exists(home() + "/x.wav"));
}

TEST_F(SoundWindowTest, ChineseTestLeavesTheBoxEmpty)
{
    Sound *w = open();
    w->RecordChinese->setText("old");
    w->testChineseVoice();
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (w->RecordChinese->text().isEmpty())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    EXPECT_EQ(w->RecordChinese->text(), "");
    ASSERT_FALSE(engine->calls().isEmpty());
    EXPECT_EQ(engine->calls().last().text, QString::fromUtf16(soundtexts::ChineseTestText));
    EXPECT_EQ(engine->calls().last().params.voice, 2);
}

TEST_F(SoundWindowTest, TagEditorStoresOnOkOnly)
{
    FrmID3 editor;
    EXPECT_EQ(editor.windowTitle(), soundtexts::TagEditorCaption);
    EXPECT_EQ(editor.cmbGenre->count(), 126);
    EXPECT_EQ(editor.cmbGenre->currentText(), "Blues");
    editor.txtTitle->setText("Lesson");
    editor.txtYear->setText("1999");
    editor.txtTrackNo->setText("12");
    editor.cmbGenre->setCurrentIndex(125);
    editor.cmdOk->click();
    EXPECT_EQ(PendingTag().Name(), "Lesson");
    EXPECT_EQ(PendingTag().Year(), 1999);
    EXPECT_EQ(PendingTag().SongNumber(), 12);
    EXPECT_EQ(PendingTag().Genre(), 125);

    // A new opening starts empty; leaving it by "Return" keeps what was stored.
    FrmID3 second;
    EXPECT_EQ(second.txtTitle->text(), "");
    EXPECT_EQ(second.cmbGenre->currentText(), "Blues");
    second.txtTitle->setText("Other");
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
    Sound *w = open();
    const QPixmap picture = w->grab();
    EXPECT_FALSE(picture.isNull());
    FrmID3 editor;
    editor.show();
    const QPixmap tagPicture = editor.grab();
    if (!dir.isEmpty()) {
        picture.save(dir + "/sound.png");
        tagPicture.save(dir + "/frmid3.png");
    }
}

} // namespace
