#include "platform/wavfile.h"

#include <QFile>
#include <QSaveFile>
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
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(error, f.errorString());
    const QByteArray h = header(audio.format, quint32(audio.data.size()));
    if (f.write(h) != h.size() || f.write(audio.data) != audio.data.size())
        return fail(error, f.errorString());
    if (!f.commit())
        return fail(error, f.errorString());
    return true;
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
        pos = body + size + (size & 1);
    }
    return fail(error, QStringLiteral("no data chunk"));
}

} // namespace brivola::WavFile
