#pragma once
// The reference databases of the program folder: the character database qrndata.db, the word
// dictionary kinesiskbig5kod.db and the radical database radicals.db. They come with the program
// (built from open data at build time, see referenceschema.h for their tables) and the program
// only reads them, except the stroke columns of the character database.

#include "platform/database.h"

#include <QString>

namespace brivola::ReferenceDatabases {

enum class Kind { Characters, Words, Radicals };

QString fileName(Kind kind);
// The file in the program folder.
QString path(Kind kind);
// Opens the program folder's file; false with error() of the database set when it is missing or
// unreadable.
bool open(Database &db, Kind kind, QString *error = nullptr);
// Creates the tables and indexes of `kind` in an empty database, in one transaction: for test
// fixtures that need a small reference database of their own.
bool createSchema(Database &db, Kind kind, QString *error = nullptr);
// (Re)builds the substring indexes of a filled word dictionary, in one transaction: what the data
// build does after writing the entries, for fixtures that want the indexed searches.
bool buildSearchIndexes(Database &words, QString *error = nullptr);

} // namespace brivola::ReferenceDatabases
