#pragma once
// Loads libsonvar at run time with the encoder library of a test's choice, records progress
// reports, and reads back the MP3 frames it wrote.

#include "fakeencoder.h"
#include "sonvar.h"
#include "testenv.h"
#include "wavsynth.h"

#include <optional>
#include <string>
#include <vector>

namespace sonvartest {

// libsonvar loaded with a chosen encoder library (nullptr: the real one); unloaded again when
// this goes away, so the next load starts from fresh library state.
class LoadedSonvar {
public:
    explicit LoadedSonvar(const char *encoderLibrary = nullptr);
    ~LoadedSonvar();
    LoadedSonvar(const LoadedSonvar &) = delete;
    LoadedSonvar &operator=(const LoadedSonvar &) = delete;

    bool ok() const { return setVbr != nullptr && encodeMp3 != nullptr; }
    decltype(&SetVBR) setVbr = nullptr;
    decltype(&EncodeMp3) encodeMp3 = nullptr;

private:
    void *m_handle = nullptr;
};

// The fake encoder module, opened a second time to reach its state (same loaded copy).
class FakeEncoder {
public:
    explicit FakeEncoder(const char *path);
    ~FakeEncoder();
    FakeEncoder(const FakeEncoder &) = delete;
    FakeEncoder &operator=(const FakeEncoder &) = delete;
    FakeEncoderState *operator->() const { return m_state; }
    bool ok() const { return m_state != nullptr; }

private:
    void *m_handle = nullptr;
    FakeEncoderState *m_state = nullptr;
};

struct Mp3Scan {
    std::vector<int> bitrates;  // kbit/s of every audio frame, header frame excluded
    std::string headerTag;      // "Xing", "Info" or empty
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool clean = false;         // frames run back to back up to the end of the file
};
Mp3Scan scanMp3(const std::string &path);

struct Decoded {
    long long frames = 0;
    int rate = 0;
    int channels = 0;
};
// Decodes with mpg123; nothing when mpg123 is not installed.
std::optional<Decoded> decodeWithMpg123(const std::string &mp3, const std::string &wav);

long long fileSize(const std::string &path);  // -1 when missing
std::string readFile(const std::string &path);

class SonvarTest : public brivola::test::TestEnv {
protected:
    std::string path(const std::string &name) const { return home().toStdString() + "/" + name; }

    // Calls EncodeMp3 with the recording progress function; the call number cancelAt (1-based)
    // answers 0.
    int32_t encode(const LoadedSonvar &lib, const std::string &wav, const std::string &mp3, int32_t bitrate,
                   int32_t rate, int32_t mode, int cancelAt = 0);

    static std::vector<int32_t> reports;
    static int cancelAt;
    static int32_t recordProgress(int32_t percent);
};

} // namespace sonvartest
