// Synthesized 16-bit PCM test sound and a canonical 44-byte-header WAV writer, shared by the
// sonvar tests and the encoder benchmark.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace sonvartest {

// Music-like sound: a chord whose loudness swells and fades, with bursts of noise and short
// silences, so that a variable-bit-rate encoder has something to vary over.
inline std::vector<int16_t> music(int rate, int channels, double seconds)
{
    const auto frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> s(frames * static_cast<size_t>(channels));
    // A fixed seed gives the same samples on each run, so results can be compared.
    uint32_t noise = 12345;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 0.5 * t);
        // The last 0.15 s of each second is silent and bursts fill the first 0.08 s of each half
        // second, so the two do not overlap.
        const bool silent = std::fmod(t, 1.0) > 0.85;
        const bool burst = std::fmod(t, 0.5) < 0.08;
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            // The second channel's lowest note is 1% higher, 222.2 Hz against 220, so the stereo
            // channels differ.
            double v = swell * (0.3 * std::sin(2 * M_PI * 220.0 * (1 + c * 0.01) * t) +
                                0.2 * std::sin(2 * M_PI * 277.2 * t) + 0.15 * std::sin(2 * M_PI * 329.6 * t));
            if (burst)
                v += 0.4 * (double(noise >> 16) / 32768.0 - 1.0);
            if (silent)
                v = 0;
            // The peak stays below 1.05 (0.65 from the chord, 0.4 from noise), so 21000 at most
            // fits 16 bits.
            s[i * channels + c] = static_cast<int16_t>(std::lround(v * 20000));
        }
    }
    return s;
}

// Speech-like sound: a voiced buzz whose pitch glides, shaped into syllables with pauses.
inline std::vector<int16_t> speech(int rate, double seconds)
{
    const auto frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> s(frames);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double syllable = std::fmod(t, 0.3) / 0.3;
        // Sound fills the first 0.21 s of each 0.3 s syllable as a half sine, which starts and
        // ends at zero and so avoids clicks.
        const double envelope = syllable < 0.7 ? std::sin(M_PI * syllable / 0.7) : 0.0;
        const double pitch = 120 + 40 * std::sin(2 * M_PI * 1.7 * t);
        // The phase is summed step by step because sin(pitch * t) would jump in frequency while
        // the pitch moves between 80 and 160 Hz.
        phase += 2 * M_PI * pitch / rate;
        double v = 0;
        for (int h = 1; h <= 12; ++h)
            v += std::sin(h * phase) / h * (h == 3 || h == 7 ? 2.0 : 1.0);
        s[i] = static_cast<int16_t>(std::lround(envelope * v * 6000));
    }
    return s;
}

// Writes the low byte first whatever the host's byte order: 44100 in 4 bytes becomes 44 AC 00 00.
inline void putLe(std::string &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string wavHeader(int rate, int channels, uint32_t dataBytes)
{
    std::string h = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    putLe(h, 36 + dataBytes, 4);
    h += "WAVEfmt ";
    putLe(h, 16, 4);
    putLe(h, 1, 2);
    putLe(h, static_cast<uint32_t>(channels), 2);
    putLe(h, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putLe(h, static_cast<uint32_t>(rate * channels * 2), 4);
    putLe(h, static_cast<uint32_t>(channels * 2), 2);
    putLe(h, 16, 2);
    h += "data";
    putLe(h, dataBytes, 4);
    return h;
}

inline bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers a failed open too, since writing to a failed stream does nothing.
    return bool(f);
}

inline bool writeWav(const std::string &path, int rate, int channels, const std::vector<int16_t> &samples)
{
    // The vector holds the samples of all channels interleaved, so the channel count is not
    // multiplied in again.
    std::string bytes = wavHeader(rate, channels, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t v : samples)
        putLe(bytes, static_cast<uint16_t>(v), 2);
    return writeFile(path, bytes);
}

} // namespace sonvartest
