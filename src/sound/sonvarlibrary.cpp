/*
 * Finds the encoder library among a list of candidates and forwards calls to its two functions.
 * Both wrappers go through load(), which does its search on the first call and afterwards repeats
 * the same outcome. Callers tell a failed load from a library result by `ok`, and errorString()
 * then gives the reasons collected on the way.
 */
#include "sound/sonvarlibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef BRIVOLA_INSTALL_LIB_DIR
#define BRIVOLA_INSTALL_LIB_DIR ""
#endif

namespace brivola {

namespace {
constexpr const char *FileName = "libsonvar.so";
}

SonvarLibrary::SonvarLibrary(QStringList candidates)
    : m_candidates(std::move(candidates))
{
}

SonvarLibrary &SonvarLibrary::shared()
{
    static SonvarLibrary library;
    return library;
}

QStringList SonvarLibrary::defaultCandidates()
{
    QStringList out;
    // The list is fixed at construction, so an object built before the QCoreApplication has no
    // candidate in the program's lib folder.
    if (QCoreApplication::instance())
        out << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + QLatin1String(FileName);
    const QString installed = QString::fromUtf8(BRIVOLA_INSTALL_LIB_DIR);
    if (!installed.isEmpty())
        out << installed + QLatin1Char('/') + QLatin1String(FileName);
    out << QStringLiteral("sonvar"); // the system's library search
    return out;
}

bool SonvarLibrary::load()
{
    if (m_tried)
        return isLoaded();
    // Set before the search, so a failure is final too: later calls return false without trying
    // again.
    m_tried = true;
    QStringList reasons;
    for (const QString &candidate : m_candidates) {
        // A candidate with a slash is a file that must exist; a bare name goes unchanged to the
        // system's search.
        const bool path = candidate.contains(QLatin1Char('/'));
        if (path && !QFileInfo::exists(candidate))
            continue;
        m_library.setFileName(path ? QFileInfo(candidate).absoluteFilePath() : candidate);
        if (!m_library.load()) {
            reasons << m_library.errorString();
            continue;
        }
        m_setVbr = reinterpret_cast<SetVbrFn>(m_library.resolve("SetVBR"));
        m_encode = reinterpret_cast<EncodeFn>(m_library.resolve("EncodeMp3"));
        if (isLoaded()) {
            m_error.clear();
            return true;
        }
        reasons << QStringLiteral("%1 lacks SetVBR or EncodeMp3").arg(m_library.fileName());
        // Cleared before unloading, since a function that was found would otherwise leave a
        // pointer into the unloaded library.
        m_setVbr = nullptr;
        m_encode = nullptr;
        m_library.unload();
    }
    if (reasons.isEmpty())
        reasons << QStringLiteral("%1 was not found").arg(QLatin1String(FileName));
    m_error = reasons.join(QStringLiteral("; "));
    return false;
}

int32_t SonvarLibrary::SetVBR(int32_t enable, int32_t quality, int32_t method, int32_t maxBitrate, bool *ok)
{
    const bool loaded = load();
    if (ok)
        *ok = loaded;
    return loaded ? m_setVbr(enable, quality, method, maxBitrate) : 0;
}

int32_t SonvarLibrary::EncodeMp3(const QString &wavPath, const QString &mp3Path, int32_t bitrate, int32_t sampleRate,
                                 int32_t mode, ProgressFunction *progress, bool *ok)
{
    const bool loaded = load();
    if (ok)
        *ok = loaded;
    if (!loaded)
        return 0;
    // These arrays own the bytes behind the pointers and must live until the encoder returns.
    const QByteArray wav = wavPath.toUtf8();
    const QByteArray mp3 = mp3Path.toUtf8();
    return m_encode(wav.constData(), mp3.constData(), bitrate, sampleRate, mode, progress);
}

} // namespace brivola
