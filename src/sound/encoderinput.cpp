#include "sound/encoderinput.h"

#include "platform/audioformat.h"
#include "platform/leftoverfiles.h"
#include "platform/wavfile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <vector>

namespace brivola {

namespace {

// The converted copy in the temporary folder, and what finds the copies of killed conversions.
const QString CopyTemplate = QStringLiteral("brivola-encode-XXXXXX.wav");
const QStringList CopyPatterns{QStringLiteral("brivola-encode-??????.wav")};

constexpr quint16 PcmFormat = 1;
constexpr quint16 ExtensibleFormat = 0xFFFE;
// Frames converted at a time.
constexpr qint64 FramesPerBlock = 16384;

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// One sample of `bytes` bytes (little-endian; 8-bit samples are unsigned) as a 16-bit sample.
qint32 toSixteenBits(const char *sample, int bytes)
{
    if (bytes == 1)
        return (qint32(static_cast<unsigned char>(sample[0])) - 128) * 256;
    // The two most significant bytes are the 16-bit sample.
    return qint16(quint16(static_cast<unsigned char>(sample[bytes - 2]))
                  | quint16(static_cast<unsigned char>(sample[bytes - 1]) << 8));
}

} // namespace

std::optional<WavLayout> readWavLayout(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    WavLayout layout;
    layout.fileSize = file.size();
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return layout;
    bool haveFormat = false;
    qint64 at = 12;
    while (at + 8 <= layout.fileSize) {
        if (!file.seek(at))
            break;
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            break;
        const qint64 size = le32(chunk, 4);
        const qint64 body = at + 8;
        if (chunk.startsWith("fmt ") && size >= 16) {
            const QByteArray fmt = file.read(qMin<qint64>(size, 40));
            if (fmt.size() < 16)
                break;
            quint16 tag = le16(fmt, 0);
            if (tag == ExtensibleFormat && fmt.size() >= 26)
                tag = le16(fmt, 24); // the first two bytes of the sub-format's GUID
            layout.pcm = tag == PcmFormat;
            layout.channels = le16(fmt, 2);
            layout.sampleRate = int(le32(fmt, 4));
            layout.bitsPerSample = le16(fmt, 14);
            haveFormat = true;
        } else if (chunk.startsWith("data")) {
            layout.dataOffset = body;
            // A size that runs past the end (a file still being written, or 0xFFFFFFFF) is cut.
            layout.dataSize = qMin(size, layout.fileSize - body);
            layout.pcm = layout.pcm && haveFormat;
            return layout;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    layout.pcm = false;
    return layout;
}

bool EncoderInput::writeConverted(const QString &source, const WavLayout &layout, int channels, QIODevice &target,
                                  int sampleRate)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(layout.dataOffset))
        return false;
    const int sampleBytes = layout.bitsPerSample / 8;
    const int frameBytes = sampleBytes * layout.channels;
    const qint64 frames = layout.dataSize / frameBytes;
    AudioFormat format;
    format.sampleRate = sampleRate > 0 ? sampleRate : layout.sampleRate;
    format.bitsPerSample = 16;
    format.channels = channels;

    // Another rate: every channel goes through a resampler of its own, so the words keep their
    // speed and pitch at the new rate.
    std::vector<std::unique_ptr<PcmConverter>> resamplers;
    if (format.sampleRate != layout.sampleRate) {
        for (int c = 0; c < channels; ++c) {
            resamplers.push_back(std::make_unique<PcmConverter>(layout.sampleRate, AudioFormat{format.sampleRate, 16, 1}));
            if (!resamplers.back()->ok())
                return false;
        }
    }

    // The header is completed when the length of the samples is known.
    if (target.write(WavFile::header(format, 0)) != 44)
        return false;
    qint64 outBytes = 0;
    auto put = [&](const QByteArray &bytes) {
        if (outBytes + bytes.size() > qint64(0xFFFFFFFFu) - 36) // too long for a WAV header
            return false;
        if (target.write(bytes) != bytes.size())
            return false;
        outBytes += bytes.size();
        return true;
    };
    // Resampled channels wait here until all of them have the same frames ready.
    std::vector<QByteArray> pending(resamplers.size());
    auto putResampled = [&]() {
        qsizetype ready = std::numeric_limits<qsizetype>::max();
        for (const QByteArray &p : pending)
            ready = qMin(ready, p.size() / 2);
        QByteArray out(ready * channels * 2, Qt::Uninitialized);
        for (int c = 0; c < channels; ++c) {
            const char *from = pending[c].constData();
            for (qsizetype f = 0; f < ready; ++f)
                std::memcpy(out.data() + (f * channels + c) * 2, from + f * 2, 2);
            pending[c].remove(0, ready * 2);
        }
        return put(out);
    };

    QList<qint16> samples;
    QList<qint16> channel;
    QByteArray out;
    for (qint64 done = 0; done < frames;) {
        const qint64 count = qMin(FramesPerBlock, frames - done);
        const QByteArray block = in.read(count * frameBytes);
        if (block.size() != count * frameBytes)
            return false;
        samples.resize(count * channels);
        for (qint64 f = 0; f < count; ++f) {
            const char *frame = block.constData() + f * frameBytes;
            if (channels == layout.channels) {
                for (int c = 0; c < channels; ++c)
                    samples[f * channels + c] = qint16(toSixteenBits(frame + c * sampleBytes, sampleBytes));
            } else {
                const qint32 left = toSixteenBits(frame, sampleBytes);
                const qint32 right = toSixteenBits(frame + sampleBytes, sampleBytes);
                samples[f] = qint16((left + right) / 2);
            }
        }
        if (resamplers.empty()) {
            out.resize(samples.size() * 2);
            for (qsizetype i = 0; i < samples.size(); ++i)
                qToLittleEndian(samples[i], out.data() + i * 2);
            if (!put(out))
                return false;
        } else {
            channel.resize(count);
            for (int c = 0; c < channels; ++c) {
                for (qint64 f = 0; f < count; ++f)
                    channel[f] = samples[f * channels + c];
                pending[c] += resamplers[c]->feed(channel.constData(), count);
            }
            if (!putResampled())
                return false;
        }
        done += count;
    }
    if (!resamplers.empty()) {
        for (int c = 0; c < channels; ++c)
            pending[c] += resamplers[c]->flush();
        if (!putResampled())
            return false;
    }
    return target.seek(0) && target.write(WavFile::header(format, quint32(outBytes))) == 44;
}

EncoderInput::Status EncoderInput::prepare(const QString &wavPath, int mode, int sampleRate)
{
    m_copy.reset();
    m_path = wavPath;
    m_mode = mode;
    const std::optional<WavLayout> layout = readWavLayout(wavPath);
    if (!layout)
        return CannotOpen;
    const int bits = layout->bitsPerSample;
    if (!layout->pcm || layout->channels < 1 || layout->channels > 2 || bits < 8 || bits > 32 || bits % 8 != 0)
        return Unsupported;
    // A mono recording makes a mono MP3; a stereo one chosen for a mono MP3 is mixed down.
    const int channels = layout->channels == 1 || mode == MonoMode ? 1 : 2;
    if (layout->channels == 1)
        m_mode = MonoMode;
    // The library takes the samples at the rate it is given: a file at another rate is resampled.
    const int rate = sampleRate > 0 && layout->sampleRate > 0 ? sampleRate : layout->sampleRate;
    if (layout->isEncoderReady() && channels == layout->channels && rate == layout->sampleRate)
        return Ready;

    m_copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QLatin1Char('/') + CopyTemplate);
    if (!m_copy->open() || !writeConverted(wavPath, *layout, channels, *m_copy, rate) || !m_copy->flush()) {
        m_copy.reset();
        return CopyFailed;
    }
    m_copy->close();
    m_path = m_copy->fileName();
    return Ready;
}

int EncoderInput::removeLeftoverCopies()
{
    return LeftoverFiles::remove(QDir::tempPath(), CopyPatterns);
}

} // namespace brivola
