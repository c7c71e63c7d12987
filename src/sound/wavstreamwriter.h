#pragma once
// A WAV file written while it is spoken: samples are appended as they come, the header is completed
// when the file is committed. The file goes through QSaveFile, so a run that is cancelled or
// fails leaves the file that was there before untouched.

#include "platform/audioformat.h"

#include <QSaveFile>
#include <QString>
#include <memory>

namespace brivola {

class WavStreamWriter {
public:
    WavStreamWriter() = default;
    ~WavStreamWriter();
    WavStreamWriter(const WavStreamWriter &) = delete;
    WavStreamWriter &operator=(const WavStreamWriter &) = delete;

    // Starts the file; false with the reason when it cannot be created.
    bool open(const QString &path, const AudioFormat &format, QString *error = nullptr);
    bool isOpen() const { return m_file != nullptr; }
    const AudioFormat &format() const { return m_format; }

    // Appends samples in the file's format (whole frames).
    bool append(const QByteArray &pcm);
    // Appends silence up to `frame` (nothing when the file is already that long).
    bool padTo(qint64 frame);
    qint64 frames() const { return m_dataBytes / m_format.bytesPerFrame(); }

    // Completes the header and puts the file in place.
    bool commit(QString *error = nullptr);
    // Drops what was written; the file that was there before stays.
    void cancel();

private:
    bool fail(const QString &reason);

    std::unique_ptr<QSaveFile> m_file;
    AudioFormat m_format;
    qint64 m_dataBytes = 0;
    QString m_error;
};

} // namespace brivola
