#pragma once
// "Save to study list": the word on show becomes one new row of a study list, in the script the
// learner chose, with its tone-marked reading and its meanings. A save either stores the row or
// says why not; meanings longer than the column are cut after the last meaning that fits.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace brivola::StudyListSaver {

// The longest text the list columns take.
inline constexpr int ColumnLimit = 255;

namespace Texts {
inline const QString NothingToSave = QStringLiteral("There is no word on show to save. Look a word up first.");
inline const QString MeaningsCut = QStringLiteral(
    "The meanings of this word are longer than a list can keep; the word was saved with the first meanings that fit.");
inline const QString AlreadySaved = QStringLiteral("This word has been saved to the list already.");
inline const QString NotSavedStart = QStringLiteral("The word could not be saved to the list ");
} // namespace Texts

struct Word {
    QString codes; // "20013:-27073:"
    QString chars;
};

// The recorded characters (their `nummer` as decimal text) in the chosen script. An entry that is
// no number, or whose form has no row in the character database, is left out.
Word wordOf(Database &characters, const QStringList &infoCodes, bool simplified);

// `meanings` as the windows show them, cut after the last separator between two meanings (" ,"
// or ",  " with the blanks after it) that keeps it within `limit` characters; a comma inside a
// meaning ("family, household") is no separator. A first meaning longer than the limit is cut at
// the limit. `cut` tells whether anything was left out.
QString fitMeanings(const QString &meanings, int limit = ColumnLimit, bool *cut = nullptr);
// The same for meanings one by one, each followed by `after`: the first ones that fit whole.
QString fitMeanings(const QStringList &meanings, const QString &after, int limit = ColumnLimit, bool *cut = nullptr);

struct Outcome {
    enum class Status { Saved, NothingToSave, NotStudyList, Failed };
    Status status = Status::Failed;
    bool meaningsCut = false;
    QString error; // why it failed
    // What the learner is told (empty when a plain save needs no words).
    QString message(const QString &table) const;
};

// Adds the word as a new row of `table` in the word database: Chinese, Pinyin, Translations and
// ChineseChars (the rest take their defaults). A table without these columns (a dialogue or text
// list, the radical list) is no study list and gets nothing.
Outcome save(Database &wordDatabase, const QString &table, Database &characters, const QStringList &infoCodes,
             bool simplified, const QString &pinyin, const QString &translations);

} // namespace brivola::StudyListSaver
