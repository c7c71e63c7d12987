#pragma once
// The WAV file that the MP3 encoder library reads: 16-bit PCM samples right after a 44-byte
// header, with as many channels as the MP3 mode expects. Any other PCM WAV file (8, 24 or 32 bits
// a sample, further chunks around the samples, stereo for a mono MP3) is copied into that form
// first, so the encoder never takes header bytes or half samples for sound.

#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <optional>

namespace brivola {

struct WavLayout {
    bool pcm = false; // integer PCM (plain or in an extensible format chunk)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0; // where the samples begin
    qint64 dataSize = 0;   // bytes of samples (cut to what the file holds)
    qint64 fileSize = 0;

    // 16-bit samples right after a 44-byte header and nothing after them.
    bool isEncoderReady() const
    {
        return pcm && bitsPerSample == 16 && dataOffset == 44 && dataOffset + dataSize == fileSize;
    }
};

// The layout of a WAV file's RIFF chunks; nullopt when the file cannot be opened. A file that is
// no RIFF WAVE file, or lacks its format or data chunk, gives a layout with pcm false.
std::optional<WavLayout> readWavLayout(const QString &path);

class EncoderInput {
public:
    static constexpr int MonoMode = 3;

    enum Status {
        Ready,       // path() and mode() are what the library is to be given
        CannotOpen,  // the WAV file cannot be opened
        Unsupported, // no integer PCM of 8 to 32 bits with one or two channels
        CopyFailed,  // the converted copy could not be written
    };

    // Prepares `wavPath` for an MP3 in `mode` (0 stereo .. 3 mono, as the library counts). A mono
    // file is encoded as a mono MP3 whatever the mode; a stereo file for a mono MP3 is mixed down.
    // With a `sampleRate` (0: the file's own), a file at another rate is resampled to it.
    Status prepare(const QString &wavPath, int mode, int sampleRate = 0);
    QString path() const { return m_path; }
    int mode() const { return m_mode; }
    bool isCopy() const { return m_copy != nullptr; }

    // Writes the samples of `source` (described by `layout`) as a 16-bit PCM WAV file with
    // `channels` channels (the source's own, or 1 to mix two down) at `sampleRate` (0: the
    // source's own). `target` must be seekable: the header is completed at the end.
    static bool writeConverted(const QString &source, const WavLayout &layout, int channels, QIODevice &target,
                               int sampleRate = 0);

    // Removes the converted copies that conversions stopped by a signal left in the temporary
    // folder (those of the last minute stay: another brivola may still be encoding them).
    // Returns how many went.
    static int removeLeftoverCopies();

private:
    std::unique_ptr<QTemporaryFile> m_copy;
    QString m_path;
    int m_mode = 0;
};

} // namespace brivola
