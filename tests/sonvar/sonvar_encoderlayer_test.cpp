// The encoder layer's own answers, called directly: what libsonvar cannot provoke through
// EncodeMp3, and the header write that must never damage a file it does not recognise.
#include "encoderapi.h"
#include "sonvar_fixture.h"

#include <dlfcn.h>

using namespace sonvartest;

namespace {

// Loads the real encoder layer by itself and calls its five functions through pointers, without
// libsonvar between. Each test gets a freshly opened module and starts from a record that the
// layer accepts. A stream goes through init, chunks, deinit and close; the header write comes
// after that and works on a path, using what the finished stream left in the module.
class EncoderLayerTest : public SonvarTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so its setup surrounds the
        // module's whole life.
        SonvarTest::SetUp();
        // RTLD_NOW makes an unresolved symbol fail here and not at the first call; RTLD_LOCAL
        // keeps the layer's names out of other modules' lookups.
        m_handle = dlopen(SONVAR_ENCODER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        init = reinterpret_cast<SonvarInitStreamFn>(dlsym(m_handle, "beInitStream"));
        encodeChunk = reinterpret_cast<SonvarEncodeChunkFn>(dlsym(m_handle, "beEncodeChunk"));
        deinit = reinterpret_cast<SonvarDeinitStreamFn>(dlsym(m_handle, "beDeinitStream"));
        close = reinterpret_cast<SonvarCloseStreamFn>(dlsym(m_handle, "beCloseStream"));
        writeHeader = reinterpret_cast<SonvarWriteVbrHeaderFn>(dlsym(m_handle, "beWriteVBRHeader"));
        ASSERT_TRUE(init && encodeChunk && deinit && close && writeHeader);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so there may be no module to
        // close.
        if (m_handle != nullptr)
            dlclose(m_handle);
        SonvarTest::TearDown();
    }

    static SonvarEncoderConfig config()
    {
        // Starts from zeros, so the fields not set below, the variable-rate ones among them, are
        // off.
        SonvarEncoderConfig c{};
        c.dwConfig = SONVAR_CONFIG_KIND;
        c.dwStructVersion = SONVAR_CONFIG_VERSION;
        c.dwStructSize = SONVAR_CONFIG_SIZE;
        c.dwSampleRate = 44100;
        c.nMode = SONVAR_MODE_JOINT_STEREO;
        c.dwBitrate = 128;
        c.dwMpegVersion = 1;
        c.bNoRes = 1;
        return c;
    }

    SonvarInitStreamFn init = nullptr;
    SonvarEncodeChunkFn encodeChunk = nullptr;
    SonvarDeinitStreamFn deinit = nullptr;
    SonvarCloseStreamFn close = nullptr;
    SonvarWriteVbrHeaderFn writeHeader = nullptr;

private:
    void *m_handle = nullptr;
};

} // namespace

TEST_F(EncoderLayerTest, RecordOfAnotherKindOrSizeIsAnInvalidFormat)
{
    const std::vector<std::pair<const char *, void (*)(SonvarEncoderConfig &)>> cases = {
        {"kind", [](SonvarEncoderConfig &c) { c.dwConfig = 0; }},
        {"version", [](SonvarEncoderConfig &c) { c.dwStructVersion = 0; }},
        {"size", [](SonvarEncoderConfig &c) { c.dwStructSize = 330; }},
    };
    // Each case changes one field of an accepted record, so the refusal can only come from that
    // field.
    for (const auto &[name, spoil] : cases) {
        SCOPED_TRACE(name);
        SonvarEncoderConfig c = config();
        spoil(c);
        uint32_t samples = 0, buffer = 0;
        SonvarEncoderStream stream = nullptr;
        EXPECT_EQ(init(&c, &samples, &buffer, &stream), SONVAR_ENC_INVALID_FORMAT);
        EXPECT_EQ(stream, nullptr);
    }
}

TEST_F(EncoderLayerTest, ChunkLargerThanAnnouncedIsRefused)
{
    const SonvarEncoderConfig c = config();
    uint32_t samples = 0, buffer = 0;
    SonvarEncoderStream stream = nullptr;
    ASSERT_EQ(init(&c, &samples, &buffer, &stream), SONVAR_ENC_OK);
    EXPECT_EQ(samples, 2304u);  // one MPEG-1 frame of both channels
    // Two values more than announced, one extra sample for each channel: 2306 against 2304.
    std::vector<int16_t> pcm(samples + 2, 0);
    std::vector<uint8_t> out(buffer);
    // A value other than 0, so the check below proves that the refusal itself sets the count to 0.
    uint32_t bytes = 99;
    EXPECT_EQ(encodeChunk(stream, samples + 2, pcm.data(), out.data(), &bytes), SONVAR_ENC_BUFFER_TOO_SMALL);
    EXPECT_EQ(bytes, 0u);
    // The refusal must not spoil the stream: a chunk of the announced size still goes through.
    EXPECT_EQ(encodeChunk(stream, samples, pcm.data(), out.data(), &bytes), SONVAR_ENC_OK);
    EXPECT_LE(bytes, buffer);
    EXPECT_EQ(close(stream), SONVAR_ENC_OK);
}

TEST_F(EncoderLayerTest, HeaderIsWrittenOnlyOverTheReservedFrame)
{
    // A finished stream leaves a header waiting; a file that does not start with an MPEG frame
    // is left as it is, and the waiting header is used up.
    const SonvarEncoderConfig c = config();
    uint32_t samples = 0, buffer = 0;
    SonvarEncoderStream stream = nullptr;
    ASSERT_EQ(init(&c, &samples, &buffer, &stream), SONVAR_ENC_OK);
    std::vector<uint8_t> out(buffer);
    uint32_t bytes = 0;
    // Even a stream that got no samples leaves a header waiting once it is flushed.
    ASSERT_EQ(deinit(stream, out.data(), &bytes), SONVAR_ENC_OK);
    close(stream);

    const std::string foreign = path("notes.txt");
    const std::string text(2000, 'x');
    ASSERT_TRUE(writeFile(foreign, text));
    // This failed attempt also uses up the waiting header, which the second half of the test
    // depends on.
    EXPECT_NE(writeHeader(foreign.c_str()), SONVAR_ENC_OK);
    EXPECT_EQ(readFile(foreign), text);
    // Nothing waits any more: even an MPEG file is left alone.
    const std::string mp3 = path("other.mp3");
    // The length is given for the first four bytes, and zeros follow. This file does start like an
    // MPEG frame, so only the used-up header can explain that it stays unchanged.
    const std::string frames = std::string("\xff\xfb\x90\x64", 4) + std::string(2000, '\0');
    ASSERT_TRUE(writeFile(mp3, frames));
    // Having nothing to write counts as success, unlike the file that was not recognised.
    EXPECT_EQ(writeHeader(mp3.c_str()), SONVAR_ENC_OK);
    EXPECT_EQ(readFile(mp3), frames);
}
