// The tone keys of a pinyin entry box, driven through a fake box and pinyin line.

#include "input/pinyininput.h"
#include "input/tonekeys.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

class FakeToneBox : public ToneKeysHost {
public:
    QString entry;
    int caret = 0;
    QString line;
    int accepted = 0;

    QString entryText() const override { return entry; }
    int entryCaret() const override { return caret; }
    void setEntryText(const QString &text, int newCaret) override
    {
        entry = text;
        caret = newCaret;
    }
    QString lineText() const override { return line; }
    void setLineText(const QString &text) override { line = text; }
    void entryAccepted() override { ++accepted; }

    // Types the keys as a text box would: a key the tone keys do not take is inserted at the caret.
    void type(ToneKeys &keys, const QString &typed)
    {
        for (QChar c : typed)
            if (!keys.ToneKeyPress(c)) {
                entry.insert(caret, c);
                ++caret;
            }
    }
};

struct KeysCase {
    const char *keys;
    const char *expected; // precomposed for readability
};

class ToneKeysTyping : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ToneKeysTyping, GiveStandardPinyin)
{
    FakeToneBox box;
    ToneKeys keys(box);
    box.type(keys, QString::fromUtf8(GetParam().keys));
    EXPECT_EQ(box.entry.normalized(QString::NormalizationForm_C), QString::fromUtf8(GetParam().expected)) << GetParam().keys;
    EXPECT_EQ(box.caret, box.entry.size());
}

INSTANTIATE_TEST_SUITE_P(ToneKeys, ToneKeysTyping, ::testing::Values(
    // The digit after the syllable marks the vowel standard pinyin marks.
    KeysCase{"hao3", "hǎo"}, KeysCase{"xie4", "xiè"}, KeysCase{"liu2", "liú"}, KeysCase{"gui4", "guì"},
    KeysCase{"gou3 ", "gǒu "}, KeysCase{"mei2", "méi"}, KeysCase{"ni3 hao3", "nǐ hǎo"}, KeysCase{"zhong1guo2", "zhōngguó"},
    // The digit right after the vowel that carries the mark.
    KeysCase{"ha3o", "hǎo"}, KeysCase{"ni3", "nǐ"}, KeysCase{"zho1ngguo2", "zhōngguó"},
    // The neutral tone has no mark; a 5 with no syllable before it is an ordinary character.
    KeysCase{"ma1ma5", "māma"}, KeysCase{"5", "5"}, KeysCase{"ma1 5", "mā 5"},
    // After a mark or a blank, or in a syllable without a vowel, the mark follows the letter before the caret.
    KeysCase{"hm4", "hm\u0300"}, KeysCase{"a1 2", "ā \u0301"},
    // u and two full stops give ü, which takes marks like any vowel.
    KeysCase{"lu..4", "lǜ"}, KeysCase{"nu..3", "nǚ"}, KeysCase{"lu..e4", "lüè"}, KeysCase{"u.", "u."},
    KeysCase{"u...", "ü."}, KeysCase{"ux..", "ux.."}, KeysCase{"U..", "U.."},
    // v is how pinyin keyboards write ü, and word lists write it "u:": both give ü with its mark.
    KeysCase{"nv3", "nǚ"}, KeysCase{"lv4", "lǜ"}, KeysCase{"lve4", "lüè"}, KeysCase{"nu:3", "nǚ"}, KeysCase{"nv", "nv"}));

TEST(ToneKeys, DigitAtTheCaretInsideTheText)
{
    FakeToneBox box;
    ToneKeys keys(box);
    box.entry = QStringLiteral("hao ma");
    box.caret = 3;
    EXPECT_TRUE(keys.ToneKeyPress(u'3'));
    EXPECT_EQ(box.entry, QStringLiteral("ha\u030Co ma"));
    EXPECT_EQ(box.caret, 4);
    EXPECT_FALSE(keys.ToneKeyPress(u'x'));
    EXPECT_FALSE(ToneKeys::applyToneDigit(QStringLiteral("ma"), 2, u'6'));
}

TEST(ToneKeys, EnterFocusLossAndBackspaceFeedThePinyinLine)
{
    FakeToneBox box;
    ToneKeys keys(box);
    box.type(keys, QStringLiteral("ni3"));
    EXPECT_TRUE(keys.ToneKeyPress(u'\r'));
    EXPECT_EQ(box.line, QStringLiteral("ni\u030C"));
    EXPECT_EQ(box.accepted, 1);

    // Leaving the box hands its text to the line and empties it; an empty box leaves the line alone.
    box.entry = QStringLiteral("hao");
    keys.PinyinBoxLostFocus();
    EXPECT_EQ(box.line, QStringLiteral("hao"));
    EXPECT_TRUE(box.entry.isEmpty());
    keys.PinyinBoxLostFocus();
    EXPECT_EQ(box.line, QStringLiteral("hao"));

    // Backspace in the empty box shortens the line; with text in the box it is the box's own.
    EXPECT_TRUE(keys.ToneKeyDown(PinyinKeys::Backspace));
    EXPECT_EQ(box.line, QStringLiteral("ha"));
    EXPECT_FALSE(keys.ToneKeyDown(PinyinKeys::Left));
    box.entry = QStringLiteral("x");
    EXPECT_FALSE(keys.ToneKeyDown(PinyinKeys::Backspace));
    EXPECT_EQ(box.line, QStringLiteral("ha"));
    box.entry.clear();
    box.line.clear();
    EXPECT_FALSE(keys.ToneKeyDown(PinyinKeys::Backspace));
}

TEST(ToneKeys, ResetForgetsAHalfTypedUmlaut)
{
    FakeToneBox box;
    ToneKeys keys(box);
    box.type(keys, QStringLiteral("u."));
    keys.reset();
    box.type(keys, QStringLiteral("."));
    EXPECT_EQ(box.entry, QStringLiteral("u.."));
}

} // namespace
