/*
 * Builds, writes and parses WAVE data laid out as a 44-byte header followed by samples. A Writer
 * is used in the order open(), any number of write() calls, commit(): the header goes out first
 * with a size of zero and is overwritten once the byte count is known. The flag m_ok carries a
 * failure forward, so later writes are refused and commit() cancels instead of replacing the
 * target. Reading loads the whole file into memory and walks its chunks until the samples are
 * found.
 */
#include "platform/wavfile.h"

#include "platform/savefile.h"

#include <QFile>
#include <QtEndian>

namespace brivola::WavFile {

namespace {
void put32(QByteArray &b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}
void put16(QByteArray &b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

QByteArray header(const AudioFormat &format, quint32 dataBytes)
{
    QByteArray h;
    h.reserve(44);
    h.append("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, so 1000 bytes of
    // samples give 1036.
    put32(h, 36 + dataBytes);
    h.append("WAVEfmt ", 8);
    put32(h, 16);
    put16(h, 1); // PCM
    put16(h, quint16(format.channels));
    put32(h, quint32(format.sampleRate));
    put32(h, quint32(format.sampleRate * format.bytesPerFrame()));
    put16(h, quint16(format.bytesPerFrame()));
    put16(h, quint16(format.bitsPerSample));
    h.append("data", 4);
    put32(h, dataBytes);
    return h;
}

QByteArray encode(const PcmAudio &audio)
{
    QByteArray b = header(audio.format, quint32(audio.data.size()));
    b.append(audio.data);
    return b;
}

bool write(const QString &path, const PcmAudio &audio, QString *error)
{
    Writer w;
    return w.open(path, audio.format, error) && w.write(audio.data.constData(), audio.data.size()) && w.commit(error);
}

bool Writer::open(const QString &path, const AudioFormat &format, QString *error)
{
    m_file.setFileName(path);
    m_format = format;
    m_bytes = 0;
    m_ok = m_file.open(QIODevice::WriteOnly);
    if (!m_ok)
        return fail(error, m_file.errorString());
    const QByteArray h = header(format, 0);
    m_ok = m_file.write(h) == h.size();
    return m_ok || fail(error, m_file.errorString());
}

bool Writer::write(const char *data, qsizetype size)
{
    if (!m_ok)
        return false;
    if (size <= 0)
        return true;
    // A WAVE file counts its bytes in 32 bits.
    if (quint64(m_bytes) + quint64(size) > 0xFFFFFFFFull - 36) {
        // The header stores 36 + m_bytes in 32 bits, so a piece that would overflow that sum is
        // refused whole and the file can no longer be committed.
        m_ok = false;
        return false;
    }
    m_ok = m_file.write(data, size) == size;
    if (m_ok)
        m_bytes += quint32(size);
    return m_ok;
}

bool Writer::commit(QString *error)
{
    if (m_ok) {
        // This has the same length as the header written by open(), so only those 44 bytes are
        // replaced and the samples stay put.
        const QByteArray h = header(m_format, m_bytes);
        m_ok = m_file.seek(0) && m_file.write(h) == h.size();
    }
    if (!m_ok) {
        // Taken before cancel(), which works on the same file object and may change its error
        // text.
        const QString reason = m_file.errorString().isEmpty() ? QStringLiteral("The file could not be written.") : m_file.errorString();
        cancel();
        return fail(error, reason);
    }
    QString reason;
    return commitWhole(m_file, &reason) || fail(error, reason);
}

bool read(const QString &path, PcmAudio &audio, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, f.errorString());
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return fail(error, QStringLiteral("not a WAVE file"));
    qsizetype pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (body + qsizetype(size) > b.size())
            return fail(error, QStringLiteral("truncated chunk"));
        if (id == "fmt ") {
            // At least 16 bytes are needed because the last field read below is 2 bytes long at
            // offset 14.
            if (size < 16 || qFromLittleEndian<quint16>(b.constData() + body) != 1)
                return fail(error, QStringLiteral("not PCM"));
            audio.format.channels = qFromLittleEndian<quint16>(b.constData() + body + 2);
            audio.format.sampleRate = int(qFromLittleEndian<quint32>(b.constData() + body + 4));
            audio.format.bitsPerSample = qFromLittleEndian<quint16>(b.constData() + body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return fail(error, QStringLiteral("data before format"));
            audio.data = b.mid(body, size);
            return true;
        }
        // Chunks start at even offsets: a body at 20 with size 5 is followed by a pad byte, so the
        // next chunk is at 26.
        pos = body + size + (size & 1);
    }
    return fail(error, QStringLiteral("no data chunk"));
}

void Writer::cancel()
{
    m_ok = false;
    if (m_file.isOpen()) {
        // After cancelWriting(), commit() discards the temporary file and closes it.
        m_file.cancelWriting();
        m_file.commit();
    }
}

} // namespace brivola::WavFile
