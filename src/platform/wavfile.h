#pragma once
// RIFF WAVE files of PCM audio (the canonical 44-byte header followed by the samples).

#include "platform/audioformat.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace brivola::WavFile {

// The 44-byte header for `dataBytes` bytes of samples in `format`.
QByteArray header(const AudioFormat &format, quint32 dataBytes);
// Header and samples as one block.
QByteArray encode(const PcmAudio &audio);
// Writes a complete file through QSaveFile. Returns false with `error` set when it cannot.
bool write(const QString &path, const PcmAudio &audio, QString *error = nullptr);
// Reads a file written by write() (PCM, 8 or 16 bit); false when it is not such a file.
bool read(const QString &path, PcmAudio &audio, QString *error = nullptr);

// Writes a file piece by piece through QSaveFile; the sizes in the header are filled in when
// the file is committed. Nothing replaces the target unless commit() succeeds.
class Writer {
public:
    bool open(const QString &path, const AudioFormat &format, QString *error = nullptr);
    bool write(const char *data, qsizetype size);
    bool commit(QString *error = nullptr);
    // Drops what was written; the target stays as it was.
    void cancel();
    quint32 dataBytes() const { return m_bytes; }

private:
    QSaveFile m_file;
    AudioFormat m_format;
    quint32 m_bytes = 0;
    bool m_ok = false;
};

} // namespace brivola::WavFile
