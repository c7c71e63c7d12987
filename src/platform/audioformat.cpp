/*
 * Turns 16-bit mono samples into PCM of another rate, width or channel count, and maps such
 * formats to list numbers and back. A PcmConverter checks its formats in the constructor and
 * creates a soxr resampler there if the rates differ. convert() then makes floats of the input
 * block by block, directly or through soxr, and encode() writes them as bytes. flush() drains what
 * soxr still holds, so it must follow the last input; convertPcm() runs that whole sequence for
 * one block.
 */
#include "platform/audioformat.h"

#include "platform/dynamiclibrary.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brivola {

namespace {
// Position is meaning here: a format number is computed from the index in this table, and
// RateNames runs parallel to it. Inserting or moving a rate renumbers the formats after it.
constexpr int Rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr const char *RateNames[] = {"8kHz", "11kHz", "12kHz", "16kHz", "22kHz", "24kHz", "32kHz", "44kHz", "48kHz"};
constexpr const char *KindNames[] = {"8BitMono", "8BitStereo", "16BitMono", "16BitStereo"};

// The resampler is mapped when a voice first needs it, so the program starts without it.
struct SoxrApi {
    decltype(&soxr_create) create = nullptr;
    decltype(&soxr_process) process = nullptr;
    decltype(&soxr_delete) destroy = nullptr;
    decltype(&soxr_io_spec) ioSpec = nullptr;
    decltype(&soxr_quality_spec) qualitySpec = nullptr;
};

// The loaded resampler, or null when libsoxr is missing.
const SoxrApi *soxr()
{
    static SoxrApi api;
    static DynamicLibrary library(QStringLiteral("libsoxr.so.0"));
    // A local static is initialised once, even when threads race for it, so a failed load is
    // remembered as well and not tried again while the program runs.
    static const bool loaded = library.load({symbol("soxr_create", api.create), symbol("soxr_process", api.process),
                                             symbol("soxr_delete", api.destroy), symbol("soxr_io_spec", api.ioSpec),
                                             symbol("soxr_quality_spec", api.qualitySpec)});
    return loaded ? &api : nullptr;
}

// Round to nearest, halves away from zero; inline and branch-free enough for the sample loops.
inline int roundToInt(float x)
{
    // The cast cuts towards zero, so half a unit is added away from zero first: 2.5 becomes 3.0
    // and gives 3, -2.5 becomes -3.0 and gives -3.
    return int(x + (x >= 0.0f ? 0.5f : -0.5f));
}
} // namespace

const QList<AudioFormatEntry> &AudioFormats::table()
{
    static const QList<AudioFormatEntry> list = [] {
        QList<AudioFormatEntry> l;
        for (int r = 0; r < 9; ++r) {
            for (int k = 0; k < 4; ++k) {
                // Four kinds per rate: r = 2 and k = 2, 12 kHz in 16-bit mono, give 4 + 8 + 2 =
                // 14.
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
    // The inverse of the numbering in table(). For 39, i is 35: 35 / 4 = 8 picks 48000, 35 % 4 = 3
    // means 16 bits, and the odd index means stereo.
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
    // An empty block takes over the other's format. Otherwise the bytes are joined without any
    // conversion.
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
        const SoxrApi *api = soxr();
        if (!api) {
            m_ok = false;
            return;
        }
        soxr_error_t err = nullptr;
        // soxr resamples a single channel into floats; encode() makes stereo later by writing each
        // sample twice.
        const soxr_io_spec_t io = api->ioSpec(SOXR_INT16_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t q = api->qualitySpec(SOXR_HQ, 0);
        m_soxr = api->create(inputRate, output.sampleRate, 1, &err, &io, &q, nullptr);
        if (err || !m_soxr) {
            m_soxr = nullptr;
            m_ok = false;
        }
    }
}

PcmConverter::~PcmConverter()
{
    if (m_soxr)
        soxr()->destroy(static_cast<soxr_t>(m_soxr));
}

qsizetype PcmConverter::encode(const float *samples, size_t count, char *dst) const
{
    const int channels = m_output.channels;
    auto *p = reinterpret_cast<quint8 *>(dst);
    if (m_output.bitsPerSample == 8) {
        for (size_t i = 0; i < count; ++i) {
            // Unsigned 8-bit audio has its silence at 128: -1.0 gives 0, 0.0 gives 128, and 1.0
            // would give 256, which the clamp holds at 255.
            const int v = std::clamp(roundToInt(samples[i] * 128.0f) + 128, 0, 255);
            for (int c = 0; c < channels; ++c)
                *p++ = quint8(v);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            const int v = std::clamp(roundToInt(samples[i] * 32768.0f), -32768, 32767);
            const quint16 u = quint16(qint16(v));
            for (int c = 0; c < channels; ++c) {
                *p++ = quint8(u & 0xff);
                *p++ = quint8(u >> 8);
            }
        }
    }
    return qsizetype(p - reinterpret_cast<quint8 *>(dst));
}

QByteArray PcmConverter::feed(const qint16 *samples, qsizetype count)
{
    if (m_ok && !m_soxr && m_output.bitsPerSample == 16 && m_output.channels == 1)
        return QByteArray(reinterpret_cast<const char *>(samples), std::max<qsizetype>(count, 0) * 2);
    QByteArray out;
    // convert() grows the array beyond what it fills, so the spare bytes at the end are cut off.
    out.truncate(convert(samples, count, out));
    return out;
}

qsizetype PcmConverter::convert(const qint16 *samples, qsizetype count, QByteArray &buffer)
{
    if (!m_ok || count <= 0)
        return 0;
    // Work in blocks that stay in the cache.
    constexpr qsizetype Block = 4096;
    const double ratio = double(m_output.sampleRate) / m_inputRate;
    // Room for one resampled block with some slack: from 22050 to 48000 Hz, 4096 samples become
    // about 8916, so 8980 floats are reserved.
    const size_t room = std::max(size_t(Block * ratio) + 64, size_t(Block));
    m_buffer.resize(room);
    const qsizetype frameBytes = m_output.bytesPerFrame();
    auto ensure = [&](qsizetype bytes) {
        if (bytes > buffer.size())
            buffer.resize(std::max(bytes, buffer.size() * 2));
    };
    // An estimate for the whole call, so that the loop seldom has to grow the buffer.
    ensure(qsizetype(count * ratio + 64) * frameBytes);
    qsizetype written = 0;
    for (qsizetype offset = 0; offset < count;) {
        const qsizetype n = std::min(Block, count - offset);
        size_t produced = 0;
        if (!m_soxr) {
            for (qsizetype i = 0; i < n; ++i)
                m_buffer[size_t(i)] = samples[offset + i] / 32768.0f;
            produced = size_t(n);
            offset += n;
        } else {
            size_t idone = 0;
            soxr()->process(static_cast<soxr_t>(m_soxr), samples + offset, size_t(n), &idone, m_buffer.data(), room, &produced);
            // soxr may take fewer samples than offered. The offset moves by what it took, and the
            // rest is offered again; a round that neither takes nor yields anything ends the loop.
            offset += qsizetype(idone);
            if (idone == 0 && produced == 0)
                break;
        }
        // soxr can also give out samples held back from earlier calls, so the room is checked
        // again before writing. Growing may move the bytes, which is why buffer.data() is read
        // afresh below.
        ensure(written + qsizetype(produced) * frameBytes);
        written += encode(m_buffer.data(), produced, buffer.data() + written);
    }
    return written;
}

QByteArray PcmConverter::flush()
{
    QByteArrayList pieces;
    if (!m_ok || !m_soxr)
        return {};
    m_buffer.resize(std::max<size_t>(m_buffer.size(), 4096));
    for (;;) {
        size_t odone = 0;
        // A null input tells soxr that the stream has ended. It is asked again until it yields
        // nothing, since its remainder may exceed one buffer.
        soxr()->process(static_cast<soxr_t>(m_soxr), nullptr, 0, nullptr, m_buffer.data(), m_buffer.size(), &odone);
        if (odone == 0)
            break;
        QByteArray piece(qsizetype(odone) * m_output.bytesPerFrame(), Qt::Uninitialized);
        encode(m_buffer.data(), odone, piece.data());
        pieces.append(piece);
    }
    return pieces.join();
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
