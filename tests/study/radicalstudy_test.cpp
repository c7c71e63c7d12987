// Radical study over a small radical table and character database.

#include "referencedata.h"
#include "study/radicalstudy.h"
#include "study_fixture.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Sets up two sources that the study joins: the radicallist table with four radicals, and a
// separate character database that supplies strokes, numbers and example words.
class RadicalStudyTest : public test::StudyFixture {
protected:
    void SetUp() override
    {
        StudyFixture::SetUp();
        ASSERT_TRUE(data.create());
        // Removes any radicals already in the table, because the tests count on exactly the four
        // added below.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM radicallist")));
        // The IDs have gaps, so a position such as 1 of 4 has to come from the order of the rows
        // and not from the ID.
        addRadical(1, 19968, "&H4E00", "yi1", "one", {});
        addRadical(9, 20154, "&H4EBA", "ren2", "man", {20155});
        addRadical(61, 24515, "&H5FC3", "xin1", "heart", {0x5FC4, 0x39A1, QVariant()});
        addRadical(64, 25163, "&H624B", "Shou3", "hand", {});
        ASSERT_TRUE(data.addCharacter({19968, "&H4E00", {}, {}, "1.0", 1, {}, {"one"}}));
        ASSERT_TRUE(data.addCharacter({20154, "&H4EBA", {}, {}, "9.0", 2, {}, {"Man", "person"}}));
        // Twelve more characters of radical 9, the first without a meaning.
        for (int i = 1; i <= 12; ++i)
            ASSERT_TRUE(data.addCharacter({20154 + i, QStringLiteral("&H") + QString::number(0x4EBA + i, 16).toUpper(),
                                           {}, {}, QStringLiteral("9.%1").arg(i), 2 + i, {},
                                           i == 1 ? QStringList() : QStringList{QStringLiteral("Word%1").arg(i)}}));
        ASSERT_TRUE(data.addCharacter({20141, "&H4EAD", {}, {}, "8.7", 9, {}, {"pavilion"}})); // 亭, another class
    }

    void addRadical(int id, int radical, const char *code, const char *pinyin, const char *meaning, QVariantList alts)
    {
        // Fills up to three entries with nulls. The insert below reads alts[0] to alts[2], which
        // would be out of range for a shorter list.
        while (alts.size() < 3)
            alts << QVariant();
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO radicallist (id, radical, radicalcode, radicalpinyin, radicalmeaning, "
                                           "altversion1, altversion2, altversion3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            {id, radical, code, pinyin, meaning, alts[0], alts[1], alts[2]}));
    }

    test::ReferenceData data;
};

TEST_F(RadicalStudyTest, ShowsEachRadicalWithItsFormsReadingAndExamples)
{
    RadicalStudy study;
    ASSERT_TRUE(study.open(db, data.characters));
    EXPECT_EQ(study.count(), 4);
    RadicalView v = study.current();
    EXPECT_EQ(v.radical, QStringLiteral("一"));
    // The digit becomes a combining mark after its vowel, so yi1 ends in U+0304 and is not the
    // single character ī.
    EXPECT_EQ(v.pinyin, QStringLiteral("yi\u0304"));
    EXPECT_EQ(v.number, QStringLiteral("1"));
    EXPECT_EQ(v.strokes, QStringLiteral("1"));
    // One line of examples is character, tab, meaning and line break.
    EXPECT_EQ(v.examples, QStringLiteral("一\tone\r\n"));
    EXPECT_EQ(study.status(), QStringLiteral("Radical 1 of 4"));

    study.next();
    v = study.current();
    EXPECT_EQ(v.radical, QStringLiteral("人"));
    EXPECT_EQ(v.altForms[0], QStringLiteral("亻"));
    EXPECT_EQ(v.altForms[1], QString());
    EXPECT_EQ(v.pinyin, QStringLiteral("re\u0301n"));
    EXPECT_EQ(v.meaning, QStringLiteral("man"));
    // The text ends with a line break, which would otherwise add an empty last entry and spoil the
    // count.
    const QStringList lines = v.examples.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Radical 9 has thirteen characters here, 人 and the twelve added in the loop; the number
    // listed is set by ExampleCount.
    ASSERT_EQ(lines.size(), RadicalStudy::ExampleCount);
    EXPECT_EQ(lines[0], QStringLiteral("人\tman"));   // the first meaning, in lower case
    EXPECT_EQ(lines[1], QStringLiteral("亻"));         // no meaning: the character alone
    // The loop value 2 gives the code 20154 + 2 = 20156, which is 亼, and its meaning Word2 is put
    // in lower case.
    EXPECT_EQ(lines[2], QStringLiteral("亼\tword2"));

    study.next();
    v = study.current();
    // Joining the three forms checks them all at once: two characters, and nothing for the null in
    // third place.
    EXPECT_EQ(v.altForms[0] + v.altForms[1] + v.altForms[2], QStringLiteral("忄㦡"));
    // 心 is not in the character database: no strokes, number or examples.
    EXPECT_EQ(v.strokes + v.number + v.examples, QString());

    study.next();
    // The capital S is kept, and the mark for the third tone goes on the o, not on the last vowel.
    EXPECT_EQ(study.current().pinyin, QStringLiteral("Sho\u030Cu"));
}

TEST_F(RadicalStudyTest, StopsAtEitherEnd)
{
    RadicalStudy study;
    ASSERT_TRUE(study.open(db, data.characters));
    EXPECT_FALSE(study.canGoBack());
    // Going back from the first radical is ignored and must not give a negative position.
    study.previous();
    EXPECT_EQ(study.position(), 0);
    study.next();
    EXPECT_EQ(study.current().radical, QStringLiteral("人"));
    // From position 1 there are two steps left to the last radical at 3, so the other three calls
    // must have no effect.
    for (int i = 0; i < 5; ++i)
        study.next();
    EXPECT_EQ(study.position(), 3);
    EXPECT_FALSE(study.canGoOn());
    // A single step back arrives at the third radical, which shows that the surplus steps were not
    // stored up.
    study.previous();
    EXPECT_EQ(study.current().radical, QStringLiteral("心"));
}

TEST_F(RadicalStudyTest, AMissingTableGivesAnEmptyStudy)
{
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TABLE radicallist")));
    RadicalStudy study;
    EXPECT_FALSE(study.open(db, data.characters));
    EXPECT_EQ(study.count(), 0);
    // Moving within an empty study must be harmless in both directions, and the current view is
    // then empty as well.
    study.next();
    study.previous();
    EXPECT_EQ(study.current().radical, QString());
    // There is still a text to show for the status, even without radicals.
    EXPECT_FALSE(study.status().isEmpty());
}

} // namespace
