/*
 * Builds paths inside one folder, lists its files and deletes them. Listing and deleting both
 * start from path(), which is worked out again on each call. The picture listing filters the
 * sorted result of files(), so the two listings share one order.
 */
#include "printing/capturefolder.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace brivola::CaptureFolder {

QString path()
{
    return ProgramFolder::file(QStringLiteral("InKorg"));
}

QString filePath(const QString &name)
{
    return QDir(path()).filePath(name);
}

QString pictureName(int number)
{
    return QString::number(number) + QStringLiteral(".bmp");
}

bool deletePictures(QString *error)
{
    QDir dir(path());
    if (!dir.exists()) {
        if (!QDir().mkpath(dir.path())) {
            if (error)
                *error = QStringLiteral("the folder %1 cannot be created").arg(dir.path());
            return false;
        }
        return true;
    }
    bool ok = true;
    // Name filters compare without regard to case, so "X.BMP" goes too.
    const QStringList all = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden);
    for (const QString &name : all) {
        QFile file(dir.filePath(name));
        // remove() stands first so that it runs for each file even after a failure; ok then lets
        // only the first reason through.
        if (!file.remove() && ok) {
            ok = false;
            if (error)
                *error = file.errorString();
        }
    }
    return ok;
}

bool deleteFile(const QString &name)
{
    // Separators and dot names are refused before the name is joined to the folder's path, since
    // they could lead out of it.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..")
        || name == QStringLiteral("."))
        return false;
    const QString file = filePath(name);
    // A subfolder or a missing file ends here.
    if (!QFileInfo(file).isFile())
        return false;
    return QFile::remove(file);
}

void sortByName(QStringList &names)
{
    // Names that differ only in case compare equal and keep the order they came in.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QStringList files()
{
    QStringList names = QDir(path()).entryList(QDir::Files);
    sortByName(names);
    return names;
}

QStringList pictureFiles()
{
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("rle"),
                                      QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("wmf"),
                                      QStringLiteral("emf"), QStringLiteral("ico"), QStringLiteral("cur")};
    QStringList out;
    // suffix() is the part after the last dot, so "a.b.JPG" is tested as "JPG" and matches.
    for (const QString &name : files())
        if (suffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
            out << name;
    return out;
}

} // namespace brivola::CaptureFolder
