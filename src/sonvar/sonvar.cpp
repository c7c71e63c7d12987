// libsonvar: streams the samples of a 16-bit PCM WAV file through the encoder layer
// (libsonvarenc.so, loaded by name when this library is loaded) into an MP3 file.
#include "sonvar.h"

#include "encoderapi.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#define SONVAR_EXPORT extern "C" __attribute__((visibility("default")))

// The samples are handed over exactly as they lie in the file: 16-bit little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

// Byte size of the canonical WAV header; the samples are taken to start right after it.
constexpr long long WavHeaderSize = 44;
// Limits on what the encoder may announce, so a faulty encoder cannot make us allocate wildly.
constexpr uint32_t MaxSamplesPerChunk = 1u << 24;
constexpr uint32_t MaxOutputBufferSize = 1u << 26;

// Environment variable naming another encoder library to load instead of the default one
// (used by the tests; ignored in secure-execution mode).
constexpr const char *EncoderLibraryVariable = "SONVAR_ENCODER_LIBRARY";

struct VbrSettings {
    int32_t enable = 0;
    uint16_t quality = 0;
    int32_t method = 0;
    int32_t maxBitrate = 0;
};

void *encoderLibrary = nullptr;
VbrSettings storedVbr;

__attribute__((constructor)) void loadEncoderLibrary()
{
    const char *name = secure_getenv(EncoderLibraryVariable);
    if (name == nullptr || *name == '\0')
        name = SONVAR_ENCODER_LIBRARY;
    encoderLibrary = dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

__attribute__((destructor)) void unloadEncoderLibrary()
{
    if (encoderLibrary != nullptr)
        dlclose(encoderLibrary);
    encoderLibrary = nullptr;
}

struct EncoderFunctions {
    SonvarInitStreamFn initStream = nullptr;
    SonvarEncodeChunkFn encodeChunk = nullptr;
    SonvarDeinitStreamFn deinitStream = nullptr;
    SonvarCloseStreamFn closeStream = nullptr;
    SonvarWriteVbrHeaderFn writeVbrHeader = nullptr;  // optional

    bool complete() const { return initStream && encodeChunk && deinitStream && closeStream; }
};

template <typename Fn>
Fn lookUp(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(encoderLibrary, name));
}

EncoderFunctions lookUpEncoderFunctions()
{
    EncoderFunctions f;
    f.initStream = lookUp<SonvarInitStreamFn>("beInitStream");
    f.encodeChunk = lookUp<SonvarEncodeChunkFn>("beEncodeChunk");
    f.deinitStream = lookUp<SonvarDeinitStreamFn>("beDeinitStream");
    f.closeStream = lookUp<SonvarCloseStreamFn>("beCloseStream");
    f.writeVbrHeader = lookUp<SonvarWriteVbrHeaderFn>("beWriteVBRHeader");
    return f;
}

SonvarEncoderConfig makeConfig(int32_t bitrate, int32_t sampleRate, int32_t mode)
{
    SonvarEncoderConfig c{};  // every byte zero
    c.dwConfig = SONVAR_CONFIG_KIND;
    c.dwStructVersion = SONVAR_CONFIG_VERSION;
    c.dwStructSize = SONVAR_CONFIG_SIZE;
    c.dwSampleRate = static_cast<uint32_t>(sampleRate);
    c.dwReSampleRate = 0;
    c.nMode = mode;
    c.dwBitrate = static_cast<uint32_t>(bitrate);
    c.dwMpegVersion = 1;
    c.bNoRes = 1;
    if (storedVbr.enable == 1) {
        c.dwMaxBitrate = static_cast<uint32_t>(storedVbr.maxBitrate);
        c.bWriteVBRHeader = 1;
        c.bEnableVBR = 1;
        c.nVBRQuality = static_cast<int32_t>(storedVbr.quality);
        c.nVbrMethod = storedVbr.method;
    }
    return c;
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Closes the output and tells whether everything buffered reached the disk.
bool closeOutput(File &out)
{
    return std::fclose(out.release()) == 0;
}

// Closes an open encoder stream exactly once.
class StreamGuard {
public:
    StreamGuard(SonvarCloseStreamFn close, SonvarEncoderStream stream) : close_(close), stream_(stream) {}
    ~StreamGuard() { release(); }
    StreamGuard(const StreamGuard &) = delete;
    StreamGuard &operator=(const StreamGuard &) = delete;
    void release()
    {
        if (close_ != nullptr)
            close_(stream_);
        close_ = nullptr;
    }

private:
    SonvarCloseStreamFn close_;
    SonvarEncoderStream stream_;
};

bool sameFile(const struct stat &input, const char *path)
{
    struct stat out{};
    return stat(path, &out) == 0 && input.st_dev == out.st_dev && input.st_ino == out.st_ino;
}

// Opens a regular file for reading; anything else (a pipe, a device, a folder) is refused before
// it could block the caller. The descriptor is opened without blocking and checked, then made
// blocking again for the reads.
File openRegularFile(const char *path, struct stat &info)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    File file(fdopen(fd, "rb"));
    if (!file)
        close(fd);
    return file;
}

bool writeAll(std::FILE *out, const uint8_t *bytes, uint32_t count)
{
    return count == 0 || std::fwrite(bytes, 1, count, out) == count;
}

int32_t encode(const char *wavPath, const char *mp3Path, int32_t bitrate, int32_t sampleRate, int32_t mode,
               int32_t (**progress)(int32_t))
{
    if (encoderLibrary == nullptr)
        return SONVAR_NO_ENCODER;
    const EncoderFunctions enc = lookUpEncoderFunctions();
    if (!enc.complete())
        return SONVAR_NO_ENCODER;
    if (wavPath == nullptr || mp3Path == nullptr)
        return wavPath == nullptr ? SONVAR_INPUT_ERROR : SONVAR_OUTPUT_ERROR;

    struct stat inInfo{};
    File in = openRegularFile(wavPath, inInfo);
    if (!in)
        return SONVAR_INPUT_ERROR;
    // Creating the output over the input would truncate the WAV file before it is read.
    if (sameFile(inInfo, mp3Path))
        return SONVAR_OUTPUT_ERROR;
    // Writing into a pipe would wait for a reader once its buffer is full.
    struct stat outInfo{};
    if (stat(mp3Path, &outInfo) == 0 && (S_ISFIFO(outInfo.st_mode) || S_ISDIR(outInfo.st_mode)))
        return SONVAR_OUTPUT_ERROR;
    File out(std::fopen(mp3Path, "w+be"));
    if (!out)
        return SONVAR_OUTPUT_ERROR;

    const SonvarEncoderConfig config = makeConfig(bitrate, sampleRate, mode);
    uint32_t samplesPerChunk = 0, bufferSize = 0;
    SonvarEncoderStream stream = nullptr;
    const uint32_t init = enc.initStream(&config, &samplesPerChunk, &bufferSize, &stream);
    if (init == SONVAR_ENC_INVALID_FORMAT || init == SONVAR_ENC_INVALID_FORMAT_PARAMETERS)
        return SONVAR_BAD_FORMAT;
    if (init != SONVAR_ENC_OK)
        return SONVAR_FAILED;
    StreamGuard guard(enc.closeStream, stream);

    if (samplesPerChunk == 0 || samplesPerChunk > MaxSamplesPerChunk || bufferSize == 0 ||
        bufferSize > MaxOutputBufferSize)
        return SONVAR_FAILED;
    std::unique_ptr<uint8_t[]> output(new (std::nothrow) uint8_t[bufferSize]);
    std::unique_ptr<int16_t[]> samples(new (std::nothrow) int16_t[samplesPerChunk]);
    if (!output || !samples)
        return SONVAR_FAILED;

    if (fseeko(in.get(), 0, SEEK_END) != 0)
        return SONVAR_FAILED;
    const long long total = ftello(in.get());
    if (total < 0 || fseeko(in.get(), WavHeaderSize, SEEK_SET) != 0)
        return SONVAR_FAILED;

    const SonvarProgressFn report = progress != nullptr ? *progress : nullptr;
    long long samplesRead = 0;  // bytes of whole samples read so far
    for (;;) {
        const size_t bytes = std::fread(samples.get(), 1, samplesPerChunk * sizeof(int16_t), in.get());
        const uint32_t count = static_cast<uint32_t>(bytes / sizeof(int16_t));
        if (count == 0)
            break;
        uint32_t encoded = 0;
        if (enc.encodeChunk(stream, count, samples.get(), output.get(), &encoded) != SONVAR_ENC_OK ||
            encoded > bufferSize)
            return SONVAR_BAD_FORMAT;
        if (!writeAll(out.get(), output.get(), encoded))
            return SONVAR_FAILED;
        samplesRead += 2LL * count;
        // The header counts in the total but not in what was read, so this stays within 1..100
        // (unless the file grew while it was read).
        const auto percent = std::min<int32_t>(
            100, static_cast<int32_t>(static_cast<double>(samplesRead) / static_cast<double>(total) * 100.0 + 1.0));
        if (report != nullptr && report(percent) == 0)
            return SONVAR_CANCELLED;
    }
    if (std::ferror(in.get()))
        return SONVAR_FAILED;

    uint32_t flushed = 0;
    if (enc.deinitStream(stream, output.get(), &flushed) != SONVAR_ENC_OK || flushed > bufferSize)
        return SONVAR_FAILED;
    if (!writeAll(out.get(), output.get(), flushed))
        return SONVAR_FAILED;

    guard.release();
    output.reset();
    samples.reset();
    in.reset();
    if (!closeOutput(out))
        return SONVAR_FAILED;
    if (enc.writeVbrHeader != nullptr)
        enc.writeVbrHeader(mp3Path);
    return SONVAR_OK;
}

}  // namespace

SONVAR_EXPORT int32_t SetVBR(int32_t enable, int32_t quality, int32_t method, int32_t maxBitrate)
{
    storedVbr.enable = enable;
    storedVbr.quality = static_cast<uint16_t>(static_cast<uint32_t>(quality) & 0xFFFFu);
    storedVbr.method = method;
    storedVbr.maxBitrate = maxBitrate;
    return 0;
}

SONVAR_EXPORT int32_t EncodeMp3(const char *wavPath, const char *mp3Path, int32_t bitrate, int32_t sampleRate,
                                int32_t mode, int32_t (**progress)(int32_t percent))
{
    return encode(wavPath, mp3Path, bitrate, sampleRate, mode, progress);
}
