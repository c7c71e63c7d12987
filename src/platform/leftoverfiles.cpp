/*
 * Deletes a folder's files that match the patterns and have gone unmodified long enough, counting
 * only successful deletions.
 */
#include "platform/leftoverfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brivola::LeftoverFiles {

int remove(const QString &folder, const QStringList &patterns)
{
    // QDir takes an empty name as the current directory, where matching files would then be
    // deleted.
    if (folder.isEmpty())
        return 0;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-MinimumAgeSeconds);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files)
        if (f.lastModified() < before && QFile::remove(f.absoluteFilePath()))
            ++removed;
    return removed;
}

} // namespace brivola::LeftoverFiles
