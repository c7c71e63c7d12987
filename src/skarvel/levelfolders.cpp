/*
 * Finds the level files of a game and turns them into a catalogue of levels with three menus.
 * Listing gathers paths, sizes and times; reading then builds a Level from each listed path and
 * adds a menu entry that points to it by index. The order of the list therefore sets the order of
 * the levels, and only the menus are sorted. A progress callback can stop the reading early, and
 * the indexes of the shorter catalogue still hold.
 */
#include "levelfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace skarvel {

namespace {

void listFolder(const QString &folder, const QString &extension, LevelMenu menu, QList<LevelFileEntry> &files)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // QDir name filters ignore case unless told otherwise, so "A.LVL" is found too. Unsorted
    // leaves the order to the file system.
    const QFileInfoList found =
        dir.entryInfoList({QStringLiteral("*") + extension}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : found) {
        if (!file.fileName().endsWith(extension, Qt::CaseInsensitive))
            continue;
        files.append({dir.filePath(file.fileName()), menu, file.size(),
                      file.lastModified().toMSecsSinceEpoch()});
    }
}

void sortMenu(QList<LevelMenuEntry> &menu)
{
    // Names that differ only in case count as equal, and the stable sort keeps those in reading
    // order: "abc" from a .bfg stays ahead of "ABC" from a .lvl.
    std::stable_sort(menu.begin(), menu.end(), [](const LevelMenuEntry &a, const LevelMenuEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

QList<LevelFileEntry> listLevelFiles(const QString &programFolder)
{
    QList<LevelFileEntry> files;
    const QString lvl = QStringLiteral(".lvl");
    listFolder(programFolder, lvl, LevelMenu::Main, files);

    QDir root(programFolder);
    root.mkpath(QString::fromLatin1(japaneseFolderName));
    root.mkpath(QString::fromLatin1(chineseFolderName));

    const QString japanese = root.filePath(QString::fromLatin1(japaneseFolderName));
    listFolder(japanese, QStringLiteral(".bfg"), LevelMenu::Japanese, files);
    listFolder(japanese, lvl, LevelMenu::Japanese, files);

    const QString chinese = root.filePath(QString::fromLatin1(chineseFolderName));
    listFolder(chinese, QStringLiteral(".cmk"), LevelMenu::Chinese, files);
    listFolder(chinese, lvl, LevelMenu::Chinese, files);
    return files;
}

LevelCatalogue readLevelFiles(const QList<LevelFileEntry> &files, const ColumnOrder &order, const SjisTable *sjis,
                              const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile,
                              const LevelReadProgress &progress)
{
    LevelCatalogue catalogue;
    catalogue.levels.reserve(files.size());
    const int total = int(files.size());
    // The Level constructor gets this too, so a stop can come in the middle of a file. The count
    // leaves out the file in hand: during the third of five it reports 2 of 5.
    const auto goOn = [&progress, &catalogue, total] {
        if (!progress || progress(int(catalogue.levels.size()), total))
            return true;
        catalogue.complete = false;
        return false;
    };
    for (const LevelFileEntry &file : files) {
        if (!goOn())
            break;
        Level level(file.path, levelKindOf(file.path), order, sjis, measure, askForFile, goOn);
        // A level whose reading was stopped is dropped here, before it gets a menu entry.
        if (!catalogue.complete)
            break;
        QList<LevelMenuEntry> &menu = file.menu == LevelMenu::Main       ? catalogue.mainMenu
                                      : file.menu == LevelMenu::Japanese ? catalogue.japaneseMenu
                                                                         : catalogue.chineseMenu;
        // The size before the append is the index the level is about to get, and its name must be
        // taken before the move below.
        menu.append({level.name(), int(catalogue.levels.size())});
        catalogue.levels.append(std::move(level));
    }
    sortMenu(catalogue.mainMenu);
    sortMenu(catalogue.japaneseMenu);
    sortMenu(catalogue.chineseMenu);
    return catalogue;
}

LevelCatalogue scanLevelFolders(const QString &programFolder, const ColumnOrder &order, const SjisTable *sjis,
                                const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile)
{
    return readLevelFiles(listLevelFiles(programFolder), order, sjis, measure, askForFile);
}

} // namespace skarvel
