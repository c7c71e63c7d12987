#pragma once
// The MP3 encoder library libsonvar.so, loaded by name the first time one of its two functions
// is called and kept loaded for the rest of the process, so the VBR settings it stores survive
// from one encoding to the next. It is looked for in the program's lib folder (beside bin/ in the
// build tree and when installed), then in the installed lib folder, then by the system's search.

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace brivola {

class SonvarLibrary {
public:
    using ProgressFunction = int32_t (*)(int32_t percent);

    // A library looked for in `candidates` (full paths or bare names), in order.
    explicit SonvarLibrary(QStringList candidates = defaultCandidates());
    SonvarLibrary(const SonvarLibrary &) = delete;
    SonvarLibrary &operator=(const SonvarLibrary &) = delete;

    // The library of the program (one per process).
    static SonvarLibrary &shared();
    static QStringList defaultCandidates();

    // Loads it (once); false with the reason when no candidate could be loaded or it lacks one
    // of its functions.
    bool load();
    bool isLoaded() const { return m_setVbr != nullptr && m_encode != nullptr; }
    QString errorString() const { return m_error; }

    // The library's functions; `ok` is false (result 0) when the library could not be loaded.
    int32_t SetVBR(int32_t enable, int32_t quality, int32_t method, int32_t maxBitrate, bool *ok = nullptr);
    // Paths go as UTF-8. `progress` points to a cell holding the progress function.
    int32_t EncodeMp3(const QString &wavPath, const QString &mp3Path, int32_t bitrate, int32_t sampleRate,
                      int32_t mode, ProgressFunction *progress, bool *ok = nullptr);

private:
    using SetVbrFn = int32_t (*)(int32_t, int32_t, int32_t, int32_t);
    using EncodeFn = int32_t (*)(const char *, const char *, int32_t, int32_t, int32_t, ProgressFunction *);

    QStringList m_candidates;
    QLibrary m_library;
    SetVbrFn m_setVbr = nullptr;
    EncodeFn m_encode = nullptr;
    bool m_tried = false;
    QString m_error;
};

} // namespace brivola
