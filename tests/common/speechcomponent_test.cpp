#include "platform/audioplayer.h"
#include "platform/fakespeechengine.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "testenv.h"

#include <QCoreApplication>

using namespace brivola;

class SpeechComponentTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        test::ensureCoreApplication();
        engine = std::make_shared<FakeSpeechEngine>();
        engine->voiceList = {"English (test)", QString::fromLatin1(PreferredChineseVoice), "Other"};
        SpeechEngine::setShared(engine);
        SpeechComponent::resetFailureReport();
        shared().SpeakRate = 4;
        shared().SpeakVolume = 60;
    }
    void TearDown() override
    {
        SpeechEngine::setShared(nullptr);
        TestEnv::TearDown();
    }
    std::shared_ptr<FakeSpeechEngine> engine;
};

TEST_F(SpeechComponentTest, SetUpPicksTheChineseVoiceAndAppliesTheSharedValues)
{
    shared().SpeakFlags = 75;
    shared().Speaking = true;
    SpeechComponent speech(SpeechOptions::forWindow("Visa"));
    ASSERT_TRUE(speech.InitVoice());
    EXPECT_EQ(speech.voiceEntries(), engine->voiceList);
    EXPECT_EQ(speech.selectedVoiceEntry(), 1);
    EXPECT_EQ(speech.voice()->voice(), 1);
    EXPECT_EQ(speech.voice()->rate(), 4);
    EXPECT_EQ(speech.voice()->volume(), 60);
    EXPECT_EQ(speech.voice()->format(), 39);
    EXPECT_EQ(shared().SpeakFlags, 11);
    EXPECT_FALSE(shared().Speaking);
    // Headless: no output, the single disabled entry.
    EXPECT_FALSE(speech.outputsAvailable());
    EXPECT_EQ(speech.outputEntries(), QStringList{QString::fromLatin1(speechtexts::NoAudioOutput)});
}

TEST_F(SpeechComponentTest, WindowVariants)
{
    // The settings window keeps the flags and takes only the volume.
    shared().SpeakFlags = 75;
    SpeechComponent settings(SpeechOptions::forWindow("Settings"));
    ASSERT_TRUE(settings.InitVoice());
    EXPECT_EQ(shared().SpeakFlags, 75);
    EXPECT_EQ(settings.voice()->rate(), 0);
    EXPECT_EQ(settings.voice()->volume(), 60);

    // A window with its own flags and state leaves the shared ones alone.
    SpeechComponent own(SpeechOptions::forWindow("frmkina"));
    ASSERT_TRUE(own.InitVoice());
    own.ToggleSpeakFlag(true, SpeakFlag::SpeakPunctuation);
    EXPECT_EQ(own.flags(), 75);
    own.SpeakOrResume("x");
    EXPECT_TRUE(own.speaking());
    EXPECT_FALSE(shared().Speaking);
    EXPECT_EQ(shared().SpeakFlags, 75);

    // Without a Chinese voice, windows that select on click speak with the first voice.
    engine->voiceList = {"A", "B"};
    SpeechComponent tests(SpeechOptions::forWindow("FrmTests"));
    ASSERT_TRUE(tests.InitVoice());
    EXPECT_EQ(tests.voice()->voice(), 0);
    EXPECT_EQ(tests.selectedVoiceEntry(), 0);
}

TEST_F(SpeechComponentTest, SpeakingStateFollowsTheStreams)
{
    SpeechComponent speech(SpeechOptions::forWindow("Visa"));
    ASSERT_TRUE(speech.InitVoice());
    QStringList marks;
    QObject::connect(&speech, &SpeechComponent::markSpokenRange, [&](int s, int l) { marks << QString("%1,%2").arg(s).arg(l); });

    speech.SpeakOrResume(QString()); // empty: nothing happens
    EXPECT_FALSE(shared().Speaking);
    EXPECT_TRUE(engine->calls().isEmpty());

    speech.SpeakOrResume("ni hao");
    EXPECT_TRUE(shared().Speaking);
    EXPECT_FALSE(shared().Paused);
    speech.SpeakOrResume("zai jian"); // replaces the first text
    EXPECT_TRUE(shared().Speaking);
    ASSERT_TRUE(speech.voice()->WaitUntilDone(5000));
    EXPECT_FALSE(shared().Speaking);
    EXPECT_FALSE(shared().Paused);
    // The flash cards mark each word, and clear the mark at the end.
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.last(), "0,0");
    EXPECT_TRUE(marks.contains("4,4"));

    speech.SpeakOrResume("long text to stop");
    speech.StopSpeech();
    EXPECT_FALSE(shared().Speaking);
    EXPECT_FALSE(speech.voice()->isSpeaking());
}

TEST_F(SpeechComponentTest, WithoutAnAudioDeviceSpeakingWindowsSaySoOnce)
{
    // The sound card's player is installed but finds no device.
    AudioPlayer::setFactory([] { return std::unique_ptr<AudioPlayer>(); });
    SpeechComponent first, second;
    EXPECT_TRUE(first.InitVoice());
    EXPECT_TRUE(second.InitVoice());
    AudioPlayer::setFactory({});
    EXPECT_EQ(messages.texts(), QStringList{speechtexts::NoAudioDevice});
    // Tests and machines without the sound card's player stay quiet as before.
    SpeechComponent::resetFailureReport();
    messages.messages.clear();
    SpeechComponent third;
    EXPECT_TRUE(third.InitVoice());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SpeechComponentTest, FailedSetUpShowsTheMessageOnceAndTheWindowGoesOn)
{
    engine->initError = "no voice data";
    SpeechComponent first;
    EXPECT_FALSE(first.InitVoice());
    EXPECT_EQ(first.voice(), nullptr);
    ASSERT_EQ(messages.messages.size(), 1);
    // The program goes on, and the message says so.
    EXPECT_EQ(messages.last(), "Error in initialization: \n\nno voice data\n\nThe program goes on without speech.");
    EXPECT_EQ(messages.messages.first().title, "Brivola trainer");

    SpeechComponent second;
    EXPECT_FALSE(second.InitVoice());
    EXPECT_EQ(messages.messages.size(), 1);

    // Speaking without a voice is silent and leaves the state off.
    second.SpeakOrResume("x");
    EXPECT_FALSE(shared().Speaking);
    second.StopSpeech();
}

TEST_F(SpeechComponentTest, FailedSpeakLeavesTheStateOff)
{
    SpeechComponent speech;
    ASSERT_TRUE(speech.InitVoice());
    engine->speakError = "broken";
    speech.SpeakOrResume("x");
    ASSERT_TRUE(speech.voice()->WaitUntilDone(5000));
    EXPECT_FALSE(shared().Speaking);
    EXPECT_TRUE(messages.messages.isEmpty());
}
