#include "platform/audioformat.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brivola {

namespace {
constexpr int Rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr const char *RateNames[] = {"8kHz", "11kHz", "12kHz", "16kHz", "22kHz", "24kHz", "32kHz", "44kHz", "48kHz"};
constexpr const char *KindNames[] = {"8BitMono", "8BitStereo", "16BitMono", "16BitStereo"};
} // namespace

const QList<AudioFormatEntry> &AudioFormats::table()
{
    static const QList<AudioFormatEntry> list = [] {
        QList<AudioFormatEntry> l;
        for (int r = 0; r < 9; ++r) {
            for (int k = 0; k < 4; ++k) {
                const int number = FirstNumber + r * 4 + k;
                QString caption = QString::fromLatin1(RateNames[r]) + QString::fromLatin1(KindNames[k]);
                // The list has always shown this one entry with a doubled unit.
                if (number == 14)
                    caption = QStringLiteral("12kHzHz16BitMono");
                l.append({caption, number});
            }
        }
        return l;
    }();
    return list;
}

std::optional<AudioFormat> AudioFormats::fromNumber(int number)
{
    if (number < FirstNumber || number > LastNumber)
        return std::nullopt;
    const int i = number - FirstNumber;
    AudioFormat f;
    f.sampleRate = Rates[i / 4];
    f.bitsPerSample = (i % 4) < 2 ? 8 : 16;
    f.channels = (i % 2) == 0 ? 1 : 2;
    return f;
}

int AudioFormats::numberOf(const AudioFormat &format)
{
    for (int n = FirstNumber; n <= LastNumber; ++n)
        if (fromNumber(n) == format)
            return n;
    return 0;
}

void PcmAudio::append(const PcmAudio &other)
{
    if (data.isEmpty())
        format = other.format;
    data.append(other.data);
}

PcmConverter::PcmConverter(int inputRate, const AudioFormat &output)
    : m_inputRate(inputRate), m_output(output)
{
    if (inputRate <= 0 || output.sampleRate <= 0 || (output.bitsPerSample != 8 && output.bitsPerSample != 16)
        || (output.channels != 1 && output.channels != 2)) {
        m_ok = false;
        return;
    }
    if (inputRate != output.sampleRate) {
        soxr_error_t err = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
        m_soxr = soxr_create(inputRate, output.sampleRate, 1, &err, &io, &q, nullptr);
        if (err || !m_soxr) {
            m_soxr = nullptr;
            m_ok = false;
        }
    }
}

PcmConverter::~PcmConverter()
{
    if (m_soxr)
        soxr_delete(static_cast<soxr_t>(m_soxr));
}

QByteArray PcmConverter::encode(const float *samples, size_t count) const
{
    const int channels = m_output.channels;
    QByteArray out;
    if (m_output.bitsPerSample == 8) {
        out.resize(qsizetype(count) * channels);
        auto *p = reinterpret_cast<quint8 *>(out.data());
        for (size_t i = 0; i < count; ++i) {
            const int v = std::clamp(int(std::lround(samples[i] * 128.0f)) + 128, 0, 255);
            for (int c = 0; c < channels; ++c)
                *p++ = quint8(v);
        }
    } else {
        out.resize(qsizetype(count) * channels * 2);
        auto *p = reinterpret_cast<quint8 *>(out.data());
        for (size_t i = 0; i < count; ++i) {
            const int v = std::clamp(int(std::lround(samples[i] * 32768.0f)), -32768, 32767);
            const quint16 u = quint16(qint16(v));
            for (int c = 0; c < channels; ++c) {
                *p++ = quint8(u & 0xff);
                *p++ = quint8(u >> 8);
            }
        }
    }
    return out;
}

QByteArray PcmConverter::feed(const qint16 *samples, qsizetype count)
{
    if (!m_ok || count <= 0)
        return {};
    if (!m_soxr) {
        if (m_output.bitsPerSample == 16 && m_output.channels == 1)
            return QByteArray(reinterpret_cast<const char *>(samples), count * 2);
        std::vector<float> f(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            f[size_t(i)] = samples[i] / 32768.0f;
        return encode(f.data(), f.size());
    }
    const double ratio = double(m_output.sampleRate) / m_inputRate;
    std::vector<float> out(size_t(std::ceil(count * ratio)) + 64);
    QByteArray result;
    size_t offset = 0;
    while (offset < size_t(count)) {
        size_t idone = 0;
        size_t odone = 0;
        soxr_process(static_cast<soxr_t>(m_soxr), samples + offset, size_t(count) - offset, &idone,
                     out.data(), out.size(), &odone);
        result.append(encode(out.data(), odone));
        offset += idone;
        if (idone == 0 && odone == 0)
            break;
    }
    return result;
}

QByteArray PcmConverter::flush()
{
    if (!m_ok || !m_soxr)
        return {};
    std::vector<float> out(4096);
    QByteArray result;
    for (;;) {
        size_t odone = 0;
        soxr_process(static_cast<soxr_t>(m_soxr), nullptr, 0, nullptr, out.data(), out.size(), &odone);
        if (odone == 0)
            break;
        result.append(encode(out.data(), odone));
    }
    return result;
}

PcmAudio convertPcm(const qint16 *samples, qsizetype count, int inputRate, const AudioFormat &output)
{
    PcmConverter c(inputRate, output);
    PcmAudio a;
    a.format = output;
    a.data = c.feed(samples, count);
    a.data.append(c.flush());
    return a;
}

} // namespace brivola
