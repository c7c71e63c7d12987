/*
 * Checks how characters, their codes and pinyin are picked out of rich text from the clipboard. A
 * marker in the text decides which rules apply; without one, the general reader falls back to the
 * plain text, while the entry readers return no value. General results are lists of items, one per
 * character or line, each tagged with the rule that produced it, so the tests compare both the
 * text and the rules. The entry readers run twice on each input, once per style, because the word
 * and line styles accept different markers and runs.
 */
#include "common/clipboardtext.h"

#include <gtest/gtest.h>

using namespace brivola;
using Rule = ClipboardRtfText::Rule;
using Mode = ClipboardRtfText::Mode;

namespace {
// Gives one letter per item, so a row can tell which rule took a character even when the text
// alone would match. The letters are indexed by the numeric value of the rule: their order must
// follow the enum, and a new rule needs a letter here.
QString rules(const ClipboardRtfText::Result &r)
{
    QString out;
    for (const auto &item : r.items)
        out += QLatin1Char("NFTPL"[int(item.rule)]);
    return out;
}

struct RtfCase {
    const char *name;
    QString rtf;
    Mode mode;
    QString text;
    QString rules;
};
} // namespace

TEST(ClipboardRtfTextTest, RulesOfTheTwoModes)
{
    const RtfCase cases[] = {
        {"plain mode escapes with a blank before the question mark",
         "{\\rtf1 \\plain\\fs24\\plain\\fs24\\u20013 ?\\u25991 ?\\par}", Mode::Plain, "中文", "NN"},
        {"unicode mode with hexadecimal fallbacks", "{\\rtf1\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4}", Mode::Unicode,
         "中文", "NN"},
        {"negative numbers stand for the unit plus 65536", "x\\uc2\\u-27073\\", Mode::Unicode, "阿", "N"},
        {"plain mode: a slash closes an escape too", "plain\\fs24\\plain\\fs24\\u-26464 /", Mode::Plain, "颠", "N"},
        {"plain mode: without the blank the escape is no character", "plain\\fs24\\plain\\fs24\\u20013?", Mode::Plain, "", ""},
        {"plain mode: the trailing test takes a one-character fallback", "plain\\fs24\\plain\\fs24\\u12290 .",
         Mode::Plain, "。", "T"},
        {"fs24 runs keep the blank after the word and drop trailing blanks", "\\uc2\\fs24 Hello  \\par", Mode::Unicode,
         " Hello", "FFFFFF"},
        {"the marker that begins first decides the mode", "\\uc2\\x plain\\fs24\\plain\\fs24\\u20013 ?", Mode::Unicode,
         "", ""},
        {"langfenp marker", "{\\lang1033\\langfenp1033 {\\u20013\\u25991}", Mode::Unicode, "中文", "NN"},
        {"unicode mode: the last escape before a closing brace", "{\\uc2\\u19990\\u30028}}", Mode::Unicode, "世界",
         "NN"},
        {"unicode mode: an escape before a line end or an opening brace", "\\uc2\\u19990\r\n\\u30028{\\b x}",
         Mode::Unicode, "世界", "NN"},
        {"plain mode: the last escape before a closing brace, with and without its fallback",
         "plain\\fs24\\plain\\fs24\\u19990 ?}\\u30028}\\u12290 .}", Mode::Plain, "世界。", "NTT"},
        {"unreadable numbers are passed over", "\\uc2\\uc1\\ulnone\\u99999\\u-40000\\u\\u12a\\u25991", Mode::Unicode, "文",
         "N"},
        {"no marker: nothing", "{\\rtf1 \\u20013 ?}", Mode::NoMarker, "", ""},
        {"empty text", "", Mode::NoMarker, "", ""},
        {"control words, braces and text that follows no fs24 give nothing", "\\uc2\\par\\lang1033 {abc}\\f0 ",
         Mode::Unicode, "", ""},
    };
    for (const RtfCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = ClipboardRtfText::fromRtf(c.rtf);
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.text(), c.text);
        EXPECT_EQ(rules(r), c.rules);
    }
}

TEST(ClipboardRtfTextTest, LineTokensStartRowsOnlyWhenAsked)
{
    // Holds three line words, but only the first two count: letter case is ignored, while the
    // blank after the third disqualifies it. With the option on there are four items, of which the
    // character count leaves out the two line items.
    const QString rtf = "\\uc2\\u20013\\line\\LINE\\line \\u25991";
    EXPECT_EQ(ClipboardRtfText::fromRtf(rtf).text(), "中文");
    ClipboardRtfText::Options o;
    o.lineTokens = true;
    const auto r = ClipboardRtfText::fromRtf(rtf, o);
    EXPECT_EQ(r.text(), "中\n\n文"); // "line " with a blank is no line token
    EXPECT_EQ(rules(r), "NLLN");
    EXPECT_EQ(r.characterCount(), 2);
}

TEST(ClipboardRtfTextTest, PlainTextWhenTheRichTextHasNoMarker)
{
    // The carriage return and line feed together make one line item, the tab becomes a blank and
    // the control character is dropped, which leaves six items.
    auto r = ClipboardRtfText::read("{\\rtf1 nothing here}", "中 a\r\n文\t\x01");
    EXPECT_EQ(r.mode, Mode::PlainText);
    EXPECT_EQ(r.text(), "中 a\n文 ");
    EXPECT_EQ(rules(r), "PPPLPP");
    r = ClipboardRtfText::read("\\uc2\\u20013", "ignored");
    EXPECT_EQ(r.text(), "中");
    EXPECT_TRUE(ClipboardRtfText::read(QString(), QString()).items.isEmpty());
}

TEST(ClipboardRtfTextTest, Numbers)
{
    EXPECT_EQ(ClipboardRtfText::readNumber(u" 20013 "), 20013);
    EXPECT_EQ(ClipboardRtfText::readNumber(u"-1"), 65535);
    EXPECT_EQ(ClipboardRtfText::readNumber(u"-32768"), 32768);
    EXPECT_EQ(ClipboardRtfText::readNumber(u"65535"), 65535);
    // -1 marks an unreadable number and cannot be mistaken for a value, since readable ones come
    // back as 0 to 65535; the text "-1" itself reads as 65535. Blanks are accepted around the
    // digits but not between them.
    for (const char16_t *bad : {u"", u"-", u"65536", u"-32769", u"+5", u"1 2", u"0x10", u"1234567"})
        EXPECT_EQ(ClipboardRtfText::readNumber(bad), -1) << QString::fromUtf16(bad).toStdString();
}

TEST(ClipboardRtfTextTest, LargeAndMalformedInputEndsQuickly)
{
    // A megabyte of backslashes and a megabyte of escapes.
    QString slashes(1 << 20, QLatin1Char('\\'));
    EXPECT_TRUE(ClipboardRtfText::fromRtf(QStringLiteral("\\uc2\\") + slashes).items.isEmpty());
    QString escapes = QStringLiteral("\\uc2\\");
    // The backslash that ends one escape also begins the next, so the reader must not consume it
    // with the number, or every second character would be lost.
    for (int i = 0; i < 100000; ++i)
        escapes += QStringLiteral("u20013\\");
    EXPECT_EQ(ClipboardRtfText::fromRtf(escapes).items.size(), 100000);
}

namespace {
using Style = ClipboardRtfText::EntryStyle;

// The codes are expected as written in the rich text, sign included: 阿 keeps "-27073" and is not
// turned into 38463. One list serves both styles.
struct CodedCase {
    const char *name;
    QString rtf;
    const char *word; // characters the word entry takes; nullptr: no marker for it
    const char *line; // the same for the line entries
    QStringList codes;
};
} // namespace

TEST(ClipboardRtfTextTest, EntryCharactersWithTheirCodes)
{
    const CodedCase cases[] = {
        {"unicode escapes with hexadecimal fallbacks", "{\\rtf1\\ansi\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4}", "中文",
         "中文", {"20013", "25991"}},
        {"negative numbers; control words beginning with u carry no number",
         "x\\uc2\\ul\\u-27073??\\ulnone \\u22909??\\par}", "阿好", "阿好", {"-27073", "22909"}},
        {"a capital U and a one-character fallback", "\\uc2\\U20013?\\u25991?", "中文", "中文", {"20013", "25991"}},
        {"page marker", "{\\plain\\fs24\\plain\\fs24\\u20320 ?}", "你", "你", {"20320"}},
        {"the short marker counts for the line entries only", "{\\plain\\fs24\\u20320 ?}", nullptr, "你", {"20320"}},
        {"langfenp marker", "\\langfenp1033 {\\u20320??}", "你", "你", {"20320"}},
        {"numbers out of range, nothing and control characters give nothing",
         "\\uc2\\u99999\\u-40000\\u\\u0\\u9\\u-\\u20013", "中", "中", {"20013"}},
        {"no marker", "{\\rtf1 \\u20013??}", nullptr, nullptr, {}},
    };
    for (const CodedCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[style, expected] : {std::pair{Style::Word, c.word}, std::pair{Style::Line, c.line}}) {
            const auto r = ClipboardRtfText::codedCharacters(c.rtf, style);
            ASSERT_EQ(r.has_value(), expected != nullptr) << int(style);
            // Past the assertion, a missing result means that none was expected, so this also
            // keeps the null expectation from being compared as text.
            if (!r)
                continue;
            EXPECT_EQ(r->chars, QString::fromUtf8(expected)) << int(style);
            EXPECT_EQ(r->codes, c.codes) << int(style);
        }
    }
}

namespace {
struct PinyinCase {
    const char *name;
    QString rtf;
    const char *word; // composed; nullptr: nothing pasted
    const char *line;
};
// Brings a vowel and its tone mark into one character, so the comparison does not depend on
// whether the reader returns them joined or separate.
QString composed(const QString &s) { return s.normalized(QString::NormalizationForm_C); }
} // namespace

TEST(ClipboardRtfTextTest, EntryPinyin)
{
    const PinyinCase cases[] = {
        {"runs and a code-page vowel", "{\\plain\\fs24 n\\'e0\\fs24 hao}}", " nà hao", " nà hao"},
        {"a unicode vowel drops the rest of its token", "x\\plain\\fs24 h\\u462?o}}", " hǎ", " hǎ"},
        {"an escape of four characters is no vowel", "x\\plain\\fs24 ni\\u462\\fs24 hao}}", " ni hao", " ni hao"},
        {"capitals", "x\\plain\\fs24 x\\U462?\\'E0}}", " xǎà", " xǎà"},
        {"ü with its tones", "x\\plain\\fs24 l\\u476?\\fs24 n\\u474?}}", " lǜ nǚ", " lǜ nǚ"},
        {"underline runs", "x\\plain\\fs24 ni\\ul hao\\ulnone}}", " nihao", " nihao"},
        {"colour runs count for the line entries", "x\\plain\\fs24 \\cf5 ni\\cf0 h\\'e0o\\cf5}}", " à", "  ni hà"},
        {"the word entry drops a leading brace", "x\\plain\\fs24{n\\u464?\\fs24 }}", "nǐ ", "{nǐ "},
        {"other plain tokens and line ends", "x\\plain\\fs24 ni\r\n\\plain hao\\fs24 hao}}", " ni hao", " ni hao"},
        {"after langfenp", "\\langfenp1033 {\\fs24 ni}", " ni}", " ni}"},
        {"too short for the word entry", "x\\plain\\fs24 }}", nullptr, " "},
        {"no marker", "{\\rtf1 \\fs24 ni}", nullptr, nullptr},
    };
    for (const PinyinCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[style, expected] : {std::pair{Style::Word, c.word}, std::pair{Style::Line, c.line}}) {
            const auto r = ClipboardRtfText::pinyin(c.rtf, style);
            // Stops the test on a mismatch and prints the unexpected pinyin, if there is one.
            ASSERT_EQ(r.has_value(), expected != nullptr) << int(style) << (r ? r->toStdString() : "");
            if (r) {
                EXPECT_EQ(composed(*r), QString::fromUtf8(expected)) << int(style);
            }
        }
    }
}
