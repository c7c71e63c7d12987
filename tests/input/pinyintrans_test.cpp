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
    TransCase{"lu:4se4", "lǜsè"}));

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

} // namespace
