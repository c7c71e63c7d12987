/*
 * Creates three small reference databases and fills them row by row with bound parameters.
 * create() comes first: it opens the connections that the add functions write through and makes
 * the tables they need. Success is reported as a bool and nothing is rolled back here, so an add
 * that returns false may have left some of its rows behind.
 */
#include "referencedata.h"

#include "common/referencedatabases.h"

namespace brivola::test {

bool ReferenceData::create()
{
    using Kind = ReferenceDatabases::Kind;
    // The chain stops at the first step that fails, so the databases after it stay unopened.
    return characters.open(ReferenceDatabases::path(Kind::Characters), true)
           && ReferenceDatabases::createSchema(characters, Kind::Characters)
           && words.open(ReferenceDatabases::path(Kind::Words), true) && ReferenceDatabases::createSchema(words, Kind::Words)
           && radicals.open(ReferenceDatabases::path(Kind::Radicals), true)
           && ReferenceDatabases::createSchema(radicals, Kind::Radicals);
}

bool ReferenceData::addCharacter(const CharacterRow &row)
{
    // Taken before the insert, so a failed insert uses up its number too; it ties the readings and
    // meanings below to the character.
    const int id = m_nextCharacterId++;
    bool ok = characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, forenklaform, traditionellform, "
                                             "kinesisktradikal, summa, strokeanimation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {id, row.nummer, row.code, row.simplified, row.traditional, row.radical, row.strokes,
                               row.animation});
    for (const QString &r : row.readings)
        ok = ok && characters.exec(QStringLiteral("INSERT INTO pinyin (chineseid, pinyin) VALUES (?, ?)"), {id, r});
    for (const QString &m : row.meanings)
        ok = ok && characters.exec(QStringLiteral("INSERT INTO transl (chineseid, transls) VALUES (?, ?)"), {id, m});
    return ok;
}

bool ReferenceData::addWord(int chinaid, const QString &key, const QString &pinyin, const QStringList &meanings)
{
    // The key fills both chinese and chinesecode; the caller chooses chinaid, which also links the
    // meanings.
    bool ok = words.exec(QStringLiteral("INSERT INTO chinese (chinaid, chinese, chinesecode, pinyin) VALUES (?, ?, ?, ?)"),
                         {chinaid, key, key, pinyin});
    for (const QString &m : meanings)
        ok = ok && words.exec(QStringLiteral("INSERT INTO transl (chinaid, transls) VALUES (?, ?)"), {chinaid, m});
    return ok;
}

bool ReferenceData::addRadical(int id, int radical, const QString &meaning, const QVariant &alt1, const QVariant &alt2)
{
    return radicals.exec(QStringLiteral("INSERT INTO radicals (id, radical, radicalmeaning, altform1, altform2) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {id, radical, meaning, alt1, alt2});
}

} // namespace brivola::test
