#include "sound/encoderinput.h"

#include "platform/wavfile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace brivola {

namespace {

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

bool EncoderInput::writeConverted(const QString &source, const WavLayout &layout, int channels, QIODevice &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(layout.dataOffset))
        return false;
    const int sampleBytes = layout.bitsPerSample / 8;
    const int frameBytes = sampleBytes * layout.channels;
    const qint64 frames = layout.dataSize / frameBytes;
    AudioFormat format;
    format.sampleRate = layout.sampleRate;
    format.bitsPerSample = 16;
    format.channels = channels;
    const qint64 outBytes = frames * format.bytesPerFrame();
    if (outBytes > qint64(0xFFFFFFFFu) - 36)
        return false; // too long for a WAV header
    if (target.write(WavFile::header(format, quint32(outBytes))) != 44)
        return false;
    QByteArray out;
    for (qint64 done = 0; done < frames;) {
        const qint64 count = qMin(FramesPerBlock, frames - done);
        const QByteArray block = in.read(count * frameBytes);
        if (block.size() != count * frameBytes)
            return false;
        out.resize(count * format.bytesPerFrame());
        auto *samples = reinterpret_cast<qint16 *>(out.data());
        for (qint64 f = 0; f < count; ++f) {
            const char *frame = block.constData() + f * frameBytes;
            if (channels == layout.channels) {
                for (int c = 0; c < channels; ++c)
                    samples[f * channels + c] = qToLittleEndian(qint16(toSixteenBits(frame + c * sampleBytes, sampleBytes)));
            } else {
                const qint32 left = toSixteenBits(frame, sampleBytes);
                const qint32 right = toSixteenBits(frame + sampleBytes, sampleBytes);
                samples[f] = qToLittleEndian(qint16((left + right) / 2));
            }
        }
        if (target.write(out) != out.size())
            return false;
        done += count;
    }
    return true;
}

EncoderInput::Status EncoderInput::prepare(const QString &wavPath, int mode)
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
    if (layout->isEncoderReady() && channels == layout->channels)
        return Ready;

    m_copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/brivola-encode-XXXXXX.wav"));
    if (!m_copy->open() || !writeConverted(wavPath, *layout, channels, *m_copy) || !m_copy->flush()) {
        m_copy.reset();
        return CopyFailed;
    }
    m_copy->close();
    m_path = m_copy->fileName();
    return Ready;
}

} // namespace brivola
