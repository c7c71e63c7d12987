/*
 * Builds the two databases that the dictionary tests share: their schemas first, then a few
 * characters and words chosen for their edge cases. Words refer to characters through their &H
 * groups, not through row ids, and the tests rely on these exact values.
 */
#include "dictionary_fixture.h"

#include "common/referencedatabases.h"

namespace brivola::test {

void DictionaryFixture::SetUp()
{
    // Runs before a path is asked for, as the databases belong in the folder of the test
    // environment.
    TestEnv::SetUp();
    using Kind = ReferenceDatabases::Kind;
    ASSERT_TRUE(words.open(ReferenceDatabases::path(Kind::Words), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(words, Kind::Words));
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, Kind::Characters));

    // nummer, teckenkod, forenklaform, traditionellform, kinesisktradikal, strokeanimation
    struct Char {
        // `nummer` is the code unit as a signed 16-bit number: &H99AC is 39340, and 39340 - 65536
        // gives -26196.
        int nummer;
        const char *code, *simplified, *traditional, *radical, *animation;
    } chars[] = {
        {20013, "&H4E2D", nullptr, nullptr, "2.3", "<svg/>"},
        {22283, "&H570B", "&H56FD", nullptr, "31.8", ""},
        {22269, "&H56FD", nullptr, "&H570B", "31.5", " "},
        {27700, "&H6C34", nullptr, nullptr, "85.0", "<svg/>"},
        {-26196, "&H99AC", "&H9A6C", nullptr, "187.0", nullptr},
        {-25972, "&H9A6C", nullptr, "&H99AC", "187.0", nullptr},
        {19978, "&H4E0A", nullptr, nullptr, "1", nullptr},
    };
    // A null pointer becomes an SQL Null, which keeps a missing animation apart from the empty and
    // the blank one.
    for (const Char &c : chars)
        ASSERT_TRUE(characters.exec(
            "INSERT INTO chinese (nummer, teckenkod, forenklaform, traditionellform, kinesisktradikal, strokeanimation) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {c.nummer, c.code, c.simplified ? QVariant(c.simplified) : QVariant(),
             c.traditional ? QVariant(c.traditional) : QVariant(), c.radical,
             c.animation ? QVariant(c.animation) : QVariant()}));

    struct Word {
        int id;
        const char *key, *pinyin;
        QStringList meanings;
    } entries[] = {
        {1, "&H4E2D&H570B", "zhong1 guo2", {"China", "Middle Kingdom"}},
        {2, "&H6C34", "shui3", {"water", "river water"}},
        {3, "&H99AC", "ma3", {"horse"}},
        {4, "&H99AC&H4E0A", "ma3 shang4", {"immediately", "at 100% speed"}},
        {5, "&H4E2D", "zhong1", {}},
    };
    // An entry without meanings, such as number 5, gets its `chinese` row and no `transl` row.
    for (const Word &w : entries) {
        ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (?, ?, ?)", {w.id, w.key, w.pinyin}));
        for (const QString &m : w.meanings)
            ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (?, ?)", {w.id, m}));
    }
}

} // namespace brivola::test
