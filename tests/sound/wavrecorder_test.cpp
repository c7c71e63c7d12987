/*
 * Runs whole recordings with a fake engine, reads the WAV file back and counts its samples, so
 * that both the speech and the length of the silence are checked. record() starts a recorder and
 * waits for its end, while the front end collects progress, shown texts and the outcome, and the
 * engine keeps its calls. The fake speaks 100 frames of value 1000 per character and silence is 0,
 * so expected lengths can be worked out by hand. Runs that fail or are cancelled must leave an
 * earlier file as it was.
 */
#include "platform/wavfile.h"
#include "sound/wavrecorder.h"
#include "sound_fixture.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>

using namespace brivola;
using namespace soundtest;

namespace {

// Recording at the engine's own rate needs no resampling, which is what makes exact sample counts
// possible.
constexpr int Mono22kHz16Bit = 22; // 22050 Hz, 16 bit, mono: the fake engine's own rate
// In frames, not bytes; in mono a frame is one sample.
constexpr qint64 Second = 22050;
constexpr qint64 PauseFrames = 3 * Second;
// The stored form of a character is its decimal code closed by a colon, so joining two constants
// makes a two-character word.
const QString Zhong = QStringLiteral("20013:");   // 中
const QString Guo = QStringLiteral("22269:");     // 国
const QString Xue = QStringLiteral("23416:");     // 學 (U+5B78)

class WavRecorderTest : public SoundTest {
protected:
    // The two voices and the two rates differ, so a call that mixes up Chinese and English shows
    // in its parameters.
    WavRecording recording(const QString &name = QStringLiteral("list.wav")) const
    {
        WavRecording r;
        r.path = path(name);
        r.formatNumber = Mono22kHz16Bit;
        r.chineseVoice = 1;
        r.englishVoice = 0;
        r.chineseRate = -3;
        r.englishRate = 2;
        r.volume = 80;
        return r;
    }
    // Runs a whole recording; true when it was written.
    bool record(const QList<SoundRow> &rows, const WavRecording &r, SimplifiedForms::Lookup lookup = {})
    {
        WavRecorder recorder(frontEnd, engine);
        QString error;
        // A refused start has no end to wait for. Its reason goes to startError, while a run that
        // fails later leaves its reason in frontEnd.error.
        if (!recorder.start(rows, r, std::move(lookup), &error)) {
            startError = error;
            return false;
        }
        EXPECT_TRUE(waitForEnd(recorder));
        return frontEnd.written;
    }
    QStringList spokenTexts() const
    {
        QStringList out;
        for (const auto &c : engine->calls())
            out << c.text;
        return out;
    }
    // Counts samples equal to `value` in [from, to).
    static qint64 count(const QList<qint16> &s, qint64 from, qint64 to, qint16 value)
    {
        qint64 n = 0;
        // Stops at the end of the samples, so a file that is too short gives a low count and not a
        // read out of range.
        for (qint64 i = from; i < to && i < s.size(); ++i)
            n += s.at(i) == value;
        return n;
    }

    // Keeps what earlier runs reported, so a test that records again and needs a clean slate
    // assigns a new one in between.
    RecordingFrontEnd frontEnd;
    QString startError;
};

TEST_F(WavRecorderTest, RowWithTranslationsIsFollowedByThreeSecondsOfPause)
{
    ASSERT_TRUE(record({{Zhong + Guo, QStringLiteral("cat, dog")}}, recording()));
    AudioFormat format;
    const QList<qint16> s = samples(path("list.wav"), &format);
    EXPECT_EQ(format, (AudioFormat{22050, 16, 1}));
    // Characters, the two translations, then the pause.
    const qint64 speech = 200 + 300 + 400;
    ASSERT_EQ(s.size(), speech + PauseFrames);
    EXPECT_EQ(count(s, 0, speech, 1000), speech);
    // Silence up to the first whole second, three spaces, silence to the second, three spaces,
    // silence to the end of the pause.
    EXPECT_EQ(count(s, speech, speech + Second, 0), Second);
    // The spaces are taken out of the second they open, not added to it: 300 frames of them leave
    // 22050 - 300 = 21750 of silence, and the pause stays at 66150 frames.
    EXPECT_EQ(count(s, speech + Second, speech + Second + 300, 1000), 300);
    EXPECT_EQ(count(s, speech + Second + 300, speech + 2 * Second, 0), Second - 300);
    EXPECT_EQ(count(s, speech + 2 * Second, speech + 2 * Second + 300, 1000), 300);
    EXPECT_EQ(count(s, speech + 2 * Second + 300, speech + PauseFrames, 0), Second - 300);

    // Translations are split at the comma and not trimmed, so " dog" is spoken with its space and
    // lasts 400 frames. The six spaces after it are the two groups of three in the pause, each
    // spoken by a call of its own.
    EXPECT_EQ(spokenTexts(), (QStringList{QString::fromUtf8("中国"), "cat", " dog", " ", " ", " ", " ", " ", " "}));
    const auto calls = engine->calls();
    EXPECT_EQ(calls.at(0).params.voice, 1);
    EXPECT_EQ(calls.at(0).params.rate, -3);
    EXPECT_EQ(calls.at(0).params.volume, 80);
    EXPECT_EQ(calls.at(1).params.voice, 0);
    EXPECT_EQ(calls.at(1).params.rate, 2);
    EXPECT_EQ(calls.last().params.voice, 0); // the spaces keep the English voice
    EXPECT_TRUE(frontEnd.translations.contains("cat"));
    EXPECT_TRUE(frontEnd.translations.contains(" dog"));
    EXPECT_TRUE(frontEnd.chinese.contains(QString::fromUtf8("中国")));
}

TEST_F(WavRecorderTest, OnlyChineseRecordsWordsBackToBack)
{
    frontEnd.onlyChinese = [](int) { return true; };
    ASSERT_TRUE(record({{Zhong, "one"}, {Zhong + Guo, "two"}, {Guo, ""}}, recording()));
    const QList<qint16> s = samples(path("list.wav"));
    // Without any translation recorded there is no pause, so the file is 400 frames of speech.
    EXPECT_EQ(s.size(), 100 + 200 + 100);
    EXPECT_EQ(count(s, 0, s.size(), 1000), s.size());
    EXPECT_EQ(spokenTexts().size(), 3);
}

TEST_F(WavRecorderTest, PauseStaysOnceTranslationsWereRecorded)
{
    // Translations for the first row only: the later rows keep their pause.
    frontEnd.onlyChinese = [](int row) { return row > 0; };
    ASSERT_TRUE(record({{Zhong, "a"}, {Guo, "b"}, {Zhong, "c"}}, recording()));
    const QList<qint16> s = samples(path("list.wav"));
    // The first row's translation turns the pause on for the rest of the run: 66350 frames, then
    // twice 66250, 198850 in all.
    EXPECT_EQ(s.size(), (100 + 100 + PauseFrames) + (100 + PauseFrames) + (100 + PauseFrames));
    EXPECT_FALSE(spokenTexts().contains("b"));
    // The front end is asked anew for each row, so the choice can change during a run.
    EXPECT_EQ(frontEnd.rowsAsked, 3);
}

TEST_F(WavRecorderTest, EdgeRowsTable)
{
    struct Case {
        const char *name;
        SoundRow row;
        QStringList spoken; // without the pause's spaces
        bool pause;
    };
    const QList<Case> cases{
        {"empty Chinese still speaks translations and pauses", {"", "cat"}, {"cat"}, true},
        {"empty translations still pause", {Zhong, ""}, {QString::fromUtf8("中")}, true},
        {"two commas give an empty part that speaks nothing", {Zhong, "a,,b"}, {QString::fromUtf8("中"), "a", "b"}, true},
        {"a missing final colon drops the last character", {Zhong + "22269", "x"}, {QString::fromUtf8("中"), "x"}, true},
        {"hex codes are read too", {"&H4E2D:", ""}, {QString::fromUtf8("中")}, true},
    };
    for (const Case &c : cases) {
        // A new engine and front end for each case, or the calls of the cases before would count
        // as spoken here.
        engine = std::make_shared<FakeSpeechEngine>();
        frontEnd = RecordingFrontEnd{};
        ASSERT_TRUE(record({c.row}, recording())) << c.name;
        QStringList spoken = spokenTexts();
        // Takes out only texts that are exactly one space, which are the pause's own.
        spoken.removeAll(QStringLiteral(" "));
        EXPECT_EQ(spoken, c.spoken) << c.name;
        qint64 speech = 0;
        // Empty parts add nothing: "a,,b" after one character gives 100 + 100 + 100 frames before
        // the pause.
        for (const QString &t : c.spoken)
            speech += 100 * t.size();
        EXPECT_EQ(samples(path("list.wav")).size(), speech + (c.pause ? PauseFrames : 0)) << c.name;
    }
}

TEST_F(WavRecorderTest, SimplifiedFormsAreSpokenWhileTheStoredOnesAreShown)
{
    // Maps U+5B78 to U+5B66 and gives other characters back unchanged, so the second character of
    // the word passes through.
    const SimplifiedForms::Lookup lookup = [](char16_t c) { return c == u'\u5B78' ? u'\u5B66' : c; };
    frontEnd.onlyChinese = [](int) { return true; };
    ASSERT_TRUE(record({{Xue + Zhong, ""}}, recording(), lookup));
    EXPECT_EQ(spokenTexts(), QStringList{QString::fromUtf8("学中")});
    EXPECT_TRUE(frontEnd.chinese.contains(QString::fromUtf8("學中")));
}

TEST_F(WavRecorderTest, ProgressCountsRows)
{
    frontEnd.onlyChinese = [](int) { return true; };
    // A default-constructed QLocale is the current default, kept here to be set back. The C locale
    // fixes the decimal sign as a point for the texts compared below.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(record({{Zhong, ""}, {Zhong, ""}, {Zhong, ""}, {Zhong, ""}}, recording()));
    QLocale::setDefault(saved);
    EXPECT_EQ(frontEnd.maximum, 4);
    // Four rows give five texts: one before the first row, then one after each, in steps of 100 /
    // 4 = 25.
    EXPECT_EQ(frontEnd.percents, (QStringList{"000.00 %", "025.00 %", "050.00 %", "075.00 %", "100.00 %"}));
}

TEST_F(WavRecorderTest, PercentText)
{
    struct Case {
        int value, maximum;
        QLocale locale;
        QString text;
    };
    // The whole part is padded to three digits, so 1 of 300 reads "000.33 %", and the decimal sign
    // comes from the locale.
    for (const Case &c : {Case{1, 4, QLocale::c(), "025.00 %"}, Case{4, 4, QLocale::c(), "100.00 %"},
                          Case{1, 3, QLocale::c(), "033.33 %"}, Case{1, 300, QLocale::c(), "000.33 %"},
                          Case{1, 4, QLocale(QLocale::German), "025,00 %"}})
        EXPECT_EQ(WavRecorder::percentText(c.value, c.maximum, c.locale), c.text) << c.value << "/" << c.maximum;
}

TEST_F(WavRecorderTest, FileTakesTheChosenFormat)
{
    frontEnd.onlyChinese = [](int) { return true; };
    WavRecording r = recording();
    r.formatNumber = AudioFormats::Stereo48kHz16Bit;
    ASSERT_TRUE(record({{Zhong + Guo, ""}}, r));
    const QByteArray bytes = contents(r.path);
    ASSERT_GE(bytes.size(), 44);
    EXPECT_EQ(bytes.left(4), "RIFF");
    // Bytes 4 to 7 hold the RIFF size and are passed over.
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    PcmAudio audio;
    ASSERT_TRUE(WavFile::read(r.path, audio));
    EXPECT_EQ(audio.format, (AudioFormat{48000, 16, 2}));
    // 200 frames at 22050 Hz are about 435 at 48 kHz.
    EXPECT_NEAR(double(audio.frames()), 200.0 * 48000 / 22050, 30.0);
    // The file is a 44-byte header and the samples, with nothing after them.
    EXPECT_EQ(bytes.size(), 44 + audio.data.size());
}

TEST_F(WavRecorderTest, EightBitPausesAreSilentToo)
{
    WavRecording r = recording();
    r.formatNumber = 20; // 22kHz8BitMono
    ASSERT_TRUE(record({{Zhong, ""}}, r));
    PcmAudio audio;
    ASSERT_TRUE(WavFile::read(r.path, audio));
    ASSERT_EQ(audio.frames(), 100 + PauseFrames);
    // Eight-bit WAV samples are unsigned, so silence is the middle value 0x80 and not 0. With one
    // byte to a frame, byte 110 lies ten frames into the pause that follows the 100 frames of
    // speech.
    EXPECT_EQ(quint8(audio.data.at(100 + 10)), 0x80);
    EXPECT_EQ(quint8(audio.data.at(audio.data.size() - 1)), 0x80);
}

TEST_F(WavRecorderTest, FailuresLeaveTheOldFileAlone)
{
    const QString target = path("list.wav");
    writeFile(target, "old contents");

    // A code that is not a number ends the run with a reason.
    EXPECT_FALSE(record({{Zhong, ""}, {"abc:", ""}}, recording()));
    // The end is reported because the run had begun; the refusals in RunsThatCannotStart leave
    // this false.
    EXPECT_TRUE(frontEnd.ended);
    EXPECT_TRUE(frontEnd.error.contains("abc")) << frontEnd.error.toStdString();
    EXPECT_EQ(contents(target), "old contents");

    // A voice that cannot speak.
    frontEnd = RecordingFrontEnd{};
    engine->speakError = QStringLiteral("no such voice");
    EXPECT_FALSE(record({{Zhong, ""}}, recording()));
    EXPECT_EQ(frontEnd.error, "no such voice");
    EXPECT_EQ(contents(target), "old contents");
}

TEST_F(WavRecorderTest, AFullDiskIsNamedAndKeepsTheOldFile)
{
    // Files may grow to 50,000 bytes here, as on a disk that fills up during the recording: the
    // pause's silence is written across that limit.
    const QString target = path("list.wav");
    writeFile(target, "old contents");
    {
        // At two bytes a frame the speech takes 400 bytes and the first second of silence 44100,
        // so the limit falls in the second stretch of silence. The block ends the limit before the
        // results are checked.
        test::FileSizeLimit limit(50000);
        EXPECT_FALSE(record({{Zhong, "a"}}, recording()));
    }
    EXPECT_TRUE(frontEnd.ended);
    EXPECT_EQ(frontEnd.error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(contents(target), "old contents");
}

TEST_F(WavRecorderTest, RunsThatCannotStart)
{
    WavRecorder recorder(frontEnd, engine);
    QString error;
    EXPECT_FALSE(recorder.start({}, recording(), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    WavRecording r = recording();
    r.formatNumber = 3;
    EXPECT_FALSE(recorder.start({{Zhong, ""}}, r, {}, &error));
    // Starts again from good settings, so each attempt has one thing wrong with it.
    r = recording();
    r.path = path("no/such/folder/list.wav");
    EXPECT_FALSE(recorder.start({{Zhong, ""}}, r, {}, &error));
    // A device node or a folder is refused as what it is, and stays as it was.
    ASSERT_TRUE(QDir().mkdir(path("folder.wav")));
    for (const QString &notAFile : {QStringLiteral("/dev/null"), path("folder.wav")}) {
        r.path = notAFile;
        EXPECT_FALSE(recorder.start({{Zhong, ""}}, r, {}, &error));
        EXPECT_EQ(error, QFileInfo(notAFile).fileName() + " is not a regular file.");
    }
    EXPECT_TRUE(QFileInfo(path("folder.wav")).isDir());
    // Comes last because it makes the following start fail whatever its settings are.
    engine->initError = QStringLiteral("no speech here");
    EXPECT_FALSE(recorder.start({{Zhong, ""}}, recording(), {}, &error));
    EXPECT_EQ(error, "no speech here");
    EXPECT_FALSE(recorder.isRunning());
    // A refused start speaks only through its return value and the error text; the front end hears
    // of no end.
    EXPECT_FALSE(frontEnd.ended);
    EXPECT_FALSE(QFile::exists(path("list.wav")));
}

TEST_F(WavRecorderTest, CancelKeepsTheOldFile)
{
    const QString target = path("list.wav");
    writeFile(target, "old");
    WavRecorder recorder(frontEnd, engine);
    ASSERT_TRUE(recorder.start({{Zhong, "a"}, {Zhong, "b"}}, recording(), {}));
    EXPECT_TRUE(recorder.isRunning());
    recorder.cancel();
    // Checked without an event loop in between: cancel() ends the run before it returns.
    EXPECT_FALSE(recorder.isRunning());
    EXPECT_TRUE(frontEnd.ended);
    EXPECT_FALSE(frontEnd.written);
    // Neither written nor an error is how the front end tells a cancelled run from a finished or
    // failed one.
    EXPECT_TRUE(frontEnd.error.isEmpty());
    EXPECT_TRUE(waitForEnd(recorder));
    EXPECT_EQ(contents(target), "old");
}

TEST_F(WavRecorderTest, TranslationParts)
{
    EXPECT_EQ(WavRecorder::translationParts("cat, dog"), (QStringList{"cat", " dog"}));
    EXPECT_EQ(WavRecorder::translationParts("a,,b"), (QStringList{"a", "", "b"}));
    // An empty text gives one empty part, not an empty list.
    EXPECT_EQ(WavRecorder::translationParts(""), QStringList{""});
}

} // namespace
