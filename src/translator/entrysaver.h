#pragma once
// "Save entry": the marked cells of the strip become one new row of a study list, with the
// pinyin and translations the window shows (the learner may have edited them).

#include "platform/database.h"
#include "translator/characterstrip.h"

#include <QString>

namespace brivola::EntrySaver {

enum class Result { Saved, NothingMarked, Failed };

struct Entry {
    QString chinese;      // CharCodeList of the marked cells: "20013:25991:"
    QString chineseChars; // their characters
    QString pinyin;
    QString translations;
    bool meaningsCut = false; // translations longer than a list keeps were cut
};

// The row for the marked cells that have a character number, in cell order; the pinyin with its
// tone digits turned into tone marks (each a combining mark after its letter), the translations
// without a leading "," or " ," and, when longer than a list column keeps, cut after the last
// meaning that fits (as the dictionary's save cuts them).
Entry entryOf(const CharacterStrip &strip, const QString &pinyin, const QString &translations);

// Adds the row to `table` of the word database in one transaction; when `table` is the current
// list, the windows that show it are told. With Failed, `error` says why and no row was added.
Result save(Database &listDatabase, const QString &table, const Entry &entry, QString *error = nullptr);

} // namespace brivola::EntrySaver
