// Character lookups by radical, by radical and further strokes, and by total strokes.

#include "dictionary/charactersearch.h"
#include "dictionary_fixture.h"

#include <gtest/gtest.h>

using namespace brivola;
using namespace brivola::CharacterSearch;

// Checks the three character searches against the fixture's rows, to which SetUp adds stroke
// totals, readings and meanings. Results are compared as whole text because the radical and stroke
// searches place their commas and spaces differently. The last test also fills the database beyond
// the line limit and checks how a typed number is read.
class CharacterSearchTest : public test::DictionaryFixture {
protected:
    void SetUp() override
    {
        DictionaryFixture::SetUp();
        // 中 (2.3, 4 strokes) reads zhong1 and zhong4; 國 (31.8) and 国 (31.5) have 8 and 11.
        ASSERT_TRUE(characters.exec("UPDATE chinese SET summa = 4 WHERE nummer = 20013"));
        ASSERT_TRUE(characters.exec("UPDATE chinese SET summa = 8 WHERE nummer = 22283"));
        ASSERT_TRUE(characters.exec("UPDATE chinese SET summa = 11, kinesisktradikal = '31.5' WHERE nummer = 22269"));
        const qint64 zhong = characters.scalar("SELECT chineseid FROM chinese WHERE nummer = 20013").toLongLong();
        // Without column names the values rely on the tables having the id first and the text
        // second. ZHONG1 is stored in capitals so that the lower-casing shows.
        ASSERT_TRUE(characters.exec("INSERT INTO pinyin VALUES (?, 'ZHONG1'), (?, 'zhong4')", {zhong, zhong}));
        ASSERT_TRUE(characters.exec("INSERT INTO transl VALUES (?, 'middle'), (?, 'centre')", {zhong, zhong}));
    }
};

TEST_F(CharacterSearchTest, RadicalSearchesMatchTheRadicalText)
{
    const QString zhongLine = ch(0x4E2D) + " ,zhong1 ,middle, centre, \r\n";
    Result r = byRadical(characters, "2");
    EXPECT_EQ(r.lines, zhongLine) << "first reading only, lower case";
    EXPECT_EQ(r.countLine(), "Found: 1 entries.");
    EXPECT_EQ(byRadical(characters, "3").count, 0) << "31.x is not radical 3";
    // The radical is matched as typed: a leading space, a full "2.3" or an SQL wildcard finds
    // nothing.
    EXPECT_EQ(byRadical(characters, " 2").count, 0);
    EXPECT_EQ(byRadical(characters, "2.3").count, 0);
    EXPECT_EQ(byRadical(characters, "%").count, 0);
    // No readings: no commas. The database chooses the order.
    QStringList lines = byRadical(characters, "31").lines.split("\r\n");
    // The text ends with a line break, so the split leaves one empty string, which sorts first.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"", ch(0x56FD), ch(0x570B)}));

    // Here the spaces around the text are dropped, but the whole radical text must match, so "31"
    // alone finds nothing.
    EXPECT_EQ(byRadicalAndStrokes(characters, " 2.3 ").lines, zhongLine);
    EXPECT_EQ(byRadicalAndStrokes(characters, "31.5").count, 1);
    EXPECT_EQ(byRadicalAndStrokes(characters, "31").count, 0);
}

TEST_F(CharacterSearchTest, StrokesSearchListsEveryReadingUpToItsLimit)
{
    // The text is read as 4, and one character with two readings gives two lines and a count of 2.
    Result r = byStrokes(characters, " 4abc");
    EXPECT_EQ(r.lines, ch(0x4E2D) + " ,zhong1 ,middle ,centre ,\r\n" + ch(0x4E2D) + " ,zhong4 ,middle ,centre ,\r\n");
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.count, 2);

    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(characters.exec("INSERT INTO chinese (nummer, teckenkod, summa) VALUES (?, '&H4E00', 1)", {100 + i}));
    // One reading for each of the sixty new characters gives more lines than the search may
    // return.
    ASSERT_TRUE(characters.exec("INSERT INTO pinyin SELECT chineseid, 'yi1' FROM chinese WHERE summa = 1"));
    r = byStrokes(characters, "1");
    EXPECT_EQ(r.count, StrokesLineLimit);
    EXPECT_FALSE(r.complete);

    struct Case {
        const char *text;
        double value;
    } numbers[] = {{"12abc", 12}, {"abc", 0}, {" 1 2 ", 12}, {"4.5.6", 4.5}, {"", 0}};
    // Spaces are skipped even between digits, so " 1 2 " is 12; reading stops at a letter or a
    // second point, so "4.5.6" is 4.5.
    for (const Case &c : numbers)
        EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}
