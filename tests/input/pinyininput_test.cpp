// Keystrokes through the pinyin input method, with a host that records what the window would show.

#include "input/pinyininput.h"
#include "common/charcodelist.h"
#include "common/sharedstate.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace brivola;
namespace K = brivola::PinyinKeys;

namespace {

// Plays keystrokes into PinyinInput without a window. FakeHost keeps the input box, the candidate
// label and the Chinese text as plain strings, collects the codes and counts the calls for focus
// and hiding. The fixture's type() sends each key-down, puts the character into the box and then
// reports the change, while key() sends a key-down alone. The tests compare what the host then
// holds with the expected boxes, and at times the entry numbers in method.state(). Character
// tables and shared state outlive a test, so SetUp resets both.
class FakeHost : public PinyinInputHost {
public:
    QString input, label, chinese;
    QStringList codes;
    int hidden = 0;
    int focus = 0;
    QString inputText() const override { return input; }
    void setInputText(const QString &t) override { input = t; }
    // The caret is taken to be at the end of the box, so typing in the middle is not covered.
    int caretPosition() const override { return static_cast<int>(input.size()); }
    void focusInput() override { ++focus; }
    void setCandidateLabel(const QString &t) override { label = t; }
    QString chineseText() const override { return chinese; }
    void setChineseText(const QString &t) override { chinese = t; }
    void appendChinese(const QString &t, const QString &code) override
    {
        chinese += t;
        // Full-width marks and line breaks arrive with an empty code, so codes can be shorter than
        // the Chinese text.
        if (!code.isEmpty())
            codes << code;
    }
    // Only the code is dropped here; the text itself is shortened by the method through
    // setChineseText.
    void removedLastChinese(bool dropCode) override
    {
        if (dropCode && !codes.isEmpty())
            codes.removeLast();
    }
    void hideWindow() override { ++hidden; }
};

class PinyinInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedState::reset();
        loadCharacterSet(CharacterSet::Simplified);
    }
    void TearDown() override { loadCharacterSet(CharacterSet::Simplified); }

    // Types text as the keyboard would: key-down first, then the character lands in the box.
    void type(const QString &text)
    {
        // Letters are sent as the key code of their capital with no shift, so "n" and "N" both
        // give 78. A colon is the semicolon key with Shift. A character without a branch is sent
        // as key -1.
        for (QChar c : text) {
            int key = -1, shift = 0;
            if (c.isLetter()) key = c.toUpper().unicode();
            else if (c.isDigit()) key = c.unicode();
            else if (c == u' ') key = K::Space;
            else if (c == u',') key = K::Comma;
            else if (c == u'.') key = K::Period;
            else if (c == u':') { key = K::Semicolon; shift = K::Shift; }
            else if (c == u';') key = K::Semicolon;
            method.PinyinInputKeyDown(key, shift);
            // The character lands whatever key-down did with it. After "ni1" the box can only be
            // empty because PinyinInputChange removes the digit again.
            host.input += c;
            method.PinyinInputChange();
        }
    }
    // For keys that put no character into the box, such as Backspace, Enter and Ctrl+Space;
    // PinyinInputChange is not called.
    void key(int code, int shift = 0) { method.PinyinInputKeyDown(code, shift); }

    FakeHost host;
    // Holds on to the host, so host must stay declared before it: members are built in that order
    // and destroyed in reverse.
    PinyinInput method{host};
};

TEST_F(PinyinInputTest, NiShowsTheFirstPageAndADigitChooses)
{
    type(QStringLiteral("ni"));
    // A page has ten candidates, numbered 1 to 9 and then 0; the ">" at the end says that another
    // page follows.
    EXPECT_EQ(host.label, QStringLiteral("  1 你 2 呢 3 尼 4 泥 5 尿 6 逆 7 倪 8 匿 9 拟 0 腻  >"));
    // Entry numbers in the character table, both inclusive: 3914 - 3832 + 1 = 83 candidates for
    // "ni".
    EXPECT_EQ(method.state().first, 3832);
    EXPECT_EQ(method.state().last, 3914);
    type(QStringLiteral("1"));
    EXPECT_EQ(host.chinese, QStringLiteral("你"));
    EXPECT_EQ(host.codes, QStringList{QStringLiteral("20320")});
    EXPECT_TRUE(host.label.isEmpty());
    EXPECT_TRUE(host.input.isEmpty());
}

struct Scenario {
    // Becomes part of the test name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char *name;
    const char *keys;
    const char *chinese;
    const char *codes; // joined by ":"
    const char *input;
    const char *labelStart; // prefix of the label
};

class Keystrokes : public PinyinInputTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Keystrokes, GiveTheExpectedBoxes)
{
    const Scenario &s = GetParam();
    type(QString::fromUtf8(s.keys));
    EXPECT_EQ(host.chinese, QString::fromUtf8(s.chinese));
    EXPECT_EQ(host.codes.join(QLatin1Char(':')), QString::fromUtf8(s.codes));
    EXPECT_EQ(host.input, QString::fromUtf8(s.input));
    const QString label = QString::fromUtf8(s.labelStart);
    // Every text starts with an empty prefix, so an empty label has to be checked separately.
    if (label.isEmpty())
        EXPECT_TRUE(host.label.isEmpty()) << host.label.toStdString();
    else
        EXPECT_TRUE(host.label.startsWith(label)) << host.label.toStdString();
}

// Digits count from the page on show: "ni.1" takes the eleventh candidate. "zx" is no syllable, so
// the page reached with "z" stays and can still be chosen from. On "hng", with one candidate, the
// digit 5 chooses nothing and is taken out of the box. With an empty box a digit or mark is
// entered in full width instead. 腻 is U+817B, and 33147 - 65536 gives its code -32389.
INSTANTIATE_TEST_SUITE_P(PinyinInput, Keystrokes, ::testing::Values(
    Scenario{"blank_takes_first", "ni ", "你", "20320", "", ""},
    Scenario{"zero_takes_tenth", "ni0", "腻", "-32389", "", ""},
    Scenario{"two_words", "ni1hao1", "你好", "20320:22909", "", ""},
    Scenario{"next_page", "ni.", "", "", "ni", "< 1 "},
    Scenario{"next_then_back", "ni.,", "", "", "ni", "  1 你"},
    Scenario{"back_on_first_page", "ni,", "", "", "ni", "  1 你"},
    Scenario{"choose_on_second_page", "ni.1", "妮", "22958", "", ""},
    Scenario{"failed_lookup_keeps_page", "zx1", "杂", "26434", "", ""},
    Scenario{"upper_case", "NI1", "你", "20320", "", ""},
    Scenario{"lu_colon", "lu:1", "律", "24459", "", ""},
    Scenario{"hng_single", "hng", "", "", "hng", "  1 哼 "},
    Scenario{"digit_not_on_page", "hng5", "", "", "hng", "  1 哼 "},
    Scenario{"lone_digit_is_full_width", "5", "５", "", "", ""},
    Scenario{"comma_into_empty_box", ",", "，", "", "", ""},
    Scenario{"colon_into_empty_box", ":", "：", "", "", ""},
    Scenario{"other_punctuation_removed", "ni;", "", "", "ni", "  1 你"},
    Scenario{"paging_after_failed_lookup", "zx.", "", "", "zx", "  1 杂"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PinyinInputTest, HngShowsOneCandidateWithoutMore)
{
    type(QStringLiteral("hng"));
    // Compared in full: the prefix check of the keystroke table would also accept a label ending
    // in ">".
    EXPECT_EQ(host.label, QStringLiteral("  1 哼 "));
}

TEST_F(PinyinInputTest, PagingStopsAtTheLastPage)
{
    type(QStringLiteral("zuo")); // 19 candidates: two pages
    type(QStringLiteral("."));
    // The first page holds 7315 to 7324, so the second starts at 7325 and has only nine entries.
    EXPECT_EQ(method.state().pageStart, 7325);
    EXPECT_EQ(method.state().pageEnd, 7333);
    EXPECT_FALSE(host.label.endsWith(QStringLiteral(" >")));
    type(QStringLiteral("."));
    // A further "." stays on the last page instead of showing an empty one.
    EXPECT_EQ(method.state().pageStart, 7325);
}

TEST_F(PinyinInputTest, BackspaceOnAnEmptyBoxRemovesTheLastCharacterAndItsCode)
{
    type(QStringLiteral("ni1hao1"));
    key(K::Backspace);
    EXPECT_EQ(host.chinese, QStringLiteral("你"));
    EXPECT_EQ(host.codes, QStringList{QStringLiteral("20320")});
    // A full-width mark has no code: removing it leaves the code list alone.
    type(QStringLiteral(","));
    EXPECT_EQ(host.chinese, QStringLiteral("你，"));
    key(K::Backspace);
    EXPECT_EQ(host.chinese, QStringLiteral("你"));
    EXPECT_EQ(host.codes.size(), 1);
    // With pinyin in the box Backspace only edits the box.
    host.input = QStringLiteral("ni");
    // Only the Chinese text is checked: the fake box does not edit itself on Backspace.
    key(K::Backspace);
    EXPECT_EQ(host.chinese, QStringLiteral("你"));
}

TEST_F(PinyinInputTest, EnterOnAnEmptyBoxAddsALineBreakWithoutACode)
{
    type(QStringLiteral("ni1"));
    key(K::Enter);
    EXPECT_EQ(host.chinese, QStringLiteral("你\n"));
    EXPECT_EQ(host.codes.size(), 1);
}

TEST_F(PinyinInputTest, FullWidthMarksOfShiftedKeys)
{
    // The full-width form is the ASCII sign plus 0xFEE0, so "!" (0x21) becomes 0xFF01. The pairs
    // of digit and sign are those of a US keyboard: 49 is the key 1.
    const struct { int key; int shift; char16_t wide; } keys[] = {
        {49, K::Shift, 0xFF01}, {50, K::Shift, 0xFF20}, {54, K::Shift, 0xFF3E}, {48, K::Shift, 0xFF09},
        {K::Semicolon, 0, 0xFF1B}, {K::Equals, K::Shift, 0xFF0B}, {K::Minus, K::Shift, 0xFF3F},
        {K::Slash, K::Shift, 0xFF1F}, {K::Grave, K::Shift, 0xFF5E}, {K::Backslash, 0, 0xFF3C},
        {K::Apostrophe, K::Shift, 0xFF02}, {K::RightBracket, 0, 0xFF3D}};
    for (const auto &k : keys) {
        host.chinese.clear();
        key(k.key, k.shift);
        EXPECT_EQ(host.chinese, QString(QChar(k.wide))) << k.key << "/" << k.shift;
    }
    // A null QChar means that the key has no mark: here 1 with Ctrl, and the letter A.
    EXPECT_TRUE(PinyinKeys::fullWidthFor(49, K::Ctrl).isNull());
    EXPECT_TRUE(PinyinKeys::fullWidthFor(65, 0).isNull());
}

TEST_F(PinyinInputTest, CtrlSpaceLoadsTheTraditionalSetThenHides)
{
    type(QStringLiteral("ni"));
    key(K::Space, K::Ctrl);
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    EXPECT_EQ(CharacterTables::instance().characterSet(), CharacterSet::Traditional);
    EXPECT_TRUE(host.input.isEmpty());
    EXPECT_TRUE(host.label.isEmpty());
    EXPECT_EQ(host.hidden, 0);
    // Shift held as well makes it another key: the modifiers must be Ctrl alone.
    key(K::Space, K::Ctrl | K::Shift); // not Ctrl+Space
    EXPECT_EQ(host.hidden, 0);
    key(K::Space, K::Ctrl);
    EXPECT_EQ(host.hidden, 1);
}

TEST_F(PinyinInputTest, TheCodeIsThatOfTheChosenCharacter)
{
    // The dictionary loads only the characters of the other set; the code must still match.
    LoadCharTablesTraditional();
    type(QStringLiteral("a1"));
    EXPECT_EQ(host.chinese, QStringLiteral("啊"));
    // In the simplified set "a" opens with 阿, so 啊 and its code show that the traditional table
    // was used.
    EXPECT_EQ(host.codes, QStringList{QStringLiteral("21834")});
}

TEST_F(PinyinInputTest, AChoiceAfterTheOtherSetWasLoadedTakesACharacterOfThatSet)
{
    // The page of "ni" is on show when the learner picks "Traditional": the entry numbers of the
    // page now name other characters, so a digit shows the traditional candidates first.
    type(QStringLiteral("ni"));
    const QString simplifiedPage = host.label;
    method.SelectCharacterSet(CharacterSet::Traditional);
    type(QStringLiteral("1"));
    // The digit chose nothing and left the box as it was; it only brought up the new candidates.
    EXPECT_TRUE(host.chinese.isEmpty());
    EXPECT_EQ(host.input, QStringLiteral("ni"));
    // Asked from the loaded tables, so the test does not depend on the entry numbers of the
    // traditional set.
    const SyllableIndexEntry ni = FindSyllableRange(u"ni");
    EXPECT_EQ(method.state().first, ni.first);
    EXPECT_EQ(method.state().last, ni.last);
    EXPECT_NE(host.label, simplifiedPage);
    EXPECT_TRUE(host.label.startsWith(QStringLiteral("  1 ") + CharacterTables::instance().character(ni.first)));
    type(QStringLiteral("2"));
    const QString second = CharacterTables::instance().character(ni.first + 1);
    EXPECT_EQ(host.chinese, second);
    EXPECT_EQ(host.codes, QStringList{CharCode::charNumber(second.at(0))});

    // Paging after a switch back starts on the first page of the loaded set.
    type(QStringLiteral("ni"));
    method.SelectCharacterSet(CharacterSet::Simplified);
    type(QStringLiteral("."));
    // It would be 3842 if the "." had turned the page.
    EXPECT_EQ(method.state().pageStart, 3832);
    EXPECT_EQ(host.label, QStringLiteral("  1 你 2 呢 3 尼 4 泥 5 尿 6 逆 7 倪 8 匿 9 拟 0 腻  >"));
}

} // namespace
