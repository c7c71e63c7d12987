/*
 * Checks speech from the number mappings up to real sound. Most tests drive a Voice over a fake
 * engine and a null player, so stream numbers, word positions and engine parameters can be
 * compared exactly without a sound card. A Voice has to be initialized before it speaks, and its
 * signals arrive through the event loop, so tests wait or process events before reading the log.
 * The last tests repeat the essentials with espeak-ng and compare lengths of audio instead of
 * exact values.
 */
#include "platform/espeakspeechengine.h"
#include "platform/fakespeechengine.h"
#include "platform/speech.h"
#include "platform/voice.h"
#include "platform/wavfile.h"
#include "testenv.h"

#include <QCoreApplication>

using namespace brivola;

TEST(SpeechMapping, RateCoversTheEngineRangeInDistinctSteps)
{
    // The scale is uneven: the ten steps below 0 span 95 words a minute and the ten above it 275,
    // so one straight line cannot meet all three values. The loop below checks that no two
    // neighbouring rates fall together.
    EXPECT_EQ(rateToWordsPerMinute(0), 175);
    EXPECT_EQ(rateToWordsPerMinute(-10), 80);
    EXPECT_EQ(rateToWordsPerMinute(10), 450);
    EXPECT_EQ(rateToWordsPerMinute(-50), 80); // clamped
    EXPECT_EQ(rateToWordsPerMinute(99), 450);
    for (int r = -10; r < 10; ++r)
        EXPECT_LT(rateToWordsPerMinute(r), rateToWordsPerMinute(r + 1)) << r;
    EXPECT_EQ(volumeToAmplitude(-1), 0);
    EXPECT_EQ(volumeToAmplitude(55), 55);
    EXPECT_EQ(volumeToAmplitude(101), 100);
}

TEST(SpeechMapping, FlagBits)
{
    struct Case {
        bool on;
        int flags, bit, expected;
    };
    // 11 is 8 + 2 + 1, so setting 64 gives 75 and clearing 2 gives 9. Setting a bit that is
    // already set, or clearing one that is not, must change nothing: plain addition would turn 11
    // into 12.
    const Case cases[] = {
        {true, 11, 64, 75}, {false, 75, 64, 11}, {false, 11, 2, 9}, {true, 9, 2, 11},
        {false, 11, 1, 10}, {true, 11, 1, 11}, {false, 10, 1, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SetFlagBit(c.on, c.flags, c.bit), c.expected) << c.flags << " " << c.bit;
    EXPECT_EQ(SpeakFlag::Default, 11);
}

namespace {
// Records a voice's events as text: "start 1", "word 1 0 2", "end 1", "voice 1 1".
std::string joined(const QStringList &l) { return l.join(", ").toStdString(); }

// The lambdas capture this and have no context object, so a log must stay where it was built and
// still exist whenever its voice emits.
struct EventLog {
    QStringList entries;
    std::string text() const { return joined(entries); }
    explicit EventLog(Voice &v)
    {
        QObject::connect(&v, &Voice::StartStream, [this](int s) { entries << QString("start %1").arg(s); });
        QObject::connect(&v, &Voice::EndStream, [this](int s) { entries << QString("end %1").arg(s); });
        QObject::connect(&v, &Voice::Word, [this](int s, int p, int l) { entries << QString("word %1 %2 %3").arg(s).arg(p).arg(l); });
        QObject::connect(&v, &Voice::VoiceChange, [this](int s, int i) { entries << QString("voice %1 %2").arg(s).arg(i); });
    }
};
} // namespace

class VoiceTest : public test::TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        test::ensureCoreApplication();
        engine = std::make_shared<FakeSpeechEngine>();
    }
    // The voice shares the fixture's engine, so a test can set errors on it or read its calls
    // afterwards. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<Voice> makeVoice()
    {
        auto v = std::make_unique<Voice>(engine, std::make_unique<NullAudioPlayer>());
        EXPECT_TRUE(v->initialize());
        return v;
    }
    std::shared_ptr<FakeSpeechEngine> engine;
};

TEST_F(VoiceTest, AsyncSpeakReturnsAtOnceThenReportsStreamAndWords)
{
    auto v = makeVoice();
    EventLog log(*v);
    ASSERT_TRUE(v->Speak("ab cd", SpeakFlag::Default));
    EXPECT_TRUE(v->isSpeaking());
    EXPECT_TRUE(log.entries.isEmpty()); // events come through the event loop
    ASSERT_TRUE(v->WaitUntilDone(5000));
    // The numbers after the stream are position and length: "cd" starts at character 3 of "ab cd"
    // and is 2 long.
    EXPECT_EQ(log.text(), joined({"start 1", "word 1 0 2", "word 1 3 2", "end 1"}));
    EXPECT_FALSE(v->isSpeaking());
}

TEST_F(VoiceTest, PurgeReplacesTheTextAndQueuedTextsFollowInOrder)
{
    auto v = makeVoice();
    EventLog log(*v);
    // Two quick purging speaks: only the second is heard.
    v->Speak("one", SpeakFlag::Default);
    // No events are processed between the two calls, so stream 1 is purged before it reports
    // anything. It still uses up its number, which is why the log begins with stream 2.
    v->Speak("two", SpeakFlag::Default);
    ASSERT_TRUE(v->WaitUntilDone(5000));
    EXPECT_EQ(log.text(), joined({"start 2", "word 2 0 3", "end 2"}));

    // Without purge the texts wait for each other.
    log.entries.clear();
    v->Speak("a", SpeakFlag::Async);
    v->Speak("b", SpeakFlag::Async);
    ASSERT_TRUE(v->WaitUntilDone(5000));
    EXPECT_EQ(log.text(), joined({"start 3", "word 3 0 1", "end 3", "start 4", "word 4 0 1", "end 4"}));
}

TEST_F(VoiceTest, StopEndsTheStreamAndSynchronousSpeakWaits)
{
    auto v = makeVoice();
    EventLog log(*v);
    v->Speak("long text here", SpeakFlag::Default);
    QCoreApplication::processEvents(); // lets the stream start
    // An empty text with the purge flag is how speech is stopped.
    v->Speak(QString(), SpeakFlag::PurgeBeforeSpeak);
    EXPECT_FALSE(v->isSpeaking());
    ASSERT_FALSE(log.entries.isEmpty());
    EXPECT_EQ(log.entries.first(), "start 1");
    // A stream that is cut short still reports its end. The words in between are not checked, as
    // their number depends on how far the stream got.
    EXPECT_EQ(log.entries.last(), "end 1");

    log.entries.clear();
    v->Speak("x", 0); // no Async flag: returns when spoken
    // The stopping call took no stream number, so this is stream 2, and its events are already
    // logged when Speak returns.
    EXPECT_EQ(log.text(), joined({"start 2", "word 2 0 1", "end 2"}));
}

TEST_F(VoiceTest, ParamsReachTheEngineAndTextStaysPlain)
{
    auto v = makeVoice();
    EventLog log(*v);
    v->setRate(25);
    v->setVolume(40);
    ASSERT_TRUE(v->setVoice(1));
    EXPECT_FALSE(v->setVoice(2));
    v->Speak("a<b &amp; c", SpeakFlag::Default | SpeakFlag::SpeakPunctuation);
    ASSERT_TRUE(v->WaitUntilDone(5000));
    const auto calls = engine->calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].text, "a<b &amp; c");
    // The rate of 25 reaches the engine clamped to 10, and the refused setVoice(2) leaves voice 1
    // in place.
    EXPECT_EQ(calls[0].params.rate, 10);
    EXPECT_EQ(calls[0].params.volume, 40);
    EXPECT_EQ(calls[0].params.voice, 1);
    EXPECT_TRUE(calls[0].params.punctuation);
    EXPECT_EQ(log.entries.first(), "voice 1 1");
}

TEST_F(VoiceTest, UninitialisedOrDestroyedVoiceIsSafe)
{
    Voice v(engine, std::make_unique<NullAudioPlayer>());
    EXPECT_FALSE(v.Speak("x", SpeakFlag::Default));
    engine->initError = "no data";
    QString error;
    EXPECT_FALSE(v.initialize(&error));
    EXPECT_EQ(error, "no data");

    // makeVoice() below uses the same engine and expects it to initialize, so the error has to go
    // first.
    engine->initError.clear();
    {
        auto gone = makeVoice();
        gone->Speak("bye now", SpeakFlag::Default);
    } // destroyed while the worker may still synthesise
    // Gives anything still queued for the destroyed voice a chance to arrive; the test passes by
    // getting through this without a crash.
    QCoreApplication::processEvents();
}

TEST_F(VoiceTest, SynthesisToMemoryAndFileNeedsNoAudioDevice)
{
    auto v = makeVoice();
    PcmAudio pcm;
    ASSERT_TRUE(v->synthesize("abcd", 22, pcm)); // 22 kHz 16-bit mono: the engine's own rate
    EXPECT_EQ(pcm.frames(), 400);
    const QString path = home() + "/t.wav";
    ASSERT_TRUE(v->speakToFile("abcd", path, 39));
    PcmAudio back;
    ASSERT_TRUE(WavFile::read(path, back));
    EXPECT_EQ(back.format, *AudioFormats::fromNumber(39));
    // 400 frames at 22,050 Hz become about 870.7 at 48,000 Hz; the tolerance of 2 leaves room for
    // rounding. A frame covers all channels, so their number does not matter.
    EXPECT_NEAR(double(back.frames()), 400 * 48000.0 / 22050, 2.0);
    QString error;
    EXPECT_FALSE(v->synthesize("abcd", 40, pcm, &error));
    EXPECT_FALSE(error.isEmpty());

    // A failed synthesis leaves an existing file as it was; an unwritable place is reported.
    engine->speakError = "broken";
    // Eight letters would give about 1,741 frames, so finding some 871 in the file afterwards
    // shows that the old recording is still there.
    EXPECT_FALSE(v->speakToFile("abcdefgh", path, 39, &error));
    EXPECT_EQ(error, "broken");
    ASSERT_TRUE(WavFile::read(path, back));
    EXPECT_NEAR(double(back.frames()), 400 * 48000.0 / 22050, 2.0);
    engine->speakError.clear();
    // Without this the text "broken" from the last failure would satisfy the check for a message
    // below.
    error.clear();
    EXPECT_FALSE(v->speakToFile("abcd", home() + "/missing/folder/t.wav", 39, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The real engine: runs wherever espeak-ng's data is installed, sound card or not.
class EspeakTest : public VoiceTest {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can rely on an
    // initialized engine. They build their voices on real themselves, since makeVoice() uses the
    // fake one.
    void SetUp() override
    {
        VoiceTest::SetUp();
        real = std::make_shared<EspeakSpeechEngine>();
        QString error;
        if (!real->initialize(&error))
            GTEST_SKIP() << "espeak-ng not available: " << error.toStdString();
    }
    std::shared_ptr<EspeakSpeechEngine> real;
};

TEST_F(EspeakTest, ChineseVoiceLeadsTheListAndSpeaksCharacters)
{
    const QStringList voices = real->voices();
    ASSERT_FALSE(voices.isEmpty());
    EXPECT_EQ(voices.first(), QString::fromLatin1(PreferredChineseVoice));
    EXPECT_EQ(real->voiceName(0), "cmn-latn-pinyin");
    EXPECT_EQ(real->defaultVoice(), 0);

    Voice v(real, std::make_unique<NullAudioPlayer>());
    ASSERT_TRUE(v.initialize());
    EventLog log(v);
    v.Speak(QString::fromUtf8("中国美国"), SpeakFlag::Default);
    ASSERT_TRUE(v.WaitUntilDone(10000));
    // Each of the four characters counts as a word of length 1, at positions 0 to 3.
    EXPECT_EQ(log.text(), joined({"start 1", "word 1 0 1", "word 1 1 1", "word 1 2 1", "word 1 3 1", "end 1"}));
}

TEST_F(EspeakTest, MarkupCharactersAndFormatsAndRate)
{
    Voice v(real, std::make_unique<NullAudioPlayer>());
    ASSERT_TRUE(v.initialize());
    PcmAudio plain;
    ASSERT_TRUE(v.synthesize(QString::fromUtf8("中国 <b> & 美国"), 22, plain));
    // The yardstick for the next check: speech cut off at "<" would last about as long as these
    // two characters alone and miss the bound of one and a half times.
    PcmAudio shortText;
    ASSERT_TRUE(v.synthesize(QString::fromUtf8("中国"), 22, shortText));
    // "<" and "&" do not cut the text short: the words after them are spoken too.
    EXPECT_GT(plain.frames(), shortText.frames() * 3 / 2);

    PcmAudio fast;
    v.setRate(10);
    ASSERT_TRUE(v.synthesize(QString::fromUtf8("中国美国"), 22, fast));
    v.setRate(-10);
    PcmAudio slow;
    ASSERT_TRUE(v.synthesize(QString::fromUtf8("中国美国"), 22, slow));
    // The rates stand for 450 and 80 words a minute, a ratio of over 5; asking only for double
    // leaves a wide margin.
    EXPECT_GT(slow.frames(), fast.frames() * 2);

    // The same voice is used on, so the slow rate is undone before the file and the in-memory
    // audio are made and compared.
    v.setRate(0);
    const QString path = home() + "/zh.wav";
    ASSERT_TRUE(v.speakToFile(QString::fromUtf8("中国美国"), path, AudioFormats::Stereo48kHz16Bit));
    PcmAudio file;
    ASSERT_TRUE(WavFile::read(path, file));
    PcmAudio native;
    ASSERT_TRUE(v.synthesize(QString::fromUtf8("中国美国"), 22, native));
    // Compared in seconds because the two have different sample rates, so their frame counts
    // differ for the same speech.
    EXPECT_NEAR(file.seconds(), native.seconds(), 0.01);
    EXPECT_GT(file.seconds(), 0.5);
}
