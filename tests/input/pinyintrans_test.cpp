// Tone digits to tone marks.

#include "input/pinyintrans.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

// Writes the marks readably: "n,i,ˇ" style is hard to read, so the expected texts below use the
// precomposed letters and the comparison composes the output.
QString composed(const QString &s) { return s.normalized(QString::NormalizationForm_C); }

struct TransCase {
    const char *input;
    const char *expected; // precomposed for readability
};

class ToneMarks : public ::testing::TestWithParam<TransCase> {};

TEST_P(ToneMarks, FollowStandardPlacement)
{
    const TransCase &c = GetParam();
    EXPECT_EQ(composed(PinyinTrans(QString::fromUtf8(c.input))), QString::fromUtf8(c.expected)) << c.input;
}

INSTANTIATE_TEST_SUITE_P(PinyinTrans, ToneMarks, ::testing::Values(
    TransCase{"zhong1guo2", "zhōngguó"}, TransCase{"zhong1 guo2", "zhōng guó"}, TransCase{"lei4", "lèi"},
    TransCase{"xie4", "xiè"}, TransCase{"mei2", "méi"}, TransCase{"liu2", "liú"}, TransCase{"gui4", "guì"},
    TransCase{"dou1", "dōu"}, TransCase{"xue2", "xué"}, TransCase{"nü3", "nǚ"}, TransCase{"lüe4", "lüè"},
    TransCase{"hao3 ", "hǎo "}, TransCase{"ma1ma5", "māma"}, TransCase{"ma5ma1", "mamā"}, TransCase{"ma5", "ma5"},
    TransCase{"Ai4", "Ài"}, TransCase{"er2", "ér"}, TransCase{"NÜ3", "NǙ"}, TransCase{"shui3guo3", "shuǐguǒ"},
    TransCase{"hello", "hello"}, TransCase{"", ""}, TransCase{"hm4 ma1", "hm4 mā"}, TransCase{"15 ren2", "15 rén"},
    // "u:" for ü, as dictionaries and word lists from other programs write it.
    TransCase{"lu:4", "lǜ"}, TransCase{"nu:e4", "nüè"}, TransCase{"NU:3 ren2", "NǙ rén"}, TransCase{"lu:", "lu:"},
    TransCase{"lu:4se4", "lǜsè"},
    // "v" for ü, as pinyin keyboards and some word lists write it.
    TransCase{"nv3", "nǚ"}, TransCase{"lv4se4", "lǜsè"}, TransCase{"nve4", "nüè"}, TransCase{"NV3", "NǙ"}, TransCase{"lv", "lv"}));

TEST(PinyinTrans, WritesCombiningMarksAfterTheVowel)
{
    EXPECT_EQ(PinyinTrans(QStringLiteral("ni3")), QStringLiteral("ni\u030C"));
    EXPECT_EQ(PinyinTrans(QStringLiteral("ma1ma2ma3ma4")), QStringLiteral("ma\u0304ma\u0301ma\u030Cma\u0300"));
}

TEST(PinyinTrans, PrecomposedOption)
{
    PinyinTransOptions o;
    o.precomposed = true;
    EXPECT_EQ(PinyinTrans(QStringLiteral("lü4"), o), QStringLiteral("lǜ"));
}

TEST(PinyinTrans, ADictionaryReadingOfNeutralSyllablesOnlyLosesItsDigits)
{
    const std::pair<const char *, const char *> cases[] = {
        {"le5", "le"}, {"zhe5 ne5", "zhe ne"}, {"ma1 ma5", "mā ma"}, {"wo3 men5", "wǒ men"},
        {"hello", "hello"}, {"", ""}, {"15", "15"}, {"hm4", "hm4"},
    };
    for (auto [input, expected] : cases)
        EXPECT_EQ(composed(readingWithMarks(QString::fromUtf8(input))), QString::fromUtf8(expected)) << input;
    // The plain conversion keeps handing an untoned text back as it is.
    EXPECT_EQ(PinyinTrans(QStringLiteral("le5")), QStringLiteral("le5"));
}

TEST(PinyinTrans, ReadingsAreComparedAsTheLearnerReadsThem)
{
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        // ü written five ways, combining or precomposed marks.
        {"n\u00FC\u030C", "nv3", true}, {"nǚ", "nu:3", true}, {"nv3", "nu:3", true}, {"nǚ", "nv\u030C", true},
        {"nǚ", "NÜ3", true}, {"lv4", "lǜ", true}, {"lüè", "lve4", true}, {"nv", "nü", true}, {"lu:", "lv", true},
        // A neutral syllable with its 5 or without; digits as their marks; capitals and blanks.
        {"xiè xie5", "xiè xie", true}, {"xie4 xie5", "xiè xie", true}, {"ma5", "ma", true}, {"Běi jīng", "bei3jing1", true},
        {"ni3 hao3", " Nǐ  hǎo ", true}, {"", "  ", true},
        // Other tones, another vowel, a missing tone stay different.
        {"nǚ", "nǜ", false}, {"nǚ", "nǔ", false}, {"nv3", "nu3", false}, {"xiè xie", "xiè xiè", false}, {"ma5", "ma1", false},
        {"beijing", "bei3jing1", false},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(comparedReading(a) == comparedReading(b), c.same) << c.a << " / " << c.b;
    }
}

} // namespace
