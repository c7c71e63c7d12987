/*
 * Turns a Kind into a file name, a path in the program folder or a list of schema statements.
 * createSchema() and buildSearchIndexes() work on a database the caller has already opened, and
 * both hand their statements to runAll(), which runs them in one transaction. The search indexes
 * are filled from the word tables, so those must hold their rows first.
 */
#include "common/referencedatabases.h"

#include "common/referenceschema.h"
#include "platform/programfolder.h"

#include <iterator>

namespace brivola::ReferenceDatabases {

QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Characters:
        return QString::fromLatin1(ReferenceSchema::CharacterFileName);
    case Kind::Words:
        return QString::fromLatin1(ReferenceSchema::WordFileName);
    case Kind::Radicals:
        break;
    }
    // Radicals breaks out of the switch to here, so the function returns a name on every path.
    return QString::fromLatin1(ReferenceSchema::RadicalFileName);
}

QString path(Kind kind) { return ProgramFolder::file(fileName(kind)); }

bool open(Database &db, Kind kind, QString *error)
{
    if (db.open(path(kind)))
        return true;
    if (error)
        *error = db.error();
    return false;
}

namespace {
bool runAll(Database &db, const char *const *begin, const char *const *end, QString *error)
{
    Transaction tx(db);
    bool ok = tx.active();
    // Stops at the first statement that fails; the commit below is then skipped and the database's
    // error reported.
    for (auto it = begin; ok && it != end; ++it)
        ok = db.exec(QString::fromUtf8(*it));
    ok = ok && tx.commit();
    if (!ok && error)
        *error = db.error();
    return ok;
}
} // namespace

bool buildSearchIndexes(Database &words, QString *error)
{
    // The statements that follow create these tables without IF NOT EXISTS, so tables left by an
    // earlier build have to go first or the rebuild would stop at its first statement.
    for (const char *table : {"transl_search", "pinyin_search"})
        if (words.tableExists(QString::fromLatin1(table))
            && !words.exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table))) {
            if (error)
                *error = words.error();
            return false;
        }
    return runAll(words, std::begin(ReferenceSchema::WordSearchStatements),
                  std::end(ReferenceSchema::WordSearchStatements), error);
}

bool createSchema(Database &db, Kind kind, QString *error)
{
    const char *const *begin = nullptr;
    const char *const *end = nullptr;
    switch (kind) {
    case Kind::Characters:
        begin = std::begin(ReferenceSchema::CharacterStatements);
        end = std::end(ReferenceSchema::CharacterStatements);
        break;
    case Kind::Words:
        begin = std::begin(ReferenceSchema::WordStatements);
        end = std::end(ReferenceSchema::WordStatements);
        break;
    case Kind::Radicals:
        begin = std::begin(ReferenceSchema::RadicalStatements);
        end = std::end(ReferenceSchema::RadicalStatements);
        break;
    }
    return runAll(db, begin, end, error);
}

} // namespace brivola::ReferenceDatabases
