// libFuzzer target for the WAV input path of EncodeMp3: any bytes in, a result code out, never a
// crash or a leak. The first byte picks the settings, the rest is the WAV file.
#include "sonvar.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Settings {
    int32_t rate, mode, bitrate;
};
// Usual settings and a few the encoder must refuse.
constexpr Settings settings[8] = {{22050, 3, 64}, {44100, 1, 128}, {44100, 0, 320}, {48000, 2, 96},
                                  {8000, 3, 8},   {11025, 3, 32},  {44100, 5, 128}, {0, 1, 128}};

int reportsLeft = 0;

int32_t progress(int32_t percent)
{
    if (percent < 1 || percent > 100)
        std::abort();
    return --reportsLeft != 0;
}

const std::string &folder()
{
    static const std::string dir = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "sonvar-fuzz-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr)
            std::abort();
        return templ;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const Settings &s = settings[choice & 7];
    SetVBR((choice & 8) ? 1 : 0, choice >> 4, (choice >> 4) % 5, 320);
    reportsLeft = (choice >> 4) & 3;  // 0: never cancel

    const std::string wav = folder() + "/in.wav";
    const std::string mp3 = (choice & 0x40) ? folder() + "/missing/out.mp3" : folder() + "/out.mp3";
    std::FILE *f = std::fopen(wav.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);

    int32_t (*report)(int32_t) = progress;
    const int32_t result = EncodeMp3(wav.c_str(), mp3.c_str(), s.bitrate, s.rate, s.mode, &report);
    if (result < -6 || result > 0)
        std::abort();
    std::remove(mp3.c_str());
    return 0;
}
