#pragma once
// The scan of the game's folders at every build of a game: the program folder's ".lvl" files,
// then "jmorwick" (".bfg" then ".lvl") and "cmorwick" (".cmk" then ".lvl"), each into its menu.

#include "levelfile.h"

#include <QList>
#include <QString>

namespace skarvel {

inline constexpr char japaneseFolderName[] = "jmorwick";
inline constexpr char chineseFolderName[] = "cmorwick";

struct LevelMenuEntry {
    QString name; // the file name without its last four characters
    int index;    // the level's index in the level list
};

struct LevelCatalogue {
    QList<Level> levels;
    // Entries of the "Level", "JMorwick" and "CMorwick" menus, each sorted by name (case ignored).
    QList<LevelMenuEntry> mainMenu, japaneseMenu, chineseMenu;
};

// Creates the two study-list folders where they are missing, then reads every level.
LevelCatalogue scanLevelFolders(const QString &programFolder, const ColumnOrder &order, const SjisTable *sjis,
                                const TextMeasure &measure,
                                const std::function<QString(const QString &)> &askForFile = {});

} // namespace skarvel
