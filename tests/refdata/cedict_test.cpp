/*
 * Feeds single dictionary lines to parseCedictLine and checks both the returned kind and the entry
 * filled through its second argument. Fields are read only after an assertion that the line parsed
 * as an Entry. The tests share no state, so their order is free.
 */
#include "cedict.h"

#include <gtest/gtest.h>

using namespace brivola::refdata;

TEST(CedictLineTest, EntryWithMeaningsAndClassifiers)
{
    CedictEntry e;
    // The CL: segment must land in classifiers, not meanings. 本 has no bar, so it serves as both
    // forms, while 冊|册 splits into two.
    ASSERT_EQ(parseCedictLine(QByteArray("書 书 [shu1] /book/letter/CL:本[ben3],冊|册[ce4]/"), e), CedictLine::Entry);
    EXPECT_EQ(e.traditional, QString::fromUtf8("書"));
    EXPECT_EQ(e.simplified, QString::fromUtf8("书"));
    EXPECT_EQ(e.pinyin, QString("shu1"));
    EXPECT_EQ(e.meanings, (QStringList{"book", "letter"}));
    // Stops the test here on a wrong count, since the indexing below would run out of range.
    ASSERT_EQ(e.classifiers.size(), 2);
    EXPECT_EQ(e.classifiers[0].traditional, QString::fromUtf8("本"));
    EXPECT_EQ(e.classifiers[0].simplified, QString::fromUtf8("本"));
    EXPECT_EQ(e.classifiers[0].pinyin, QString("ben3"));
    EXPECT_EQ(e.classifiers[1].traditional, QString::fromUtf8("冊"));
    EXPECT_EQ(e.classifiers[1].simplified, QString::fromUtf8("册"));
    EXPECT_EQ(e.classifiers[1].pinyin, QString("ce4"));
}

TEST(CedictLineTest, UmlautAndSpacedReading)
{
    CedictEntry e;
    // The trailing \r must not disturb parsing, as in files with CRLF endings.
    ASSERT_EQ(parseCedictLine(QByteArray("女兒 女儿 [nu:3 er2] /daughter/CL:個|个[ge4]/\r"), e), CedictLine::Entry);
    EXPECT_EQ(e.pinyin, QString::fromUtf8("nü3 er2"));
    EXPECT_EQ(e.meanings, QStringList{"daughter"});
    ASSERT_EQ(e.classifiers.size(), 1);
    EXPECT_EQ(e.classifiers[0].simplified, QString::fromUtf8("个"));
}

// Blank lines count as comments. Form lengths must be compared in characters: 𠀀 takes two UTF-16
// units and 丂 one, yet they match.
TEST(CedictLineTest, CommentsAndMalformedLines)
{
    struct Case {
        const char *line;
        CedictLine expected;
    } cases[] = {
        {"# CC-CEDICT", CedictLine::Comment},
        {"", CedictLine::Comment},
        {"   ", CedictLine::Comment},
        {"this line is broken", CedictLine::Malformed},
        {"兒 儿 [er2]", CedictLine::Malformed},                     // no meanings
        {"兒 儿 er2 /son/", CedictLine::Malformed},                 // no reading brackets
        {"中國人 中国 [Zhong1 guo2 ren2] /x/", CedictLine::Malformed}, // forms of different length
        {"中 中 [] /middle/", CedictLine::Malformed},               // empty reading
        {"𠀀 丂 [he1] /beyond the BMP on one side/", CedictLine::Entry},
    };
    for (const auto &c : cases) {
        CedictEntry e;
        EXPECT_EQ(parseCedictLine(QByteArray(c.line), e), c.expected) << c.line;
    }
}
