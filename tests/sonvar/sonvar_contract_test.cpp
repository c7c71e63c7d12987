// What libsonvar hands the encoder layer and how it answers each of the layer's results, checked
// against a scriptable fake encoder.
#include "sonvar_fixture.h"

#include <array>
#include <cstring>
#include <sys/stat.h>

using namespace sonvartest;

namespace {

// Runs libsonvar against the fake encoder and checks both directions of the interface. The record
// cases compare the configuration byte by byte with one built here by hand; the result cases
// script one answer of the fake and check the return code, the calls that follow and the bytes
// left in the output. Library and fake are opened on the same encoder path, so a test can script
// and read the state that the library's calls use. The fake's script has to be set before encode
// is called.
struct VbrCall {
    int32_t enable, quality, method, maxBitrate;
};

using Record = std::array<unsigned char, 331>;

// Writes the value with its lowest byte first, whatever the host's byte order: 331 is 0x14B and
// becomes 4B 01 00 00.
void put32(Record &r, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        r[offset + size_t(i)] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Bytes not set here stay zero, and the test demands those zeros too. A field that libsonvar newly
// fills in must therefore be added here.
Record constantRecord(uint32_t bitrate, uint32_t rate, uint32_t mode)
{
    Record r{};
    put32(r, 0, 256);
    put32(r, 4, 1);
    put32(r, 8, 331);
    put32(r, 12, rate);
    put32(r, 20, mode);
    put32(r, 24, bitrate);
    put32(r, 36, 1);
    put32(r, 84, 1);
    return r;
}

// The constant bit rate stays at offset 24 in a variable-rate record; the upper limit goes to
// offset 28 beside it.
Record vbrRecord(uint32_t bitrate, uint32_t rate, uint32_t mode, uint32_t quality, uint32_t method, uint32_t maxBitrate)
{
    Record r = constantRecord(bitrate, rate, mode);
    put32(r, 28, maxBitrate);
    put32(r, 64, 1);
    put32(r, 68, 1);
    put32(r, 72, quality);
    put32(r, 80, method);
    return r;
}

// The vbrCalls are made in order before the encoding, so a case can show which of several settings
// counts.
struct RecordCase {
    const char *name;
    std::vector<VbrCall> vbrCalls;
    int32_t bitrate, rate, mode;
    Record expected;
};
// GoogleTest finds this by the argument's type and prints the name; without it a failure would
// dump the raw bytes of the structure.
void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.name;
}


class SonvarRecordTest : public SonvarTest, public ::testing::WithParamInterface<RecordCase> {};

class SonvarContractTest : public SonvarTest {
protected:
    // 44-byte header and 40 bytes of samples: five chunks of the fake's four samples.
    std::string writeSmallWav(const std::string &name, size_t dataBytes = 40)
    {
        // An odd size rounds down here and gets its last byte appended below, so the file holds
        // exactly dataBytes after the header.
        std::vector<int16_t> samples(dataBytes / 2);
        // The values run from -500 in steps of 100, up to 1400 for the default 20 samples. The
        // unsigned arithmetic wraps for the first five, and the cast brings back the negative
        // value.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(100 * i - 500);
        std::string bytes = wavHeader(44100, 2, static_cast<uint32_t>(dataBytes));
        for (int16_t v : samples)
            putLe(bytes, static_cast<uint16_t>(v), 2);
        if (dataBytes % 2)
            bytes.push_back('\x7f');
        const std::string p = path(name);
        EXPECT_TRUE(writeFile(p, bytes));
        return p;
    }
};

} // namespace

TEST_P(SonvarRecordTest, RecordHoldsExactlyTheListedFields)
{
    const RecordCase &c = GetParam();
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    // Storing a setting reports success even for values that later count as switched off, such as
    // enable 2.
    for (const VbrCall &v : c.vbrCalls)
        EXPECT_EQ(lib.setVbr(v.enable, v.quality, v.method, v.maxBitrate), 0);
    const std::string wav = path("in.wav");
    ASSERT_TRUE(writeWav(wav, 44100, 2, std::vector<int16_t>(16, 1)));
    EXPECT_EQ(encode(lib, wav, path("out.mp3"), c.bitrate, c.rate, c.mode), SONVAR_OK);
    ASSERT_EQ(fake->initCalls, 1);
    // Each differing byte is reported with its offset instead of stopping at the first, which
    // leads straight to the field: bytes 72 to 75 are the quality.
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(fake->config[i], c.expected[i]) << "byte " << i;
}

// Only enable 1 selects the variable rate; -1 and 2 give the constant record. Of the quality just
// the low 16 bits survive: 0x7FFF0003 becomes 3, and -1 becomes 0xFFFF, not 0xFFFFFFFF. Bit rate,
// sample rate and mode go through as given, so a bit rate of -1 arrives as four FF bytes.
INSTANTIATE_TEST_SUITE_P(
    Settings, SonvarRecordTest,
    ::testing::Values(
        RecordCase{"ConstantByDefault", {}, 128, 44100, 1, constantRecord(128, 44100, 1)},
        RecordCase{"MonoSpeech", {}, 64, 22050, 3, constantRecord(64, 22050, 3)},
        RecordCase{"Vbr", {{1, 5, 0, 320}}, 128, 44100, 1, vbrRecord(128, 44100, 1, 5, 0, 320)},
        RecordCase{"VbrQualityFromLow16Bits", {{1, 0x7FFF0003, 2, 256}}, 96, 48000, 0,
                   vbrRecord(96, 48000, 0, 3, 2, 256)},
        RecordCase{"VbrQualityWidenedWithoutSign", {{1, -1, 0, 320}}, 128, 44100, 1,
                   vbrRecord(128, 44100, 1, 0xFFFF, 0, 320)},
        RecordCase{"EnableMinusOneIsConstant", {{-1, 5, 0, 320}}, 128, 44100, 1, constantRecord(128, 44100, 1)},
        RecordCase{"EnableTwoIsConstant", {{2, 5, 0, 320}}, 128, 44100, 1, constantRecord(128, 44100, 1)},
        RecordCase{"LastSettingWins", {{1, 5, 0, 320}, {0, 0, 0, 0}}, 128, 44100, 1,
                   constantRecord(128, 44100, 1)},
        RecordCase{"ValuesPassUnchecked", {}, -1, 7, 9, constantRecord(0xFFFFFFFF, 7, 9)}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// One scripted run: how the fake is told to behave, when the progress function cancels, and what
// must be left afterwards.
struct ResultCase {
    const char *name;
    void (*script)(FakeEncoderState &);
    // Number of the progress report that cancels, counted from 1; 0 lets the encoding run through.
    int cancelAt;
    int32_t expected;
    // False where beInitStream itself fails: there is no stream to close then. Any later failure
    // still owes the close.
    bool streamOpened;
    long long outputBytes;  // bytes left in the MP3 file
};
void PrintTo(const ResultCase &c, std::ostream *os)
{
    *os << c.name;
}


// Builds on the contract fixture for its writeSmallWav, whose five chunks the expected sizes count
// on.
class SonvarResultTest : public SonvarContractTest, public ::testing::WithParamInterface<ResultCase> {};

} // namespace

// Five chunks of three bytes each, then a flush of two bytes, unless the case stops earlier.
TEST_P(SonvarResultTest, EveryEncoderAnswerGivesItsCodeAndReleasesTheStream)
{
    const ResultCase &c = GetParam();
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    // The two flush bytes tell a complete file of 17 bytes from one that stopped before the flush
    // with 15.
    fake->flushBytes = 2;
    c.script(*fake.operator->());
    const std::string wav = writeSmallWav("in.wav");
    const std::string mp3 = path("out.mp3");
    EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1, c.cancelAt), c.expected);
    // Exactly one close for each opened stream: a missing close and a second one both fail here.
    EXPECT_EQ(fake->closeCalls, c.streamOpened ? 1 : 0);
    // The header is written for a complete file only; a failed or cancelled one keeps its bytes
    // but gets no header call.
    EXPECT_EQ(fake->headerCalls, c.expected == SONVAR_OK ? 1 : 0);
    EXPECT_EQ(fileSize(mp3), c.outputBytes);
}

// Results 1 and 2 of beInitStream count as a bad format, 3 as a general failure. A failing second
// chunk leaves the 3 bytes of the first; a third chunk that claims 65 bytes leaves the 6 before it
// and adds none of its own. Unusable sizes are noticed after a successful start, hence the close.
// A chunk is written before it is reported, so cancelling at report 1 leaves 3 bytes, and at
// report 5 leaves 15 because the flush is skipped.
INSTANTIATE_TEST_SUITE_P(
    Answers, SonvarResultTest,
    ::testing::Values(
        ResultCase{"Complete", [](FakeEncoderState &) {}, 0, SONVAR_OK, true, 5 * 3 + 2},
        ResultCase{"InvalidFormat", [](FakeEncoderState &s) { s.initResult = 1; }, 0, SONVAR_BAD_FORMAT, false, 0},
        ResultCase{"InvalidParameters", [](FakeEncoderState &s) { s.initResult = 2; }, 0, SONVAR_BAD_FORMAT, false,
                   0},
        ResultCase{"OtherInitFailure", [](FakeEncoderState &s) { s.initResult = 3; }, 0, SONVAR_FAILED, false, 0},
        ResultCase{"ChunkFails", [](FakeEncoderState &s) { s.failChunk = 2; }, 0, SONVAR_BAD_FORMAT, true, 3},
        ResultCase{"ChunkOverrunsBuffer", [](FakeEncoderState &s) { s.overrunChunk = 3; }, 0, SONVAR_BAD_FORMAT,
                   true, 6},
        ResultCase{"FlushFails", [](FakeEncoderState &s) { s.deinitResult = 6; }, 0, SONVAR_FAILED, true, 15},
        ResultCase{"NoChunkSize", [](FakeEncoderState &s) { s.samplesPerChunk = 0; }, 0, SONVAR_FAILED, true, 0},
        ResultCase{"NoBuffer", [](FakeEncoderState &s) { s.bufferSize = 0; }, 0, SONVAR_FAILED, true, 0},
        ResultCase{"AbsurdChunkSize", [](FakeEncoderState &s) { s.samplesPerChunk = 0xFFFFFFFFu; }, 0,
                   SONVAR_FAILED, true, 0},
        ResultCase{"CancelAtFirstReport", [](FakeEncoderState &) {}, 1, SONVAR_CANCELLED, true, 3},
        ResultCase{"CancelAtLastReport", [](FakeEncoderState &) {}, 5, SONVAR_CANCELLED, true, 15}),
    [](const auto &info) { return std::string(info.param.name); });

// beWriteVBRHeader gets a path and not the stream, so it sees only what has left the library's own
// buffers by then.
TEST_F(SonvarContractTest, FinishedFileIsClosedBeforeItsHeaderIsWritten)
{
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    fake->flushBytes = 7;
    const std::string mp3 = path("out.mp3");
    ASSERT_EQ(encode(lib, writeSmallWav("in.wav"), mp3, 128, 44100, 1), SONVAR_OK);
    EXPECT_EQ(std::string(fake->headerPath), mp3);
    // The fake noted this count inside the header call, so it proves the order and not just that
    // both calls happened.
    EXPECT_EQ(fake->closeCallsBeforeHeader, 1);
    EXPECT_EQ(fake->headerFileSize, 5 * 3 + 7);  // everything had reached the disk
    // Each chunk is filled with its own number, which shows lost, doubled or swapped chunks; the
    // seven FF bytes of the flush come last.
    EXPECT_EQ(readFile(mp3), std::string(3, '\1') + std::string(3, '\2') + std::string(3, '\3') +
                                 std::string(3, '\4') + std::string(3, '\5') + std::string(7, '\xff'));
}

TEST_F(SonvarContractTest, ProgressCountsTheHeaderInTheTotal)
{
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    // 84 bytes in all; after each 8-byte chunk: trunc(8k / 84 * 100 + 1).
    ASSERT_EQ(encode(lib, writeSmallWav("in.wav"), path("out.mp3"), 128, 44100, 1), SONVAR_OK);
    // The first chunk gives 9.52 + 1, cut to 10, and the fifth 47.6 + 1, cut to 48. The 44 header
    // bytes are in the total but not in the amount read, so a small file ends well below 100, and
    // the flush adds no report.
    EXPECT_EQ(reports, (std::vector<int32_t>{10, 20, 29, 39, 48}));
}

// Whatever the header says, the bytes from offset 44 on are the samples; an odd last byte is
// never encoded; the channel count comes from the mode alone.
TEST_F(SonvarContractTest, BytesAfterOffset44AreHandedOverAsRead)
{
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    // A mono header with a LIST chunk where the data chunk should start; the data chunk follows
    // at offset 44 and holds one byte, so the file has an odd length.
    std::string bytes = wavHeader(22050, 1, 1).substr(0, 36) + "LIST";
    // LIST takes offsets 36 to 39 and its zero size 40 to 43, which puts the word data exactly at
    // offset 44.
    putLe(bytes, 0, 4);
    bytes += "data";
    putLe(bytes, 1, 4);
    // Nine bytes now follow offset 44: four whole samples and this one left over.
    bytes += '\x55';
    const std::string wav = path("odd.wav");
    ASSERT_TRUE(writeFile(wav, bytes));
    ASSERT_EQ(encode(lib, wav, path("out.mp3"), 128, 22050, 0), SONVAR_OK);
    EXPECT_EQ(fake->config[20], 0);  // mode 0 as given
    // The stray data chunk is read as sound: two samples from its name and two from its size
    // field.
    EXPECT_EQ(fake->samplesSeen, 4u);
    // The lower byte comes first in the file, so d is the low half of the sample and a the high
    // half.
    EXPECT_EQ(fake->firstSamples[0], 'd' | 'a' << 8);
    EXPECT_EQ(fake->firstSamples[2], 1);
}

TEST_F(SonvarContractTest, RunsWithoutTheOptionalHeaderFunctionOrAProgressFunction)
{
    {
        LoadedSonvar lib(SONVAR_FAKE_ENCODER_NO_HEADER_PATH);
        FakeEncoder fake(SONVAR_FAKE_ENCODER_NO_HEADER_PATH);
        ASSERT_TRUE(lib.ok() && fake.ok());
        EXPECT_EQ(encode(lib, writeSmallWav("in.wav"), path("a.mp3"), 128, 44100, 1), SONVAR_OK);
        EXPECT_EQ(fake->closeCalls, 1);
    }
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    const std::string wav = writeSmallWav("in.wav");
    // Both ways of passing no progress function must work: a pointer to a null function pointer,
    // and a null pointer itself.
    int32_t (*none)(int32_t) = nullptr;
    EXPECT_EQ(lib.encodeMp3(wav.c_str(), path("b.mp3").c_str(), 128, 44100, 1, &none), SONVAR_OK);
    EXPECT_EQ(lib.encodeMp3(wav.c_str(), path("c.mp3").c_str(), 128, 44100, 1, nullptr), SONVAR_OK);
    // Two runs of five chunks each; a lower count would mean that a run without progress stopped
    // early.
    EXPECT_EQ(fake->encodeCalls, 10);
}

TEST_F(SonvarContractTest, MissingEncoderOrRequiredFunctionTouchesNothing)
{
    const std::string wav = writeSmallWav("in.wav");
    const std::string before = readFile(wav);
    // A module that cannot be found and one that lacks beCloseStream must end alike, before any
    // file is touched.
    for (const char *encoder : {"libsonvar-no-such-encoder.so", SONVAR_FAKE_ENCODER_NO_CLOSE_PATH}) {
        SCOPED_TRACE(encoder);
        LoadedSonvar lib(encoder);
        ASSERT_TRUE(lib.ok());
        // Storing the setting needs no encoder, so it succeeds here too.
        EXPECT_EQ(lib.setVbr(1, 5, 0, 320), 0);
        const std::string mp3 = path("out.mp3");
        EXPECT_EQ(encode(lib, wav, mp3, 128, 44100, 1), SONVAR_NO_ENCODER);
        // Minus one stands for no file at all: the output must not even be created empty.
        EXPECT_EQ(fileSize(mp3), -1);
        EXPECT_EQ(readFile(wav), before);
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(SonvarContractTest, FileErrorsComeBeforeTheEncoderStarts)
{
    LoadedSonvar lib(SONVAR_FAKE_ENCODER_PATH);
    FakeEncoder fake(SONVAR_FAKE_ENCODER_PATH);
    ASSERT_TRUE(lib.ok() && fake.ok());
    const std::string wav = writeSmallWav("in.wav");
    EXPECT_EQ(encode(lib, path("missing.wav"), path("a.mp3"), 128, 44100, 1), SONVAR_INPUT_ERROR);
    EXPECT_EQ(encode(lib, wav, path("no/such/folder/b.mp3"), 128, 44100, 1), SONVAR_OUTPUT_ERROR);
    // A pipe is refused before it is opened for good: reading it would wait for a writer forever.
    ASSERT_EQ(mkfifo(path("pipe.wav").c_str(), 0600), 0);
    EXPECT_EQ(encode(lib, path("pipe.wav"), path("a.mp3"), 128, 44100, 1), SONVAR_INPUT_ERROR);
    EXPECT_EQ(encode(lib, path(""), path("a.mp3"), 128, 44100, 1), SONVAR_INPUT_ERROR); // a folder
    EXPECT_EQ(encode(lib, wav, path("pipe.wav"), 128, 44100, 1), SONVAR_OUTPUT_ERROR);
    // Holds for all five attempts above: both files must be accepted before beInitStream is
    // called.
    EXPECT_EQ(fake->initCalls, 0);
    // Three of the attempts name this output and fail on their input, so the input is checked
    // before the output is created.
    EXPECT_EQ(fileSize(path("a.mp3")), -1);
}
