// What the character information pop-up shows of the characters of the word on show.

#include "dictionary/characterinfo.h"
#include "dictionary/dictionaryresults.h"
#include "dictionary_fixture.h"

#include <gtest/gtest.h>

using namespace brivola;

// Checks the pop-up's data without opening its window. SetUp adds readings and meanings to two
// characters of the shared fixture. The tests then compare the comma-ended rows that `details`
// builds for one code and the labels that `labelTexts` builds for a list of codes. The last check
// runs a real word search, since its `infoCodes` must keep the same one-place-per-character order.
class CharacterInfoTest : public test::DictionaryFixture {
protected:
    void SetUp() override
    {
        DictionaryFixture::SetUp();
        // 國 (22283): two meanings, one reading and a reading of each other kind but Korean.
        const int id = characters.scalar("SELECT chineseid FROM chinese WHERE nummer = 22283").toInt();
        ASSERT_TRUE(characters.exec("UPDATE chinese SET summa = 11 WHERE nummer = 22283"));
        // Each statement takes the character's id first and one value second, so a kind with two
        // values needs two inserts. `on` is quoted because ON is an SQL keyword.
        const std::pair<const char *, QStringList> rows[] = {
            {"INSERT INTO transl (chineseid, transls) VALUES (?, ?)", {"country", "nation"}},
            {"INSERT INTO pinyin (chineseid, pinyin) VALUES (?, ?)", {"guo2"}},
            {"INSERT INTO \"on\" (chineseid, \"on\") VALUES (?, ?)", {"KOKU"}},
            {"INSERT INTO kun (chineseid, kun) VALUES (?, ?)", {"kuni"}},
            {"INSERT INTO cantonese (chineseid, cantonese) VALUES (?, ?)", {"gwok3"}},
            {"INSERT INTO tang (chineseid, tang) VALUES (?, ?)", {"kuk"}},
        };
        for (const auto &[sql, values] : rows)
            for (const QString &v : values)
                ASSERT_TRUE(characters.exec(sql, {id, v}));
        // Stores a row whose value is Null, which must give a different result from having no row
        // at all.
        ASSERT_TRUE(characters.exec("INSERT INTO pinyin (chineseid, pinyin) SELECT chineseid, NULL FROM chinese WHERE nummer = -26196"));
    }
};

TEST_F(CharacterInfoTest, RowsOfOneCharacter)
{
    using namespace CharacterInfo;
    const Details d = details(characters, "22283");
    EXPECT_EQ(d[Translation], "country,nation,");
    EXPECT_EQ(d[Pinyin], "guo2,") << "tone digits as stored";
    // The stored radical text 31.8 is split at the full stop: 31 is the radical and 8 the strokes
    // beside it.
    EXPECT_EQ(d[RadicalNumber], "31,");
    EXPECT_EQ(d[StrokesBesideRadical], "8,");
    EXPECT_EQ(d[TotalStrokes], "11,");
    EXPECT_TRUE(d[Korean].isEmpty()) << "no row, empty line; the others are filled";
    EXPECT_EQ(d[JapaneseOn] + d[JapaneseKun] + d[Cantonese] + d[Tang], "KOKU,kuni,gwok3,kuk,");

    const Details horse = details(characters, " -26196 ");
    EXPECT_EQ(horse[RadicalNumber], "187,") << "a three-digit radical number";
    EXPECT_EQ(horse[StrokesBesideRadical], "0,");
    EXPECT_EQ(horse[Pinyin], ",") << "a Null value keeps its comma";
    EXPECT_EQ(details(characters, "19978")[RadicalNumber], "") << "radical text without a full stop";
    // The fixture never sets `summa` for this character, and the Null total still leaves its
    // comma.
    EXPECT_EQ(details(characters, "19978")[TotalStrokes], ",");

    // Text that is no number, or a number no row has, must give empty rows without reaching the
    // SQL as a statement.
    for (const char *unknown : {"", "abc", "12x", "99999", "1; DROP TABLE chinese", "12345"})
        for (const QString &row : details(characters, unknown))
            EXPECT_TRUE(row.isEmpty()) << unknown;
    EXPECT_TRUE(characters.tableExists("chinese"));
    // Never opened, so the query has nothing to read and the row stays empty.
    Database closed;
    EXPECT_TRUE(details(closed, "22283")[Translation].isEmpty());
}

TEST_F(CharacterInfoTest, OneLabelPerEntryInTheChosenScript)
{
    // The result must keep five places: "" and "x" give empty labels instead of moving the later
    // ones up.
    const QStringList codes = {"20013", "", "22283", "x", "-26196"};
    EXPECT_EQ(CharacterInfo::labelTexts(characters, codes, false),
              QStringList({ch(0x4E2D), "", ch(0x570B), "", ch(0x99AC)}));
    EXPECT_EQ(CharacterInfo::labelTexts(characters, codes, true),
              QStringList({ch(0x4E2D), "", ch(0x56FD), "", ch(0x9A6C)}));
    EXPECT_EQ(CharacterInfo::captions()[CharacterInfo::StrokesBesideRadical], "Strokes(trad) exl. radical");

    // A key group that the character database lacks keeps its place among the entries.
    ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (8, '&H4E2D&H9999&H6C34', 'a1 b2 c3')"));
    // No character row has &H9999, so the middle group gives an empty code between 20013 and
    // 27700.
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (8, 'gap')"));
    DictionaryResults r(words, characters);
    r.options.exact = true;
    r.searchEnglish("gap");
    EXPECT_EQ(r.infoCodes, QStringList({"20013", "", "27700"}));
}
