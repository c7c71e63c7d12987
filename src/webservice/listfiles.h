#pragma once
// What the list files share: the lists that export, import and the tone update offer and work on
// (every list of the catalogue except those of "Dialogues", "Radicals" and "Texts" and the list
// "Measure_words"), and writing a file at once or not at all.

#include "platform/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace brivola::ListFiles {

// The lists with words in piles (ListKinds::listsWithPiles: the study lists, "List1" among them,
// and the mixed pile list), or nothing when the catalogue cannot be read.
std::optional<QStringList> lists(Database &words);

// True when `list` names a table that has the three word columns ChineseChars, Pinyin and
// Translations (compared without regard to case).
bool hasWordColumns(Database &words, const QString &list);

} // namespace brivola::ListFiles
