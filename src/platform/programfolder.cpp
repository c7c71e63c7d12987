/*
 * Locates the program folder, fills it with missing installed files and turns Windows-style names
 * into paths inside it. ensure() copies from dataDir() to path(); a failed copy does not end the
 * run, and seedingFailure() reports all failures in one message. file() only works out a path and
 * creates nothing, so ensure() has to run first for the folder to be there.
 */
#include "platform/programfolder.h"

#include "platform/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace brivola {

namespace {
// What the learner is told when files of the program folder could not be made: which ones (the
// databases first), why, and that nothing was lost.
QString seedingFailure(const QString &root, QStringList unmade, bool noRoom, const QString &reason, qint64 needed)
{
    // Databases move to the front, so they are the last to fall to the six-name limit below. The
    // stable sort keeps the order otherwise: tips.txt, words.db, help.rtf becomes words.db,
    // tips.txt, help.rtf.
    std::stable_sort(unmade.begin(), unmade.end(), [](const QString &a, const QString &b) {
        return a.endsWith(QLatin1String(".db")) && !b.endsWith(QLatin1String(".db"));
    });
    constexpr qsizetype named = 6;
    QString files = QStringList(unmade.mid(0, named)).join(QStringLiteral(", "));
    if (unmade.size() > named)
        files += QStringLiteral(" and %1 more").arg(unmade.size() - named);
    const QString nothingLost = QStringLiteral("Nothing was lost: no file of yours was changed, and no file was left "
                                               "half-made.");
    // The size is rounded up to whole megabytes and is at least 1: 1572864 bytes (1.5 MB) are
    // shown as 2, and 0 bytes as 1.
    if (noRoom)
        return QStringLiteral("The disk is full: brivola could not make its files in %1 (%2). %3 Make room on the disk "
                              "(about %4 MB), then start brivola again.")
            .arg(root, files, nothingLost)
            .arg(std::max<qint64>(1, (needed + 1024 * 1024 - 1) / (1024 * 1024)));
    return QStringLiteral("brivola could not make its files in %1 (%2): %3. %4")
        .arg(root, files, reason.isEmpty() ? QStringLiteral("the folder cannot be written") : reason, nothingLost);
}
} // namespace

QString ProgramFolder::path()
{
    const QByteArray env = qgetenv("BRIVOLA_HOME");
    // A relative value is resolved against the current directory.
    if (!env.isEmpty())
        return QDir(QString::fromLocal8Bit(env)).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/brivola");
}

QString ProgramFolder::dataDir()
{
    const QByteArray env = qgetenv("BRIVOLA_DATA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // An installed program finds its data beside its prefix; a program run from the build tree
    // finds the build tree's copy.
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exeDir.isEmpty()) {
        // A program in /usr/bin looks in /usr/share/brivola; absolutePath() removes the "..".
        const QString installed = QDir(exeDir).absoluteFilePath(QStringLiteral("../share/brivola"));
        if (QFileInfo::exists(installed))
            return QDir(installed).absolutePath();
    }
    if (QFileInfo::exists(QStringLiteral(BRIVOLA_BUILD_DATA_DIR)))
        return QStringLiteral(BRIVOLA_BUILD_DATA_DIR);
    return QStringLiteral(BRIVOLA_INSTALL_DATA_DIR);
}

QString ProgramFolder::binDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QString();
}

bool ProgramFolder::ensure(QString *error)
{
    const QString root = path();
    QDir dir;
    if (!dir.mkpath(root) || !dir.mkpath(root + QStringLiteral("/InKorg"))) {
        if (error)
            *error = QStringLiteral("The program folder %1 could not be created.").arg(root);
        return false;
    }
    // mkpath() also succeeds on a folder that already exists but cannot be written, so this is
    // checked separately.
    QFileInfo info(root);
    if (!info.isWritable()) {
        if (error)
            *error = QStringLiteral("The program folder %1 is read-only: brivola cannot keep your lists there.").arg(root);
        return false;
    }
    // Seed: copy every installed file that the program folder does not hold yet. Each is made
    // whole or not at all, so a file that could not be made is made at the next start.
    const QString src = dataDir();
    // Without installed data there is nothing to copy, and the folder still counts as ready.
    if (!QFileInfo(src).isDir())
        return true;
    QStringList unmade;
    QString reason;
    bool noRoom = false;
    qint64 needed = 0;
    QDirIterator it(src, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = QDir(src).relativeFilePath(from);
        const QString to = root + QLatin1Char('/') + rel;
        // A file already there is left alone, even if the installed one is newer, since a copy
        // would replace the user's changes.
        if (QFileInfo::exists(to))
            continue;
        QString why;
        // If the subfolder cannot be made, copyWhole() is not called and why stays empty;
        // seedingFailure() then falls back on its general wording unless a later file supplies a
        // reason.
        if (!dir.mkpath(QFileInfo(to).absolutePath()) || !copyWhole(from, to, &why)) {
            unmade.append(rel);
            needed += QFileInfo(from).size();
            noRoom = noRoom || isNoRoomReason(why);
            if (reason.isEmpty())
                reason = why;
            continue;
        }
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (unmade.isEmpty())
        return true;
    if (error)
        *error = seedingFailure(root, unmade, noRoom, reason, needed);
    return false;
}

QString ProgramFolder::file(const QString &name)
{
    // With qrndata.db in the folder, "\QRNdata.mdb" becomes "QRNdata.mdb", then "QRNdata.db", and
    // the loop below returns the path of qrndata.db.
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (rel.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        rel = rel.left(rel.size() - 4) + QStringLiteral(".db");
    // Walk the parts, matching each one case-insensitively against what is there.
    QString current = path();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QDir d(current);
        // An exact match wins; without any match the part keeps its given spelling, so the result
        // can name a file still to be created.
        QString match = part;
        if (!QFileInfo::exists(d.filePath(part))) {
            const QStringList entries = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
        }
        current = d.filePath(match);
    }
    return current;
}

} // namespace brivola
