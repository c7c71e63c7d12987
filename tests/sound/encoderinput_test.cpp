/*
 * Checks how WAV files are described and made ready for the encoder. The tests write small files,
 * read them with readWavLayout or hand them to EncoderInput::prepare, and compare the status, mode
 * and path that result. A suitable file is passed on as it is, another PCM layout or rate becomes
 * a 16-bit copy, and the rest is refused with a status. Copies are read back through
 * readWavLayout, so a fault there can show up in the conversion tests too.
 */
#include "sound/encoderinput.h"
#include "sound_fixture.h"

#include <QFile>
#include <cmath>

using namespace brivola;
using namespace soundtest;

namespace {

using EncoderInputTest = SoundTest;

TEST_F(EncoderInputTest, LayoutComesFromTheChunks)
{
    writeFile(path("list.wav"), pcmWav(22050, 24, 2, {0.5, -0.5}, true));
    const std::optional<WavLayout> layout = readWavLayout(path("list.wav"));
    ASSERT_TRUE(layout.has_value());
    EXPECT_TRUE(layout->pcm);
    EXPECT_EQ(layout->channels, 2);
    EXPECT_EQ(layout->sampleRate, 22050);
    EXPECT_EQ(layout->bitsPerSample, 24);
    // The extra chunk asked for by the last argument of pcmWav moves the samples 14 bytes on, so a
    // reader that assumes offset 44 fails here. The data is two samples of 3 bytes.
    EXPECT_EQ(layout->dataOffset, 44 + 14);
    EXPECT_EQ(layout->dataSize, 6);
    EXPECT_FALSE(layout->isEncoderReady());

    writeFile(path("plain.wav"), pcmWav(44100, 16, 1, {0.1, 0.2}));
    EXPECT_TRUE(readWavLayout(path("plain.wav"))->isEncoderReady());
    writeFile(path("text.wav"), "not a wave file at all, but long enough to have a header");
    // A readable file that is no WAV still yields a layout, with pcm false; only the missing file
    // yields none.
    EXPECT_FALSE(readWavLayout(path("text.wav"))->pcm);
    EXPECT_FALSE(readWavLayout(path("missing.wav")).has_value());
}

TEST_F(EncoderInputTest, OtherLayoutsBecomeSixteenBitSamplesWithTheModesChannels)
{
    struct Case {
        int bits, channels, mode;
        QList<double> samples;
        int expectedMode;
        QList<qint16> expected; // after the 44-byte header
    };
    // Worked values: 8-bit full scale is 127 steps from the middle, times 256. The mixdown
    // averages each pair, so 0.5 and 0.0 give 0.25, which is 8192, and two of -0.5 give -16384. A
    // mono source turns mode 0 into MonoMode.
    const Case cases[] = {
        // 8-bit samples are unsigned around 128.
        {8, 1, 0, {1.0, -1.0, 0.0}, EncoderInput::MonoMode, {127 * 256, -127 * 256, 0}},
        // 24 bits keep their upper 16.
        {24, 2, 1, {0.5, -0.5}, 1, {16384, -16384}},
        // Stereo for a mono MP3 is mixed down.
        {16, 2, EncoderInput::MonoMode, {0.5, 0.0, -0.5, -0.5}, EncoderInput::MonoMode, {8192, -16384}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        writeFile(path("in.wav"), pcmWav(48000, c.bits, c.channels, c.samples));
        EncoderInput input;
        ASSERT_EQ(input.prepare(path("in.wav"), c.mode), EncoderInput::Ready);
        EXPECT_TRUE(input.isCopy());
        EXPECT_EQ(input.mode(), c.expectedMode);
        const std::optional<WavLayout> copy = readWavLayout(input.path());
        ASSERT_TRUE(copy && copy->isEncoderReady());
        EXPECT_EQ(copy->sampleRate, 48000);
        // Two channels survive only when the source is stereo and the mode is not mono.
        EXPECT_EQ(copy->channels, c.channels == 2 && c.mode != EncoderInput::MonoMode ? 2 : 1);
        const QByteArray bytes = contents(input.path()).mid(44);
        QList<qint16> samples;
        // Samples are joined low byte first, and the bound ignores an odd last byte.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            samples << qint16(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
        EXPECT_EQ(samples, c.expected);
    }
}

TEST_F(EncoderInputTest, AnotherRateKeepsEachChannelsPitchAndLength)
{
    // One second of 440 Hz on the left and silence on the right, at 44.1 kHz, wanted at 32 kHz.
    QList<double> interleaved;
    for (int i = 0; i < 44100; ++i)
        interleaved << 0.25 * std::sin(2 * M_PI * 440 * i / 44100.0) << 0.0;
    writeFile(path("in.wav"), pcmWav(44100, 16, 2, interleaved));
    EncoderInput input;
    ASSERT_EQ(input.prepare(path("in.wav"), 0, 32000), EncoderInput::Ready);
    EXPECT_TRUE(input.isCopy());
    const std::optional<WavLayout> copy = readWavLayout(input.path());
    ASSERT_TRUE(copy && copy->isEncoderReady());
    EXPECT_EQ(copy->sampleRate, 32000);
    EXPECT_EQ(copy->channels, 2);
    const QList<qint16> pcm = samples(input.path());
    // Interleaved samples are halved to get frames. A copy with only its header rate changed would
    // still have 44100 of them.
    EXPECT_NEAR(pcm.size() / 2, 32000, 100);
    int crossings = 0;
    int loudestRight = 0;
    for (qsizetype f = 1; f < pcm.size() / 2; ++f) {
        // A sine changes sign twice per cycle, so one second of 440 Hz gives about 880 crossings.
        crossings += (pcm[2 * f] >= 0) != (pcm[2 * (f - 1)] >= 0);
        loudestRight = std::max(loudestRight, std::abs(int(pcm[2 * f + 1])));
    }
    EXPECT_NEAR(crossings, 880, 10); // still 440 Hz
    // The left channel peaks near 8192, so a limit of 50 shows that it does not leak into the
    // silent right one.
    EXPECT_LT(loudestRight, 50);

    // The file's own rate needs no copy.
    writeFile(path("ready.wav"), pcmWav(32000, 16, 2, {0.1, 0.2}));
    // The same object made a copy before, so this also checks that prepare replaces the earlier
    // result.
    EXPECT_EQ(input.prepare(path("ready.wav"), 0, 32000), EncoderInput::Ready);
    EXPECT_FALSE(input.isCopy());
}

TEST_F(EncoderInputTest, ReadyFilesAreHandedOverAndOthersRefused)
{
    writeFile(path("ready.wav"), pcmWav(44100, 16, 2, {0.1, 0.2}));
    EncoderInput input;
    ASSERT_EQ(input.prepare(path("ready.wav"), 1), EncoderInput::Ready);
    EXPECT_FALSE(input.isCopy());
    EXPECT_EQ(input.path(), path("ready.wav"));
    EXPECT_EQ(input.mode(), 1);

    // Starts from valid 32-bit PCM and changes only the format code at offset 20, so the refusal
    // can come only from that code.
    QByteArray floats = pcmWav(44100, 32, 1, {0.5});
    floats[20] = 3; // IEEE float samples
    writeFile(path("float.wav"), floats);
    EXPECT_EQ(input.prepare(path("float.wav"), 0), EncoderInput::Unsupported);
    writeFile(path("surround.wav"), pcmWav(44100, 16, 6, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(input.prepare(path("surround.wav"), 0), EncoderInput::Unsupported);
    // A missing file has its own status, apart from a file that opens but cannot be used.
    EXPECT_EQ(input.prepare(path("missing.wav"), 0), EncoderInput::CannotOpen);
}

} // namespace
