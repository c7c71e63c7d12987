#include "sound/wavstreamwriter.h"

#include "platform/savefile.h"
#include "platform/wavfile.h"

#include <QFileInfo>
#include <limits>

namespace brivola {

namespace {
// The header's sizes are 32-bit: the data may not make the RIFF size overflow.
constexpr qint64 MaxDataBytes = qint64(std::numeric_limits<quint32>::max()) - 36;
constexpr qint64 SilenceBlock = 64 * 1024;
} // namespace

WavStreamWriter::~WavStreamWriter()
{
    cancel();
}

bool WavStreamWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool WavStreamWriter::open(const QString &path, const AudioFormat &format, QString *error)
{
    cancel();
    m_error.clear();
    m_format = format;
    m_dataBytes = 0;
    // A device, a pipe or a folder is never replaced by a recording; saying so is clearer than the
    // failure of the temporary file that would be made beside it.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        if (error)
            *error = QStringLiteral("%1 is not a regular file.").arg(target.fileName());
        return false;
    }
    auto file = std::make_unique<QSaveFile>(path);
    const QByteArray header = WavFile::header(format, 0);
    // Unbuffered: every write reaches the disk at once, so a full disk is told by the write that
    // meets it and not by a later flush without a reason.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(*file, header.constData(), header.size())) {
        if (error)
            *error = file->errorString();
        file->cancelWriting();
        return false;
    }
    m_file = std::move(file);
    return true;
}

bool WavStreamWriter::append(const QByteArray &pcm)
{
    if (!m_file)
        return false;
    if (pcm.isEmpty())
        return true;
    if (m_dataBytes + pcm.size() > MaxDataBytes)
        return fail(QStringLiteral("the recording is too long for a WAV file"));
    if (!writeAll(*m_file, pcm.constData(), pcm.size()))
        return fail(m_file->errorString());
    m_dataBytes += pcm.size();
    return true;
}

bool WavStreamWriter::padTo(qint64 frame)
{
    if (!m_file)
        return false;
    qint64 missing = (frame - frames()) * m_format.bytesPerFrame();
    // Silence of 8-bit samples is the middle value.
    const char level = m_format.bitsPerSample == 8 ? char(0x80) : char(0);
    while (missing > 0) {
        const qint64 n = std::min(missing, SilenceBlock);
        if (!append(QByteArray(n, level)))
            return false;
        missing -= n;
    }
    return true;
}

bool WavStreamWriter::commit(QString *error)
{
    if (!m_file) {
        if (error)
            *error = m_error;
        return false;
    }
    const QByteArray header = WavFile::header(m_format, quint32(m_dataBytes));
    bool ok = m_error.isEmpty();
    if (ok)
        ok = m_file->seek(0) && writeAll(*m_file, header.constData(), header.size());
    if (ok) {
        ok = commitWhole(*m_file, &m_error);
    } else {
        if (m_error.isEmpty())
            m_error = m_file->errorString();
        m_file->cancelWriting();
    }
    if (!ok && error)
        *error = m_error;
    m_file.reset();
    return ok;
}

void WavStreamWriter::cancel()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

} // namespace brivola
