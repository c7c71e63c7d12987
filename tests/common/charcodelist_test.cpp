/*
 * Checks how lists of UTF-16 code units stored as text turn into characters and back. Decimal
 * entries are signed 16-bit numbers, hexadecimal ones unsigned, and reading takes both in one
 * list. The last test matches separate codes against the characters left in a text.
 */
#include "common/charcodelist.h"

#include <gtest/gtest.h>

using namespace brivola;

TEST(CharCodeList, DecimalAndHexFormsReadAsOneCodeUnit)
{
    struct Case { const char *stored; const char *chars; const char *decimal; };
    const Case cases[] = {
        {"20320:22909:", "你好", "20320:22909:"},
        {"&H4F60:&h597d:", "你好", "20320:22909:"},
        {"20013:-27073:", "中阿", "20013:-27073:"},
        {"-32768:", "\xe8\x80\x80", "-32768:"},
        {"20320:&H597D", "你好", "20320:22909:"},   // mixed, last without ":"
        {"20320::x:&HZZZZ:22909:", "你好", "20320:22909:"}, // unreadable entries skipped
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const CharCodeList list = CharCodeList::parse(QString::fromUtf8(c.stored));
        EXPECT_EQ(list.toText(), QString::fromUtf8(c.chars)) << c.stored;
        EXPECT_EQ(list.toDecimalText(), QString::fromUtf8(c.decimal)) << c.stored;
    }
}

TEST(CharCodeList, WritesBothForms)
{
    // 阿 is 0x963F or 38463, and 38463 - 65536 gives -27073; 0x7FFF is the last unit written
    // without a sign.
    const CharCodeList list = CharCodeList::fromText(QStringLiteral("阿你"));
    EXPECT_EQ(list.toDecimalText(), QStringLiteral("-27073:20320:"));
    EXPECT_EQ(list.toHexText(), QStringLiteral("&H963F:&H4F60:"));
    EXPECT_EQ(CharCode::charNumber(QChar(0x8000)), QStringLiteral("-32768"));
    EXPECT_EQ(CharCode::charNumber(QChar(0x7FFF)), QStringLiteral("32767"));
}

TEST(CharCodeTest, StillInKeepsTheCodesOfTheCharactersLeftInTheText)
{
    // A character uses up one code, in order, so "你你" takes the first and third entries and passes
    // over 好. Kept codes retain their stored spelling.
    const QStringList codes{"20320", "&H597D", "20320", "junk"}; // 你 好 你 ?
    const struct {
        const char *text;
        QStringList kept;
    } cases[] = {
        {"你好你", {"20320", "&H597D", "20320"}},
        {"你", {"20320"}},
        {"好你", {"&H597D", "20320"}},
        {"你你", {"20320", "20320"}},
        {"，你。", {"20320"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CharCode::stillIn(codes, QString::fromUtf8(c.text)), c.kept) << c.text;
}
