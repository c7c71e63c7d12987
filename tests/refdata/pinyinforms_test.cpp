#include "pinyinforms.h"

#include <gtest/gtest.h>

using namespace brivola::refdata;

namespace {
struct Case {
    const char *input;
    const char *expected;
};

QString u(const char *s) { return QString::fromUtf8(s); }
} // namespace

TEST(PinyinForms, ToneDigitsFromMarkedSyllables)
{
    const Case cases[] = {
        {"zhōng", "zhong1"}, {"guó", "guo2"}, {"nǚ", "nü3"},   {"lǜ", "lü4"}, {"ma", "ma5"},
        {"ā", "a1"},         {"ér", "er2"},   {"Ōu", "Ou1"},
        // combining marks as well as precomposed letters
        {"zho\u0304ng", "zhong1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toneDigitFromMarked(u(c.input)), u(c.expected)) << c.input;
}

TEST(PinyinForms, ToneMarksFollowStandardOrthography)
{
    const Case cases[] = {
        {"zhong1 guo2", "zho\u0304ng guo\u0301"},
        {"mei2", "me\u0301i"},     // a or e takes the mark
        {"xie4", "xie\u0300"},
        {"hao3", "ha\u030Co"},
        {"dou1", "do\u0304u"},     // the o of ou
        {"liu2", "liu\u0301"},     // else the last vowel
        {"gui4", "gui\u0300"},
        {"nü3", "nü\u030C"},
        {"lüe4", "lüe\u0300"},
        {"Zhong1", "Zho\u0304ng"}, // capitals keep their case
        {"ma1 ma5", "ma\u0304 ma"}, // the neutral tone drops its digit
        {"m2", "m\u0301"},         // syllabic nasal
        {"r5", "r"},
        {"ma5", "ma"},             // a neutral word alone: no mark, never empty
        {"ka3 la1 O K", "ka\u030C la\u0304 O K"}, // tokens without a digit stay
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toneMarkFromDigits(u(c.input)), u(c.expected)) << c.input;
}

TEST(PinyinForms, CedictUmlautBecomesTheLetter)
{
    EXPECT_EQ(cedictToToneDigit(u("nu:3 er2")), u("nü3 er2"));
    EXPECT_EQ(cedictToToneDigit(u("Lu:4")), u("Lü4"));
    EXPECT_EQ(cedictToToneDigit(u("LU:4")), u("LÜ4"));
}
