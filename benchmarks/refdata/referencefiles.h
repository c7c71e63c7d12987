#pragma once
// The reference databases the build made (build tree's share/brivola, or $BRIVOLA_DATA_DIR), as
// private copies for the benchmarks: opening a database switches it to WAL, which must not touch
// the build's own files.

#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace brivola::bench {

inline QString dataFile(const char *name)
{
    static QTemporaryDir copies;
    const QByteArray env = qgetenv("BRIVOLA_DATA_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral(BRIVOLA_BUILD_DATA_DIR) : QString::fromLocal8Bit(env);
    const QString source = QDir(dir).filePath(QString::fromLatin1(name));
    const QString copy = QDir(copies.path()).filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(copy) && QFileInfo::exists(source))
        QFile::copy(source, copy);
    return copy;
}

// Opens a reference database once per benchmark; false (and the benchmark skipped) when missing.
inline bool openData(benchmark::State &state, Database &db, const char *name)
{
    const QString file = dataFile(name);
    if (!QFileInfo::exists(file) || !db.open(file)) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 is missing: build the reference data first").arg(file)));
        return false;
    }
    return true;
}

} // namespace brivola::bench
