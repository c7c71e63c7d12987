#include "levelfolders.h"

#include <QDir>

#include <algorithm>

namespace skarvel {

namespace {

void loadLevelFolder(const QString &folder, const QString &extension, LevelCatalogue &catalogue,
                     QList<LevelMenuEntry> &menu, const ColumnOrder &order, const SjisTable *sjis,
                     const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QStringList files =
        dir.entryList({QStringLiteral("*") + extension}, QDir::Files, QDir::Unsorted);
    for (const QString &file : files) {
        if (!file.endsWith(extension, Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(file);
        Level level(path, levelKindOf(path), order, sjis, measure, askForFile);
        menu.append({level.name(), int(catalogue.levels.size())});
        catalogue.levels.append(std::move(level));
    }
}

void sortMenu(QList<LevelMenuEntry> &menu)
{
    std::stable_sort(menu.begin(), menu.end(), [](const LevelMenuEntry &a, const LevelMenuEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

LevelCatalogue scanLevelFolders(const QString &programFolder, const ColumnOrder &order, const SjisTable *sjis,
                                const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile)
{
    LevelCatalogue catalogue;
    const QString lvl = QStringLiteral(".lvl");
    loadLevelFolder(programFolder, lvl, catalogue, catalogue.mainMenu, order, sjis, measure, askForFile);
    sortMenu(catalogue.mainMenu);

    QDir root(programFolder);
    root.mkpath(QString::fromLatin1(japaneseFolderName));
    root.mkpath(QString::fromLatin1(chineseFolderName));

    const QString japanese = root.filePath(QString::fromLatin1(japaneseFolderName));
    loadLevelFolder(japanese, QStringLiteral(".bfg"), catalogue, catalogue.japaneseMenu, order, sjis, measure, askForFile);
    loadLevelFolder(japanese, lvl, catalogue, catalogue.japaneseMenu, order, sjis, measure, askForFile);
    sortMenu(catalogue.japaneseMenu);

    const QString chinese = root.filePath(QString::fromLatin1(chineseFolderName));
    loadLevelFolder(chinese, QStringLiteral(".cmk"), catalogue, catalogue.chineseMenu, order, sjis, measure, askForFile);
    loadLevelFolder(chinese, lvl, catalogue, catalogue.chineseMenu, order, sjis, measure, askForFile);
    sortMenu(catalogue.chineseMenu);
    return catalogue;
}

} // namespace skarvel
