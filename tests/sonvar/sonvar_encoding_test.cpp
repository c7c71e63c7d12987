// Encodings through the real encoder layer: progress, cancelling, file errors, bit-rate modes and
// what a decoder makes of the result.
#include "sonvar_fixture.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <set>

using namespace sonvartest;

namespace {

// Encodes generated sound with the real encoder layer and judges the results from outside: return
// codes, progress reports, file sizes, a scan of the MP3 frames and a decoder's output. Each test
// loads the library anew, because the variable-rate setting lives in the library and lasts from
// one encoding to the next. Where the system lacks something, such as a full device, large sparse
// files or the decoder, the test is skipped and does not fail.
class SonvarEncodingTest : public SonvarTest {
protected:
    std::string writeMusic(const std::string &name, double seconds, int rate = 44100, int channels = 2)
    {
        const std::string p = path(name);
        EXPECT_TRUE(writeWav(p, rate, channels, music(rate, channels, seconds)));
        return p;
    }
};

} // namespace

TEST_F(SonvarEncodingTest, ProgressNeverFallsAndEndsAtHundred)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = path("in.wav");
    std::vector<int16_t> samples = music(44100, 2, 1.0);
    // 50000 values of two bytes and the 44-byte header make the 100044 bytes checked below.
    samples.resize(50000);
    ASSERT_TRUE(writeWav(wav, 44100, 2, samples));
    ASSERT_EQ(fileSize(wav), 100044);
    const std::string mp3 = path("out.mp3");
    ASSERT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_OK);
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(reports.front(), 1);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // The header counts in the total but not in the amount read, so the last report is 100000 /
    // 100044 * 100 + 1 = 100.96, cut to 100. A much shorter file would end below 100.
    EXPECT_EQ(reports.back(), 100);
    EXPECT_GT(fileSize(mp3), 0);
}

TEST_F(SonvarEncodingTest, FileWithoutSamplesIsFinishedWithoutProgress)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string header = wavHeader(44100, 2, 0);
    // Nothing, one byte, a header short of one byte and a bare header: none holds a sample, and
    // all must end as success.
    for (size_t size : {size_t(0), size_t(1), size_t(43), size_t(44)}) {
        SCOPED_TRACE(size);
        const std::string wav = path("short.wav");
        const std::string mp3 = path("short.mp3");
        ASSERT_TRUE(writeFile(wav, header.substr(0, size)));
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_OK);
        EXPECT_TRUE(reports.empty());
        // Only asks that the file exists, since a missing one gives -1; how much an empty encoding
        // writes is left open.
        EXPECT_GE(fileSize(mp3), 0);
    }
}

TEST_F(SonvarEncodingTest, CancelKeepsWhatWasWritten)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = writeMusic("in.wav", 2.0);
    for (int cancelAt : {1, 20}) {
        SCOPED_TRACE(cancelAt);
        const std::string mp3 = path("cancelled.mp3");
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1, cancelAt), SONVAR_CANCELLED);
        // The cancelling report is the last one; nothing may be reported after it.
        EXPECT_EQ(static_cast<int>(reports.size()), cancelAt);
        // After a single chunk the encoder may still hold its output back, so an empty file is
        // accepted here.
        EXPECT_GE(fileSize(mp3), 0);
    }
    // Both rounds use the same name, so this is the file cancelled at report 20, by which time
    // bytes must have come out.
    EXPECT_GT(fileSize(path("cancelled.mp3")), 0);
}

TEST_F(SonvarEncodingTest, InputThatCannotBeReadGivesMinusFourAndNoOutput)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    for (const std::string &wav : {path("missing.wav"), home().toStdString()}) {
        SCOPED_TRACE(wav);
        const std::string mp3 = path("out.mp3");
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_INPUT_ERROR);
        EXPECT_EQ(fileSize(mp3), -1);
    }
}

TEST_F(SonvarEncodingTest, OutputThatCannotBeCreatedGivesMinusFive)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = writeMusic("in.wav", 0.2);
    const std::string before = readFile(wav);
    // A missing folder, a folder, and the input itself (which must survive).
    for (const std::string &mp3 : {path("no/such/folder/out.mp3"), home().toStdString(), wav}) {
        SCOPED_TRACE(mp3);
        // With the input as output, creating the file would empty the source before it is read, so
        // this has to be refused beforehand.
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_OUTPUT_ERROR);
    }
    EXPECT_EQ(readFile(wav), before);
}

// Every write counts, the last buffered one included: a full disk is a failure, not a success.
TEST_F(SonvarEncodingTest, FullDiskGivesMinusOne)
{
    if (fileSize("/dev/full") < 0)
        GTEST_SKIP() << "no /dev/full here";
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    // At 128 kbit/s the short sound gives about 800 bytes, which may sit in a buffer until the
    // file is closed; the long one gives about 32000 and meets the error while encoding.
    for (double seconds : {0.05, 2.0}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(encode(lib, writeMusic("in.wav", seconds), "/dev/full", 128, 44100, 1), SONVAR_FAILED);
    }
}

TEST_F(SonvarEncodingTest, FormatTheEncoderRejectsGivesMinusSix)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = writeMusic("in.wav", 0.2);
    // Each triple spoils one value: the mode, the sample rate or the bit rate.
    for (auto [bitrate, rate, mode] : {std::tuple{128, 44100, 4}, std::tuple{128, 0, 1}, std::tuple{-1, 44100, 1}}) {
        SCOPED_TRACE(testing::Message() << bitrate << " " << rate << " " << mode);
        EXPECT_EQ(encode(lib, wav, path("out.mp3"), bitrate, rate, mode), SONVAR_BAD_FORMAT);
        // The output is created before the encoder sees the format, so a refusal leaves an empty
        // file behind.
        EXPECT_EQ(fileSize(path("out.mp3")), 0);
    }
}

// The sizes count in 64 bits: a file beyond 4 GiB still reports 1 percent after its first chunks.
TEST_F(SonvarEncodingTest, HugeInputReportsSanePercents)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = path("huge.wav");
    const int fd = open(wav.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // The LL suffix is needed because 5 * 2^30 does not fit in a 32-bit int.
    const bool sized = ftruncate(fd, (5LL << 30) + 44) == 0;  // sparse: no disk space used
    close(fd);
    if (!sized)
        GTEST_SKIP() << "no sparse file of 5 GiB here";
    // Cancelling at the third report keeps the test short; the whole 5 GiB would take far too long
    // to encode.
    EXPECT_EQ(encode(lib, wav, path("out.mp3"), 128, 44100, 1, 3), SONVAR_CANCELLED);
    EXPECT_EQ(reports, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(SonvarEncodingTest, VbrLastsUntilTurnedOff)
{
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::string wav = writeMusic("in.wav", 4.0);
    const auto encodeAndScan = [&](const char *name) {
        const std::string mp3 = path(name);
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_OK);
        return scanMp3(mp3);
    };
    // The tag alone is not enough: Xing marks a variable rate, but the frames must really use more
    // than one bit rate.
    const auto isVbr = [](const Mp3Scan &s) {
        return s.clean && s.headerTag == "Xing" && std::set<int>(s.bitrates.begin(), s.bitrates.end()).size() > 1;
    };
    const auto isCbr128 = [](const Mp3Scan &s) {
        return s.clean && s.headerTag == "Info" && !s.bitrates.empty() &&
               std::all_of(s.bitrates.begin(), s.bitrates.end(), [](int b) { return b == 128; });
    };

    EXPECT_TRUE(isCbr128(encodeAndScan("fresh.mp3")));  // nothing stored yet: constant
    EXPECT_EQ(lib.setVbr(1, 5, 0, 320), 0);
    EXPECT_TRUE(isVbr(encodeAndScan("vbr1.mp3")));
    // No setting is made between these two encodings, so the second shows that the first did not
    // use it up.
    EXPECT_TRUE(isVbr(encodeAndScan("vbr2.mp3")));
    EXPECT_EQ(lib.setVbr(0, 0, 0, 0), 0);
    EXPECT_TRUE(isCbr128(encodeAndScan("cbr.mp3")));
    EXPECT_EQ(lib.setVbr(1, 5, 0, 320), 0);
    // Minus one has to switch off a stored variable rate, just as 0 does.
    EXPECT_EQ(lib.setVbr(-1, 5, 0, 320), 0);
    EXPECT_TRUE(isCbr128(encodeAndScan("cbr2.mp3")));
}

TEST_F(SonvarEncodingTest, SettingsStartAtZeroWhenLoadedAgain)
{
    const std::string wav = writeMusic("in.wav", 1.0);
    {
        LoadedSonvar lib;
        ASSERT_TRUE(lib.ok());
        lib.setVbr(1, 5, 0, 320);
    }
    // RTLD_NOLOAD gives a handle only if the library is still in memory. That handle holds a
    // reference of its own, hence the dlclose; a library that stays loaded keeps its settings, and
    // the test would prove nothing.
    if (void *still = dlopen(SONVAR_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        GTEST_SKIP() << "the library stays loaded here";
    }
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    ASSERT_EQ(encode(lib, wav, path("out.mp3"), 128, 44100, 1), SONVAR_OK);
    EXPECT_EQ(scanMp3(path("out.mp3")).headerTag, "Info");
}

namespace {

// Mode and channels must agree, since the mode alone tells the encoder the channel count: 3 goes
// with one channel, the others used here with two.
struct DecodeCase {
    const char *name;
    int rate, channels, mode, bitrate;
    bool vbr;
};
void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}


class SonvarDecodeTest : public SonvarEncodingTest, public ::testing::WithParamInterface<DecodeCase> {};

} // namespace

TEST_P(SonvarDecodeTest, DecodesToTheInputLengthWithinOneFrame)
{
    const DecodeCase &c = GetParam();
    LoadedSonvar lib;
    ASSERT_TRUE(lib.ok());
    const std::vector<int16_t> samples =
        c.channels == 1 ? speech(c.rate, 1.7) : music(c.rate, c.channels, 1.7);
    const std::string wav = path("in.wav");
    ASSERT_TRUE(writeWav(wav, c.rate, c.channels, samples));
    // Called for constant cases too, with enable 0, which stores the constant rate.
    lib.setVbr(c.vbr ? 1 : 0, 4, 0, 256);
    const std::string mp3 = path("out.mp3");
    ASSERT_EQ(encode(lib, wav, mp3, c.bitrate, c.rate, c.mode), SONVAR_OK);
    const Mp3Scan scan = scanMp3(mp3);
    // Checked before the decoder is needed, so a machine without mpg123 still tests the frame
    // structure.
    ASSERT_TRUE(scan.clean);
    const auto decoded = decodeWithMpg123(mp3, path("decoded.wav"));
    if (!decoded)
        GTEST_SKIP() << "mpg123 is not installed";
    EXPECT_EQ(decoded->rate, c.rate);
    EXPECT_EQ(decoded->channels, c.channels);
    // The vector interleaves the channels, so the count is divided to compare with the decoder's
    // frames, which count one sample per channel.
    const long long inputFrames = static_cast<long long>(samples.size()) / c.channels;
    // An MP3 holds whole frames only, so the length may be off by up to one: 1152 samples per
    // channel at 44100 and 48000 Hz, 576 at 22050 Hz.
    EXPECT_LE(std::llabs(decoded->frames - inputFrames), scan.samplesPerFrame)
        << decoded->frames << " decoded, " << inputFrames << " in";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SonvarDecodeTest,
    ::testing::Values(DecodeCase{"SpeechMono22k", 22050, 1, 3, 64, false},
                      DecodeCase{"MusicJointStereo", 44100, 2, 1, 128, false},
                      DecodeCase{"MusicStereoVbr", 44100, 2, 0, 128, true},
                      DecodeCase{"MusicDualChannel", 44100, 2, 2, 160, false},
                      DecodeCase{"Music48kVbr", 48000, 2, 1, 96, true}),
    [](const auto &info) { return std::string(info.param.name); });
