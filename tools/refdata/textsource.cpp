/*
 * Loads a whole file into memory, directly or from the output of a bzip2 process, and then splits
 * it at line feeds. Both ways end in the same split, so callers need not know how the source was
 * stored. The list is emptied at the start and stays empty on failure.
 */
#include "textsource.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace brivola::refdata {

bool readLines(const QString &path, QList<QByteArray> &lines, QString *error)
{
    lines.clear();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 is missing").arg(path);
        return false;
    }
    QByteArray data;
    if (path.endsWith(QLatin1String(".bz2"))) {
        QProcess bzip2;
        bzip2.start(QStringLiteral("bzip2"), {QStringLiteral("-dc"), path});
        if (!bzip2.waitForStarted()) {
            if (error)
                *error = QStringLiteral("cannot run bzip2 to read %1 (install the Debian package bzip2)").arg(path);
            return false;
        }
        bzip2.closeWriteChannel();
        while (bzip2.waitForReadyRead(-1))
            data += bzip2.readAllStandardOutput();
        bzip2.waitForFinished(-1);
        // Takes what arrived after the last round of the loop.
        data += bzip2.readAllStandardOutput();
        // A damaged archive can yield some output before bzip2 gives up, so the exit code decides
        // and partial data is dropped.
        if (bzip2.exitStatus() != QProcess::NormalExit || bzip2.exitCode() != 0) {
            if (error)
                *error = QStringLiteral("bzip2 could not read %1").arg(path);
            return false;
        }
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString());
            return false;
        }
        data = f.readAll();
    }
    lines = data.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // "a\nb\n" splits into a, b and an empty piece that is no line. An empty file ends up with no
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

} // namespace brivola::refdata
