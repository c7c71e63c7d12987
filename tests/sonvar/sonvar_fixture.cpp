/*
 * Loads shared libraries at run time, runs an encoding through them and inspects the file that
 * comes out. A LoadedSonvar goes to SonvarTest::encode, and the MP3 path then goes to scanMp3 or
 * decodeWithMpg123, which both read their bytes through readFile. Progress passes through the
 * static members reports and cancelAt, because the callback is a plain function pointer without a
 * context argument, so encodings must not overlap. A failed load is recorded as a test failure and
 * not thrown, so ok() has to be checked before a loaded object is used.
 */
#include "sonvar_fixture.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sonvartest {

namespace {
constexpr const char *EncoderVariable = "SONVAR_ENCODER_LIBRARY";
}

LoadedSonvar::LoadedSonvar(const char *encoderLibrary)
{
    // The last argument 1 overwrites an inherited value, and the other branch removes one, so the
    // shell's environment cannot decide which encoder is loaded.
    if (encoderLibrary != nullptr)
        setenv(EncoderVariable, encoderLibrary, 1);
    else
        unsetenv(EncoderVariable);
    // The variable is set only around this call, so the choice can be picked up only while the
    // library loads. RTLD_NOW makes an unresolved symbol fail here and not at a later call.
    m_handle = dlopen(SONVAR_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    unsetenv(EncoderVariable);
    if (m_handle == nullptr) {
        ADD_FAILURE() << dlerror();
        return;
    }
    // A missing symbol gives null without a recorded failure; ok() then turns false.
    setVbr = reinterpret_cast<decltype(setVbr)>(dlsym(m_handle, "SetVBR"));
    encodeMp3 = reinterpret_cast<decltype(encodeMp3)>(dlsym(m_handle, "EncodeMp3"));
}

LoadedSonvar::~LoadedSonvar()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

FakeEncoder::FakeEncoder(const char *path)
{
    m_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        ADD_FAILURE() << dlerror();
        return;
    }
    // decltype takes the signature from the header without evaluating the name, so the test
    // program need not link against the module.
    auto state = reinterpret_cast<decltype(&fakeEncoderState)>(dlsym(m_handle, "fakeEncoderState"));
    auto reset = reinterpret_cast<decltype(&fakeEncoderReset)>(dlsym(m_handle, "fakeEncoderReset"));
    if (state == nullptr || reset == nullptr) {
        ADD_FAILURE() << "fake encoder lacks its controls";
        return;
    }
    // An already loaded module keeps its globals when it is opened again, so the reset clears what
    // earlier use left behind.
    reset();
    m_state = state();
}

FakeEncoder::~FakeEncoder()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

long long fileSize(const std::string &path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string readFile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string; fileSize tells the two apart with -1
    // and 0.
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

Mp3Scan scanMp3(const std::string &path)
{
    // Layer III bit rates (kbit/s) by bit-rate index: MPEG-1, then MPEG-2 and 2.5.
    static const int bitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
    static const int bitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
    static const int ratesV1[3] = {44100, 48000, 32000};

    // An early return keeps what was collected so far but leaves clean false, as happens when
    // other data follows the last frame.
    Mp3Scan scan;
    const std::string bytes = readFile(path);
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t pos = 0;
    bool first = true;
    while (pos + 4 <= bytes.size()) {
        if (byte(pos) != 0xFF || (byte(pos + 1) & 0xE0) != 0xE0)
            return scan;
        const int version = (byte(pos + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int layer = (byte(pos + 1) >> 1) & 3;    // 1 = layer III
        const int bitrateIndex = byte(pos + 2) >> 4;
        const int rateIndex = (byte(pos + 2) >> 2) & 3;
        const int padding = (byte(pos + 2) >> 1) & 1;
        if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15)
            return scan;
        const bool mpeg1 = version == 3;
        const int rate = ratesV1[rateIndex] / (mpeg1 ? 1 : (version == 2 ? 2 : 4));
        const int kbps = (mpeg1 ? bitratesV1 : bitratesV2)[bitrateIndex];
        // Integer division drops the fraction and the padding bit makes up for it: 128 kbit/s at
        // 44100 Hz gives 417 bytes, or 418 with padding.
        const size_t length = size_t((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
        scan.sampleRate = rate;
        scan.samplesPerFrame = mpeg1 ? 1152 : 576;
        const std::string frame = bytes.substr(pos, length);
        if (first && (frame.find("Xing") != std::string::npos || frame.find("Info") != std::string::npos))
            scan.headerTag = frame.find("Xing") != std::string::npos ? "Xing" : "Info";
        else
            scan.bitrates.push_back(kbps);
        first = false;
        pos += length;
    }
    // A cut-off last frame still adds its bit rate, but pos then lies past the end and clean stays
    // false.
    scan.clean = pos == bytes.size();
    return scan;
}

std::optional<Decoded> decodeWithMpg123(const std::string &mp3, const std::string &wav)
{
    // Nothing is returned only when the program is absent; a failed decode gives zeros, so a test
    // can skip the one and fail on the other.
    if (std::system("command -v mpg123 >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string command = "mpg123 -q -w '" + wav + "' '" + mp3 + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return Decoded{};
    const std::string bytes = readFile(wav);
    if (bytes.size() < 44)
        return Decoded{};
    // Builds the number from its highest byte down: 44 AC 00 00 becomes 44100.
    const auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
        return v;
    };
    Decoded d;
    d.channels = static_cast<int>(le(22, 2));
    d.rate = static_cast<int>(le(24, 4));
    // Two bytes per sample and channel: 176444 bytes of stereo give 176400 / 4 = 44100 frames.
    d.frames = d.channels > 0 ? static_cast<long long>(bytes.size() - 44) / (2 * d.channels) : 0;
    return d;
}

std::vector<int32_t> SonvarTest::reports;
int SonvarTest::cancelAt = 0;

int32_t SonvarTest::recordProgress(int32_t percent)
{
    reports.push_back(percent);
    // The report is stored before the comparison, so the first call counts as 1 and a cancelAt of
    // 0 matches no call.
    return static_cast<int>(reports.size()) == cancelAt ? 0 : 1;
}

int32_t SonvarTest::encode(const LoadedSonvar &lib, const std::string &wav, const std::string &mp3,
                           int32_t bitrate, int32_t rate, int32_t mode, int cancelCall)
{
    reports.clear();
    cancelAt = cancelCall;
    // The encoder takes the address of a function pointer; this local one is valid only until
    // encode returns.
    int32_t (*progress)(int32_t) = &SonvarTest::recordProgress;
    return lib.encodeMp3(wav.c_str(), mp3.c_str(), bitrate, rate, mode, &progress);
}

} // namespace sonvartest
