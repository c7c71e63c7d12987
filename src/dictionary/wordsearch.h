#pragma once
// The word dictionary's two searches: entries whose English meaning matches a typed text and
// entries whose stored tone-digit reading matches typed pinyin, plus the meanings of an entry.

#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace brivola {

// One found entry: its key (the traditional characters as "&H" codes run together), its stored
// tone-digit reading, its id and its tone-mark reading (the form study lists store).
struct WordRow {
    QString key;
    QString pinyin;
    qint64 chinaid = 0;
    QString pinyin3;
    bool operator==(const WordRow &o) const
    {
        return key == o.key && pinyin == o.pinyin && chinaid == o.chinaid && pinyin3 == o.pinyin3;
    }
};

} // namespace brivola

// Rows move in memory as plain bytes when a list of tens of thousands of them grows.
Q_DECLARE_TYPEINFO(brivola::WordRow, Q_RELOCATABLE_TYPE);

namespace brivola {

namespace WordSearch {

// Exact: the column equals the text with surrounding blanks removed. Otherwise the column
// contains the text as typed (blanks kept; a typed "%" or "_" is a wildcard, as in the pattern
// around it; the text is a bound value, so it never changes the statement), looked up in the
// dictionary's substring index when it has one and the text holds three characters and no
// wildcard. Letter case is
// ignored. An entry is returned once per matching meaning, in the database's order. nullopt when
// the statement fails (e.g. no dictionary).
std::optional<QList<WordRow>> english(Database &words, const QString &text, bool exact);
std::optional<QList<WordRow>> pinyin(Database &words, const QString &text, bool exact);
// The "contains" searches as a scan of the tables, without the index: same rows, same order.
std::optional<QList<WordRow>> englishScan(Database &words, const QString &text);
std::optional<QList<WordRow>> pinyinScan(Database &words, const QString &text);

// The meanings of an entry in the database's order; empty when it has none or on failure.
QStringList meanings(Database &words, qint64 chinaid);
// The meanings of many entries in one statement, each in the database's order; entries without
// meanings are left out. Empty on failure.
QHash<qint64, QStringList> meaningsOf(Database &words, const QList<qint64> &chinaids);

// A JSON array of the ids, for one statement over many rows ("IN (SELECT value FROM json_each(?))").
QString idArray(const QList<qint64> &ids);

// "%text%": the LIKE pattern of a contains search.
QString containsPattern(const QString &text);

} // namespace WordSearch
} // namespace brivola
