// Chinese, pinyin and translations from the clipboard's RTF and plain text.

#include "input/clipboardpaste.h"

#include <gtest/gtest.h>

using namespace brivola;
using namespace brivola::ClipboardPaste;

namespace {

QString composed(const QString &s) { return s.normalized(QString::NormalizationForm_C); }

TEST(ChinesePaste, UnicodeEscapesWithFallbacksAfterTheMarker)
{
    const auto p = chineseFromRtf(QStringLiteral("{\\rtf1\\ansi\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4}"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->chars, QStringLiteral("中文"));
    EXPECT_EQ(p->codes, (QStringList{"20013", "25991"}));
}

TEST(ChinesePaste, NegativeEscapesAndControlWordsStartingWithU)
{
    // u-27073 is U+963F; \ul and \ulnone carry no number and are passed over.
    const auto p = chineseFromRtf(QStringLiteral("x\\uc2\\ul\\u-27073??\\ulnone \\u22909??\\par}"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->chars, QStringLiteral("阿好"));
    EXPECT_EQ(p->codes, (QStringList{"-27073", "22909"}));
}

TEST(ChinesePaste, MarkersAndTheirAbsence)
{
    EXPECT_FALSE(chineseFromRtf(QStringLiteral("{\\rtf1 \\u20013??}")));
    const auto fs = chineseFromRtf(QStringLiteral("{\\plain\\fs24\\plain\\fs24\\u20320??}"));
    ASSERT_TRUE(fs);
    EXPECT_EQ(fs->chars, QStringLiteral("你"));
    const auto lang = chineseFromRtf(QStringLiteral("\\langfenp1033 {\\u20320??}"));
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->chars, QStringLiteral("你"));
}

TEST(ChinesePaste, PlainTextKeepsOnlyTheCharacters)
{
    const PastedChinese p = chineseFromText(QStringLiteral(" 你好, world! 中文\n"));
    EXPECT_EQ(p.chars, QStringLiteral("你好中文"));
    EXPECT_EQ(p.codes, (QStringList{"20320", "22909", "20013", "25991"}));
    // Without RTF (the usual case on Linux) the plain text is used.
    EXPECT_EQ(chinese(QString(), QStringLiteral("阿")).codes, QStringList{"-27073"});
    EXPECT_EQ(chinese(QStringLiteral("{\\rtf1 no marker}"), QStringLiteral("阿")).chars, QStringLiteral("阿"));
}

struct PinyinRtfCase {
    const char *name;
    const char *rtf;
    const char *expected; // composed; nullptr: nothing pasted
};

class PinyinRtf : public ::testing::TestWithParam<PinyinRtfCase> {};

TEST_P(PinyinRtf, Decodes)
{
    const auto &c = GetParam();
    const auto p = pinyinFromRtf(QString::fromUtf8(c.rtf));
    if (!c.expected) {
        EXPECT_FALSE(p) << p->toStdString();
        return;
    }
    ASSERT_TRUE(p);
    EXPECT_EQ(composed(*p), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(ClipboardPaste, PinyinRtf, ::testing::Values(
    PinyinRtfCase{"runs_and_codepage", "{\\plain\\fs24 n\\'e0\\fs24 hao}}", " nà hao"},
    PinyinRtfCase{"unicode_escape_drops_rest", "x\\plain\\fs24 h\\u462?o}}", " hǎ"},
    PinyinRtfCase{"escape_of_four_characters", "x\\plain\\fs24 ni\\u462\\fs24 hao}}", " ni hao"},
    PinyinRtfCase{"capitals", "x\\plain\\fs24 x\\U462?\\'E0}}", " xǎà"},
    PinyinRtfCase{"underline_run", "x\\plain\\fs24 ni\\ul hao\\ulnone}}", " nihao"},
    PinyinRtfCase{"braces_trimmed", "x\\plain\\fs24{n\\u464?\\fs24 }}", "nǐ "},
    PinyinRtfCase{"umlaut", "x\\plain\\fs24 l\\u476?}}", " lǜ"},
    PinyinRtfCase{"no_marker", "{\\rtf1 ni}", nullptr},
    PinyinRtfCase{"too_short", "x\\plain\\fs24 }}", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PinyinPaste, PlainTextGetsCombiningMarks)
{
    EXPECT_EQ(pinyinFromText(QStringLiteral(" nǐ hǎo ")), QStringLiteral("ni\u030C ha\u030Co"));
    EXPECT_EQ(pinyinFromText(QStringLiteral("lǜ")), QStringLiteral("l\u00FC\u0300"));
    EXPECT_EQ(*pinyin(QString(), QStringLiteral("nǚ")), QStringLiteral("n\u00FC\u030C"));
    EXPECT_FALSE(pinyin(QString(), QStringLiteral("  ")));
}

TEST(TranslationPaste, LeadingBlanksGoTrailingStay)
{
    EXPECT_EQ(translationFromText(QStringLiteral("   hello  ")), QStringLiteral("hello  "));
    EXPECT_EQ(translationFromText(QString()), QString());
}

} // namespace
