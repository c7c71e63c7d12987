#pragma once
// RIFF WAVE files of PCM audio (the canonical 44-byte header followed by the samples).

#include "platform/audioformat.h"

#include <QByteArray>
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

} // namespace brivola::WavFile
