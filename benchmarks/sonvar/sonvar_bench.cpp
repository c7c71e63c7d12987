// libsonvar against the lame command line on the same WAV files and settings. Compare the times
// of Library/<case> and CommandLine/<case>; the library should stay within 10% of the command line.
// CommandLineDefault keeps the command line's default ReplayGain analysis, which the library
// does not do; CommandLine turns it off so both do the same work.
#include "sonvar.h"
#include "wavsynth.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Case {
    const char *name;
    const char *wav;
    int rate, channels, mode, bitrate;
    bool vbr;
    std::vector<std::string> lameOptions;  // the same settings for the command line
};

// Speech: 22,050 Hz mono at 64 kbit/s; music: 44.1 kHz stereo at 128 kbit/s, constant and
// variable (quality 5, 128 to 320 kbit/s). The library always turns the bit reservoir off.
const Case cases[] = {
    {"SpeechCbr64", "speech.wav", 22050, 1, 3, 64, false, {"-b", "64", "-m", "m", "--nores"}},
    {"MusicCbr128", "music.wav", 44100, 2, 1, 128, false, {"-b", "128", "-m", "j", "--nores"}},
    {"MusicVbr", "music.wav", 44100, 2, 1, 128, true, {"-V", "5", "-b", "128", "-B", "320", "-m", "j", "--nores"}},
    // A tenth of a second: what starting the encoder (and the command-line program) costs.
    {"Blip", "blip.wav", 22050, 1, 3, 64, false, {"-b", "64", "-m", "m", "--nores"}},
};

const std::string &folder()
{
    static const std::string dir = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "sonvar-bench-XXXXXX").string();
        const char *made = mkdtemp(templ.data());
        if (made == nullptr)
            std::abort();
        const std::string d = made;
        sonvartest::writeWav(d + "/speech.wav", 22050, 1, sonvartest::speech(22050, 30.0));
        sonvartest::writeWav(d + "/music.wav", 44100, 2, sonvartest::music(44100, 2, 20.0));
        sonvartest::writeWav(d + "/blip.wav", 22050, 1, sonvartest::speech(22050, 0.1));
        return d;
    }();
    return dir;
}

struct Cleanup {
    ~Cleanup()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
};

int32_t keepGoing(int32_t)
{
    return 1;
}

void Library(benchmark::State &state, const Case &c)
{
    const std::string wav = folder() + "/" + c.wav;
    const std::string mp3 = folder() + "/library.mp3";
    int32_t (*progress)(int32_t) = keepGoing;
    for (auto _ : state) {
        SetVBR(c.vbr ? 1 : 0, 5, 0, 320);
        if (EncodeMp3(wav.c_str(), mp3.c_str(), c.bitrate, c.rate, c.mode, &progress) != SONVAR_OK) {
            state.SkipWithError("EncodeMp3 failed");
            break;
        }
    }
}

bool runLame(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, LAME_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CommandLine(benchmark::State &state, const Case &c, bool replayGain)
{
    std::vector<std::string> args = {"lame", "--silent"};
    if (!replayGain)
        args.push_back("--noreplaygain");
    args.insert(args.end(), c.lameOptions.begin(), c.lameOptions.end());
    args.push_back(folder() + "/" + c.wav);
    args.push_back(folder() + "/lame.mp3");
    for (auto _ : state) {
        if (!runLame(args)) {
            state.SkipWithError("lame failed");
            break;
        }
    }
}

const bool registered = [] {
    static Cleanup cleanup;
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string("Library/") + c.name).c_str(), Library, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("CommandLine/") + c.name).c_str(), CommandLine, c, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("CommandLineDefault/") + c.name).c_str(), CommandLine, c, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
