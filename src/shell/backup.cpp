/*
 * Copies the word database to a dated backup file and reports the outcome as a Result. One entry
 * point builds a target in the program's own backup folder, another from a place the caller chose,
 * and both end in copyDatabase. There the copy is written under a temporary name, reopened and
 * checked, and only then renamed to the target, so the order of these steps matters. Failures come
 * back as text in the Result, which failureText turns into a message.
 */
#include "shell/backup.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/leftoverfiles.h"
#include "platform/programfolder.h"
#include "common/worddatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdio>

namespace brivola::Backup {

namespace {

// Leaves `ok` untouched: only the last lines of copyDatabase set it to true.
Result failure(const QString &target, const QString &error)
{
    Result result;
    result.target = target;
    result.error = error;
    return result;
}

QString sourcePath() { return ProgramFolder::file(QString::fromLatin1(WordDatabase::FileName)); }

} // namespace

QString dateText(const QDate &day) { return Clock::isoDate(day); }

QString defaultTarget(const QDate &day)
{
    return QDir(ProgramFolder::path()).filePath(QString::fromLatin1(FolderName) + QStringLiteral("/dralmen")
                                                + dateText(day) + QStringLiteral(".db"));
}

// The date follows `chosen` directly, with no separator or folder added, so `chosen` is a path
// plus the start of a file name.
QString customTarget(const QString &chosen, const QDate &day)
{
    return chosen + dateText(day) + QStringLiteral(".db");
}

// An empty target becomes "*" and matches the unfinished copies of every backup in the folder;
// otherwise only those of that one file name match.
int removeLeftovers(const QString &folder, const QString &target)
{
    const QString prefix = target.isEmpty() ? QStringLiteral("*") : QFileInfo(target).fileName();
    // <name>.part-<12 hex digits>, and its -journal, -wal and -shm beside it.
    return LeftoverFiles::remove(folder, {prefix + QStringLiteral(".part-????????????*")});
}

int removeLeftovers()
{
    return removeLeftovers(QDir(ProgramFolder::path()).filePath(QString::fromLatin1(FolderName)));
}

Result copyDatabase(const QString &source, const QString &target)
{
    if (!QFileInfo::exists(source))
        return failure(target, QStringLiteral("The word database %1 was not found.").arg(source));
    const QFileInfo targetInfo(target);
    if (!targetInfo.absoluteDir().exists())
        return failure(target, QStringLiteral("The folder %1 does not exist.").arg(targetInfo.absolutePath()));
    // A folder can't be replaced by the final rename, so this is refused before the copying work
    // starts.
    if (targetInfo.isDir())
        return failure(target, QStringLiteral("%1 is a folder.").arg(target));

    removeLeftovers(targetInfo.absolutePath(), targetInfo.absoluteFilePath());
    // The copy is written beside the target, so that the final rename stays on one file system.
    const QString temporary = targetInfo.absoluteFilePath() + QStringLiteral(".part-")
                              + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        Database db;
        if (!db.open(source))
            return failure(target, db.error());
        // VACUUM INTO writes a consistent snapshot, including changes still in a write-ahead log,
        // which copying the file alone could miss. It refuses a target that already has content,
        // hence the fresh random name.
        if (!db.exec(QStringLiteral("VACUUM INTO ?"), {temporary})) {
            // The copy is what is written: a full disk or a place that cannot be written is the
            // copy's, a damaged or busy word database the source's.
            const Database::Failure why = db.failure();
            const QString error = why == Database::Failure::Damaged || why == Database::Failure::Busy
                                      ? db.failureText()
                                  : why == Database::Failure::Other
                                      ? QStringLiteral("The copy %1 could not be written: %2").arg(targetInfo.absoluteFilePath(), db.error())
                                      : db.failureText(targetInfo.absoluteFilePath());
            db.close();
            QFile::remove(temporary);
            return failure(target, error);
        }
    }
    {
        Database copy;
        const bool opened = copy.open(temporary);
        // quick_check gives the single row "ok" for a sound file and a description of the problem
        // otherwise. If opening failed, the text stays empty, so the one comparison below catches
        // both cases.
        const QString check = opened ? copy.scalar(QStringLiteral("PRAGMA quick_check")).toString() : QString();
        const QString error = opened ? QStringLiteral("The copy did not pass the database check: %1").arg(check)
                                     : copy.error();
        // Closed before the removal or rename below, but after `error` has been read from it.
        copy.close();
        if (check != QLatin1String("ok")) {
            QFile::remove(temporary);
            for (const char *side : {"-wal", "-shm", "-journal"})
                QFile::remove(temporary + QLatin1String(side));
            return failure(target, error);
        }
    }
    // rename() replaces an existing target in one step, so a failed backup never leaves half a file.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        return failure(target, QStringLiteral("The copy could not be named %1.").arg(target));
    }
    Result result;
    result.ok = true;
    result.target = targetInfo.absoluteFilePath();
    return result;
}

Result oneClick()
{
    // The name depends only on the day, so a second backup on the same day replaces the first.
    const QString target = defaultTarget(Clock::today());
    const QString folder = QFileInfo(target).absolutePath();
    // copyDatabase refuses a missing folder, so it has to be created first.
    if (!QDir().mkpath(folder))
        return failure(target, QStringLiteral("The folder %1 could not be created.").arg(folder));
    // Clears unfinished copies from other days too; copyDatabase itself looks only for those of
    // its own target.
    removeLeftovers(folder);
    return copyDatabase(sourcePath(), target);
}

// Unlike oneClick, this creates no folder: a missing one is reported as a failure.
Result toCustom(const QString &chosen, const QDate &day)
{
    return copyDatabase(sourcePath(), customTarget(chosen, day));
}

QString failureText(const Result &result)
{
    return QString::fromLatin1(FailedPrefix) + QStringLiteral("\r\n\r\n") + result.error;
}

} // namespace brivola::Backup
