#pragma once
// The word database dralmen.db: the catalogue "categories", one table per list, and the tables
// that ship with the program. A new program folder gets it created here with its shipped rows.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace brivola {

enum class ListKind { Study, Dialogue, Text };

namespace WordDatabase {
inline constexpr const char *FileName = "dralmen.db";
QString path();

// Reserved names (exact comparison, letter case included).
const QStringList &reservedCategories(); // System, Dialogues, Texts, Radicals
const QStringList &reservedLists();      // Categorylist, List1, Radicallist, Measure_words, PileCombinations
bool isReservedCategory(const QString &name);
bool isReservedList(const QString &name);

// The kind of list a new table gets in a category: "Dialogues" and "Texts" by exact name.
ListKind kindForCategory(const QString &category);
// Column list of each kind (after "CREATE TABLE name(").
QString columnList(ListKind kind);
// The statement that creates a list table; the name is quoted as an identifier.
QString createStatement(const QString &table, ListKind kind);

// The statement that indexes a study list by pile and test date (pile counts and ageing read the
// list that way). Its name holds a blank, so it never takes a name a list could have.
QString pileIndexStatement(const QString &table);
// Indexes every study list that lacks the pile index (lists from before it existed). Returns
// false when one could not be made; the lists work without it, only slower.
bool ensurePileIndexes(Database &db);

// Creates every table and shipped row that is missing (catalogue, List1, shipped tables).
// Safe to run on an existing database. One transaction.
bool ensureSchema(Database &db, QString *error = nullptr);
// Opens dralmen.db of the program folder, creating and seeding it when missing.
bool open(Database &db, QString *error = nullptr);
} // namespace WordDatabase

} // namespace brivola
