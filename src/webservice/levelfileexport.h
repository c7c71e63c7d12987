#pragma once
// Writing a word list as a level file of the drill game: "<list>.lvl" in the program folder,
// one word a line (characters|pinyin|translations, CR LF) in UTF-8 without a byte-order mark.

#include "platform/database.h"

#include <QString>

namespace brivola {

namespace LevelFileExport {
// A list name that can name a file in the folder: not empty, not "." or "..", no "/" or NUL.
bool isFileName(const QString &list);
// Where the level file of `list` goes.
QString path(const QString &folder, const QString &list);
// Writes the file (at once or not at all, replacing an older one) and shows "Done!" or what
// went wrong. True when the file was written.
bool run(Database &words, const QString &list, const QString &folder);
} // namespace LevelFileExport

} // namespace brivola
