/*
 * Finds and loads a shared library at run time and fills the caller's function pointers from it.
 * load() makes a single attempt: loadFirstCandidate() goes through the candidates in order, then
 * the symbols are looked up and handed to their targets. The outcome and its message stay in the
 * object for later calls.
 */
#include "platform/dynamiclibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef BRIVOLA_INSTALL_LIB_DIR
#define BRIVOLA_INSTALL_LIB_DIR ""
#endif

namespace brivola {

QStringList programModuleCandidates(const QString &fileName)
{
    QStringList out;
    // applicationDirPath() needs the application object, so a list built before it exists lacks
    // this folder.
    if (QCoreApplication::instance())
        out << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + fileName;
    const QString installed = QString::fromUtf8(BRIVOLA_INSTALL_LIB_DIR);
    if (!installed.isEmpty())
        out << installed + QLatin1Char('/') + fileName;
    out << fileName;
    return out;
}

DynamicLibrary::DynamicLibrary(const QString &fileName) : m_candidates{fileName} {}

DynamicLibrary::DynamicLibrary(QStringList candidates) : m_candidates(std::move(candidates)) {}

bool DynamicLibrary::loadFirstCandidate()
{
    QStringList reasons;
    for (const QString &candidate : m_candidates) {
        const bool isPath = candidate.contains(QLatin1Char('/'));
        // A path without a file adds no reason; if nothing else was tried, the message says "it is
        // not installed."
        if (isPath && !QFileInfo::exists(candidate))
            continue;
        m_library.setFileName(isPath ? QFileInfo(candidate).absoluteFilePath() : candidate);
        if (m_library.load())
            return true;
        reasons << m_library.errorString();
    }
    const QString name = m_candidates.isEmpty() ? QString() : QFileInfo(m_candidates.last()).fileName();
    m_error = QStringLiteral("The library %1 could not be loaded: %2")
                  .arg(name, reasons.isEmpty() ? QStringLiteral("it is not installed.") : reasons.join(QStringLiteral("; ")));
    return false;
}

bool DynamicLibrary::load(std::initializer_list<Symbol> symbols, QString *error)
{
    if (!m_tried) {
        // Set before the attempt, so a failure is final, and pointers passed to a later call are
        // not filled. There is no lock here: ModuleEntry calls under call_once, the speech engine
        // under its own mutex.
        m_tried = true;
        if (loadFirstCandidate()) {
            QStringList missing;
            for (const Symbol &s : symbols) {
                const QFunctionPointer p = m_library.resolve(s.name);
                if (!p)
                    missing << QString::fromLatin1(s.name);
                // Symbols found are assigned even when another is missing, so use the targets only
                // after load() returned true.
                s.assign(p);
            }
            if (missing.isEmpty())
                m_loaded = true;
            else
                m_error = QStringLiteral("The library %1 lacks %2.")
                              .arg(QFileInfo(m_library.fileName()).fileName(), missing.join(QStringLiteral(", ")));
        }
    }
    if (!m_loaded && error)
        *error = m_error;
    return m_loaded;
}

} // namespace brivola
