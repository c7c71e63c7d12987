#pragma once
// "Save to study list": the characters last recorded by a word search become one new row of a
// study list, in the script the learner chose, with the reading and meanings on show.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace brivola::StudyListSaver {

struct Word {
    QString codes; // "20013:-27073:"
    QString chars;
};

// The recorded characters (their `nummer` as text) in the chosen script: a character whose form
// has no row in the character database is left out.
Word wordOf(Database &characters, const QStringList &infoCodes, bool simplified);

// Adds the word as a new row of `table` in the word database, writing only the columns the table
// has (Chinese, Pinyin, Translations, ChineseChars; the rest take their defaults). Consumes
// `infoCodes` (a second save writes nothing). True when a row was written.
bool save(Database &wordDatabase, const QString &table, Database &characters, QStringList &infoCodes,
          bool simplified, const QString &pinyin, const QString &translations);

} // namespace brivola::StudyListSaver
