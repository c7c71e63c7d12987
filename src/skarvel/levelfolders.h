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
    bool complete = true; // false when the reading was stopped
};

enum class LevelMenu { Main, Japanese, Chinese };

// One file that a scan reads, with what tells whether it changed since.
struct LevelFileEntry {
    QString path;
    LevelMenu menu;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    bool operator==(const LevelFileEntry &) const = default;
};

// The files of a scan in reading order. Creates the two study-list folders where they are missing.
QList<LevelFileEntry> listLevelFiles(const QString &programFolder);

// Called before each file and after each line read, with the files read so far and all files;
// reading stops where it returns false.
using LevelReadProgress = std::function<bool(int done, int total)>;

// Reads the listed files into levels and menus (stopped: the levels read so far, `complete` false).
LevelCatalogue readLevelFiles(const QList<LevelFileEntry> &files, const ColumnOrder &order, const SjisTable *sjis,
                              const TextMeasure &measure,
                              const std::function<QString(const QString &)> &askForFile = {},
                              const LevelReadProgress &progress = {});

// Both steps at once.
LevelCatalogue scanLevelFolders(const QString &programFolder, const ColumnOrder &order, const SjisTable *sjis,
                                const TextMeasure &measure,
                                const std::function<QString(const QString &)> &askForFile = {});

} // namespace skarvel
