/*
 * Checks the numbered table of audio formats, the conversion of 16-bit mono samples into such a
 * format, and the writing and reading of WAV files. The parts build on each other: a format number
 * leads to rate, bits and channels, convertPcm() produces a PcmAudio in that format, and WavFile
 * stores a PcmAudio and reads it back. Expected sizes and positions follow from the frame size,
 * which is channels times bytes per sample.
 */
#include "platform/audioformat.h"
#include "platform/wavfile.h"
#include "testenv.h"

#include <QFile>
#include <QtEndian>
#include <vector>

using namespace brivola;

TEST(AudioFormatTable, EntryIHasNumberIPlusFourAndItsMeaning)
{
    const auto &table = AudioFormats::table();
    ASSERT_EQ(table.size(), 36);
    // The 36 entries carry the numbers 4 to 39, and numberOf() must undo fromNumber() for each.
    // The numbers 3 and 40, just outside, give no format.
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table.at(i).number, i + 4) << i;
        EXPECT_EQ(AudioFormats::numberOf(*AudioFormats::fromNumber(i + 4)), i + 4);
    }
    struct Case {
        int entry;
        const char *caption;
        int rate, bits, channels;
    };
    const Case cases[] = {
        {0, "8kHz8BitMono", 8000, 8, 1},
        {1, "8kHz8BitStereo", 8000, 8, 2},
        {7, "11kHz16BitStereo", 11025, 16, 2},
        {10, "12kHzHz16BitMono", 12000, 16, 1}, // the list's own spelling
        {18, "22kHz16BitMono", 22050, 16, 1},
        {31, "44kHz16BitStereo", 44100, 16, 2},
        {35, "48kHz16BitStereo", 48000, 16, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(table.at(c.entry).caption, QString::fromLatin1(c.caption));
        const auto f = AudioFormats::fromNumber(table.at(c.entry).number);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->sampleRate, c.rate) << c.caption;
        EXPECT_EQ(f->bitsPerSample, c.bits) << c.caption;
        EXPECT_EQ(f->channels, c.channels) << c.caption;
    }
    EXPECT_EQ(AudioFormats::Stereo48kHz16Bit, 39);
    EXPECT_FALSE(AudioFormats::fromNumber(3));
    EXPECT_FALSE(AudioFormats::fromNumber(40));
}

TEST(PcmConversion, ChannelsBitsAndRate)
{
    const std::vector<qint16> in(2205, 1000);
    // Same rate, 16-bit stereo: every sample twice.
    PcmAudio s = convertPcm(in.data(), qsizetype(in.size()), 22050, *AudioFormats::fromNumber(23));
    ASSERT_EQ(s.frames(), 2205);
    // A stereo frame has 4 bytes, so byte 400 is the left sample of frame 100 and byte 402 its
    // right one.
    EXPECT_EQ(qFromLittleEndian<qint16>(s.data.constData() + 400), 1000);
    EXPECT_EQ(qFromLittleEndian<qint16>(s.data.constData() + 402), 1000);
    // 8-bit is unsigned around 128: 1000/32768 of full scale is 4 steps.
    PcmAudio b = convertPcm(in.data(), qsizetype(in.size()), 22050, *AudioFormats::fromNumber(20));
    ASSERT_EQ(b.frames(), 2205);
    // 1000 / 256 is about 3.9, so the 4 steps come from rounding; cutting off would give 131.
    EXPECT_EQ(quint8(b.data.at(100)), 132);
    // 22050 -> 48000 Hz keeps the length in time.
    PcmAudio r = convertPcm(in.data(), qsizetype(in.size()), 22050, *AudioFormats::fromNumber(39));
    // 2205 frames at 22050 Hz last 0.1 seconds, which is 4800 frames at 48000 Hz. Two frames
    // either way are allowed for rounding at the ends.
    EXPECT_NEAR(double(r.frames()), 4800.0, 2.0);
    EXPECT_EQ(r.data.size(), r.frames() * 4);
}

class WavFileTest : public test::TestEnv {};

TEST_F(WavFileTest, HeaderDescribesTheSamplesAndReadsBack)
{
    PcmAudio a;
    a.format = *AudioFormats::fromNumber(39);
    // 480 frames of 4 bytes are 1920 bytes of samples, the number the header fields below are
    // worked out from.
    a.data = QByteArray(4 * 480, '\x01');
    const QString path = home() + "/x.wav";
    ASSERT_TRUE(WavFile::write(path, a));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 44 + 1920);
    EXPECT_EQ(b.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own 8 bytes of tag and length, so 36 of the 44 header bytes
    // count.
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 4), 36u + 1920u);
    EXPECT_EQ(b.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 20), 1);      // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 22), 2);      // stereo
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 24), 48000u); // rate
    // 48000 frames of 4 bytes each.
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 28), 192000u); // bytes a second
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 32), 4);      // block align
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 34), 16);
    EXPECT_EQ(b.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 40), 1920u);

    PcmAudio back;
    ASSERT_TRUE(WavFile::read(path, back));
    EXPECT_EQ(back.format, a.format);
    EXPECT_EQ(back.data, a.data);
}

TEST_F(WavFileTest, UnwritablePathFailsWithReason)
{
    PcmAudio a;
    QString error;
    // The folders do not exist and write() must not succeed by creating them. The return value
    // says only that it failed, so the reason has to come through the error text.
    EXPECT_FALSE(WavFile::write(home() + "/no/such/folder/x.wav", a, &error));
    EXPECT_FALSE(error.isEmpty());
}
