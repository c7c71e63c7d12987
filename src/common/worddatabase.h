#pragma once
// The word database dralmen.db: the catalogue "categories", one table per list, and the tables
// that ship with the program. A new program folder gets it created here with its shipped rows.

#include "common/listkinds.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace brivola {

namespace WordDatabase {
inline constexpr const char *FileName = "dralmen.db";
QString path();

// Reserved names (exact comparison, letter case included).
const QStringList &reservedCategories(); // System, Dialogues, Texts, Radicals
const QStringList &reservedLists();      // Categorylist, List1, Radicallist, Measure_words, PileCombinations
bool isReservedCategory(const QString &name);
bool isReservedList(const QString &name);

// The kind of list a new table gets in a category (ListKinds::kindOf).
ListKind kindForCategory(const QString &category);
// Column list of each kind (after "CREATE TABLE name(").
QString columnList(ListKind kind);
// The statement that creates a list table; the name is quoted as an identifier.
QString createStatement(const QString &table, ListKind kind);

// Creates every table and shipped row that is missing (catalogue, List1, shipped tables).
// Safe to run on an existing database. One transaction.
bool ensureSchema(Database &db, QString *error = nullptr);
// Opens dralmen.db of the program folder, creating it when missing. An empty (zero-byte) file
// is first made anew from the installed copy with its shipped rows, and the learner is told; a
// file that is there but damaged is never overwritten (the open fails with the reason).
bool open(Database &db, QString *error = nullptr);
// Makes a missing or empty dralmen.db anew from the installed copy and tells the learner (the
// start-up calls it for a program folder that was in use before). Returns true when it did.
bool restoreShipped(const QString &file);
inline constexpr const char *RestoredMissingMessage =
    "Your word database dralmen.db was missing. It has been made anew with the lists that come with brivola.";
inline constexpr const char *RestoredEmptyMessage =
    "Your word database dralmen.db was empty (0 bytes). It has been made anew with the lists that come with brivola.";
} // namespace WordDatabase

} // namespace brivola
