#pragma once
// PCM audio formats of the speaking windows: the numbered list offered in "Format" boxes
// (8 to 48 kHz, 8 or 16 bit, mono or stereo), a block of PCM audio, and conversion between
// formats (resampled with soxr).

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace brivola {

struct AudioFormat {
    int sampleRate = 22050;
    int bitsPerSample = 16; // 8 (unsigned) or 16 (signed, little-endian)
    int channels = 1;       // 1 or 2

    int bytesPerFrame() const { return bitsPerSample / 8 * channels; }
    bool operator==(const AudioFormat &o) const = default;
};

// One entry of the format list: its caption and its format number.
struct AudioFormatEntry {
    QString caption;
    int number = 0;
};

namespace AudioFormats {
// Format number of 48 kHz, 16-bit stereo: the output format of every voice.
inline constexpr int Stereo48kHz16Bit = 39;
inline constexpr int FirstNumber = 4;
inline constexpr int LastNumber = 39;
// The 36 entries in list order; entry i carries number i + 4.
const QList<AudioFormatEntry> &table();
// What a format number means; empty for numbers outside 4..39.
std::optional<AudioFormat> fromNumber(int number);
// The number of a format, or 0 when it is not in the list.
int numberOf(const AudioFormat &format);
} // namespace AudioFormats

// A block of PCM audio in one format.
struct PcmAudio {
    AudioFormat format;
    QByteArray data;

    qint64 frames() const { return format.bytesPerFrame() ? data.size() / format.bytesPerFrame() : 0; }
    double seconds() const { return format.sampleRate ? double(frames()) / format.sampleRate : 0.0; }
    void append(const PcmAudio &other); // other must have the same format
};

// Streaming conversion from 16-bit mono samples at one rate into any listed format.
class PcmConverter {
public:
    PcmConverter(int inputRate, const AudioFormat &output);
    ~PcmConverter();
    PcmConverter(const PcmConverter &) = delete;
    PcmConverter &operator=(const PcmConverter &) = delete;

    // Converts the next samples; returns the bytes of output ready so far.
    QByteArray feed(const qint16 *samples, qsizetype count);
    // The same into `buffer`, which grows when needed and is otherwise reused; returns how many
    // of its bytes hold output.
    qsizetype convert(const qint16 *samples, qsizetype count, QByteArray &buffer);
    // Returns what the resampler still holds; call once at the end.
    QByteArray flush();
    const AudioFormat &output() const { return m_output; }
    bool ok() const { return m_ok; }

private:
    // Writes `count` samples in the output format at `dst`; returns the bytes written.
    qsizetype encode(const float *samples, size_t count, char *dst) const;

    int m_inputRate;
    AudioFormat m_output;
    void *m_soxr = nullptr; // soxr_t; null when no resampling is needed
    std::vector<float> m_buffer;
    bool m_ok = true;
};

// Converts a whole block of 16-bit mono samples.
PcmAudio convertPcm(const qint16 *samples, qsizetype count, int inputRate, const AudioFormat &output);

} // namespace brivola
