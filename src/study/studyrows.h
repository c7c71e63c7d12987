#pragma once
// Small rules shared by the study engines: the characters of a stored word, the pile condition
// of the pile check boxes, random free slots and the scratch tables of the word database.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace brivola {

class RandomSource;

namespace StudyRows {
// The characters of a stored word: the value is split at ":" and every piece but the last (the
// text after the final ":") that reads as a code gives its character; other pieces add nothing.
QString wordCharacters(const QString &chinese);

// The pile condition of the six pile boxes ("All", then piles 0 to 4): " category >-1" with
// "All" ticked, else " category = k " joined by " or ", empty when nothing is ticked.
QString pileCondition(const std::array<bool, 6> &boxes);

// Draws floor(r * n) until `isFree` accepts the slot, as the windows place their words. After
// many misses the first free slot is taken, so a draw always ends. -1 when no slot is free.
int drawFreeSlot(RandomSource &random, int n, const std::function<bool(int)> &isFree);

// `items` in random order: each in turn takes a free slot drawn by drawFreeSlot (a slot is taken
// by its flag, whatever the item holds).
template <class T>
QList<T> scatter(RandomSource &random, const QList<T> &items)
{
    const int n = static_cast<int>(items.size());
    QList<T> placed(n);
    QList<bool> taken(n, false);
    for (const T &item : items) {
        const int slot = drawFreeSlot(random, n, [&](int s) { return !taken.at(s); });
        placed[slot] = item;
        taken[slot] = true;
    }
    return placed;
}

// A word of a study list as the card windows walk it.
struct ListRow {
    qint64 id = 0;
    QString chinese, pinyin, translations;
};
// Every row of `list` in table order; none when the list cannot be read. Missing word columns
// read as empty texts.
QList<ListRow> readListRows(Database &db, const QString &list);
// The position of the row whose id is `id`, or -1.
int findRow(const QList<ListRow> &rows, qint64 id);

// The mixed pile list is reviewed under this name in any letter case.
bool isMixedList(const QString &name);

// Creates the shipped scratch tables when an older database lacks them.
bool ensureStudyTables(Database &db);

// A table the learner's list names: a plain identifier that exists in the database.
bool isReadableList(Database &db, const QString &name);

// Writes a pile move: Category and Testdate of the row `key` of `table`.
bool writePile(Database &db, const QString &table, qint64 key, int pile, const QString &date);
} // namespace StudyRows

} // namespace brivola
