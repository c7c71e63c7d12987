// Chinese, pinyin and translations from the clipboard: the plain text, and which of the two the
// pastes take (the RTF rules themselves are tested with the shared clipboard reader).

#include "input/clipboardpaste.h"

#include <gtest/gtest.h>

using namespace brivola;
using namespace brivola::ClipboardPaste;

namespace {

TEST(ChinesePaste, PlainTextKeepsOnlyTheCharacters)
{
    const PastedChinese p = chineseFromText(QStringLiteral(" 你好, world! 中文\n"));
    EXPECT_EQ(p.chars, QStringLiteral("你好中文"));
    EXPECT_EQ(p.codes, (QStringList{"20320", "22909", "20013", "25991"}));
    // Traditional characters and a rare one beyond the BMP (as two code units) are kept.
    const PastedChinese rare = chineseFromText(QStringLiteral("𠮷野家 說話 \U0001F600"));
    EXPECT_EQ(rare.chars, QStringLiteral("𠮷野家說話"));
    EXPECT_EQ(rare.codes, (QStringList{"-10174", "-8265", "-28210", "23478", "-30038", "-30095"}));
    // Without RTF (the usual case on Linux) the plain text is used.
    EXPECT_EQ(chinese(QString(), QStringLiteral("阿")).codes, QStringList{"-27073"});
    EXPECT_EQ(chinese(QStringLiteral("{\\rtf1 no marker}"), QStringLiteral("阿")).chars, QStringLiteral("阿"));
    // RTF with a marker wins over the plain text.
    EXPECT_EQ(chinese(QStringLiteral("\\uc2\\u20013"), QStringLiteral("阿")).codes, QStringList{"20013"});
    // "plain\fs24\" alone is a marker of the line entries only.
    const QString shortMarker = QStringLiteral("\\plain\\fs24\\u20013 ?");
    EXPECT_EQ(chinese(shortMarker, QStringLiteral("阿")).chars, QStringLiteral("阿"));
    EXPECT_EQ(chinese(shortMarker, QStringLiteral("阿"), EntryPasteStyle::Line).chars, QStringLiteral("中"));
}

TEST(PinyinPaste, PlainTextGetsCombiningMarks)
{
    EXPECT_EQ(pinyinFromText(QStringLiteral(" nǐ hǎo ")), QStringLiteral("ni\u030C ha\u030Co"));
    EXPECT_EQ(pinyinFromText(QStringLiteral("lǜ")), QStringLiteral("l\u00FC\u0300"));
    EXPECT_EQ(*pinyin(QString(), QStringLiteral("nǚ")), QStringLiteral("n\u00FC\u030C"));
    EXPECT_FALSE(pinyin(QString(), QStringLiteral("  ")));
    // Decoded RTF wins; RTF that gives too little for the word entry leaves the plain text.
    const QString rtf = QStringLiteral("x\\plain\\fs24 n\\'e0}}");
    EXPECT_EQ(*pinyin(rtf, QStringLiteral("ignored")), QStringLiteral(" na\u0300"));
    EXPECT_EQ(*pinyin(QStringLiteral("x\\plain\\fs24 }}"), QStringLiteral("nǐ")), QStringLiteral("ni\u030C"));
    EXPECT_EQ(*pinyin(QStringLiteral("x\\plain\\fs24 }}"), QStringLiteral("nǐ"), EntryPasteStyle::Line), QStringLiteral(" "));
}

TEST(TranslationPaste, LeadingBlanksGoTrailingStay)
{
    EXPECT_EQ(translationFromText(QStringLiteral("   hello  ")), QStringLiteral("hello  "));
    EXPECT_EQ(translationFromText(QString()), QString());
    // Lines copied from a web page or a sheet become one line, as the one-line box shows them.
    EXPECT_EQ(translationFromText(QStringLiteral("  cat;\r\nkitty\u00A0(pet)\r\n")), QStringLiteral("cat; kitty\u00A0(pet)"));
    EXPECT_EQ(translationFromText(QStringLiteral("\n\n  to speak\n\nto talk  \n")), QStringLiteral("to speak to talk  "));
}

} // namespace
