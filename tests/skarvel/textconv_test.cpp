#include "textconv.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace skarvel;

TEST(SkarvelTextConv, Utf8DecodingFollowsTheByteRules)
{
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF" "a"), QString(QChar(0xFEFF)) + QLatin1Char('a')},
        {QByteArray("\xC3\xA9"), QString(QChar(0xE9))},
        // Four-byte forms give the character's two surrogate units.
        {QByteArray("\xF0\x9F\x98\x80", 4), QString::fromUtf16(u"\xD83D\xDE00")},
        {QByteArray("\xF0\xA0\x80\x80" "x"), QString::fromUtf16(u"\xD840\xDC00" "x")},
        // A malformed or cut-off four-byte form gives U+0000 for its lead byte and goes on.
        {QByteArray("\xF0\x41"), QString(QChar(0)) + QLatin1Char('A')},
        {QByteArray("\xF4\x90\x80\x80"), QString(4, QChar(0))},
        // Surrogate halves in three-byte form come back as the two units.
        {QByteArray("\xED\xA0\xBD\xED\xB8\x80"), QString::fromUtf16(u"\xD83D\xDE00")},
        // A zero byte ends the text.
        {QByteArray("ab\0cd", 5), QStringLiteral("ab")},
        // A sequence cut off by the end is not read past the end.
        {QByteArray("x\xE6\xB0"), QStringLiteral("x") + QString(2, QChar(0))},
        {QByteArray("\xC3"), QString(1, QChar(0))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8ToWide(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(SkarvelTextConv, Utf8EncodingRoundTripsEveryUnit)
{
    const QString text = QStringLiteral("水 shuǐ é ") + QString::fromUtf16(u"\xD83D\xDE00") + QStringLiteral("|x");
    const QByteArray bytes = wideToUtf8(text);
    EXPECT_EQ(utf8ToWide(bytes), text);
    // A character beyond the BMP is written as one four-byte sequence; a lone surrogate as three bytes.
    EXPECT_EQ(wideToUtf8(QString::fromUtf16(u"\xD83D\xDE00")), QByteArray("\xF0\x9F\x98\x80"));
    EXPECT_EQ(wideToUtf8(QString::fromUtf16(u"\xD83D" "a")), QByteArray("\xED\xA0\xBD" "a"));
    const QString lone = QString::fromUtf16(u"\xDE00\xD83D");
    EXPECT_EQ(utf8ToWide(wideToUtf8(lone)), lone);
    EXPECT_EQ(wideToUtf8(QStringLiteral("水")), QByteArray("\xE6\xB0\xB4"));
}

TEST(SkarvelTextConv, TokensSplitAtTheDelimiterAndLeaveTheRest)
{
    QByteArray text("a|b||d");
    EXPECT_EQ(nextToken(text, '|'), "a");
    EXPECT_EQ(nextToken(text, '|'), "b");
    EXPECT_EQ(nextToken(text, '|'), "");
    EXPECT_EQ(nextToken(text, '|'), "d");
    EXPECT_EQ(nextToken(text, '|'), "");
    EXPECT_TRUE(text.isEmpty());
}

TEST(SkarvelTextConv, SjisTokenNeverSplitsInsideADoubleByteCharacter)
{
    // 0x8340 is a katakana whose trail byte equals "@".
    QByteArray text("\x83\x40" "x@y");
    EXPECT_EQ(nextSjisToken(text, '@'), QByteArray("\x83\x40" "x"));
    EXPECT_EQ(nextSjisToken(text, '@'), "y");
    QByteArray plain("\x83\x40" "x@y");
    EXPECT_EQ(nextToken(plain, '@'), QByteArray("\x83"));
}

TEST(SkarvelTextConv, LeadBytes)
{
    for (int b : {0x81, 0x9F, 0xE0, 0xEF})
        EXPECT_TRUE(isSjisLeadByte(static_cast<unsigned char>(b))) << b;
    for (int b : {0x80, 0xA0, 0xDF, 0xF0, 0xFC, 0x40})
        EXPECT_FALSE(isSjisLeadByte(static_cast<unsigned char>(b))) << b;
}

TEST(SkarvelTextConv, MappingFileFillsTheTableAndSkipsBadLines)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("sjisuni.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# comment line\n"
               "0x41\t0x0041\t# LATIN A\n"
               "0x8340\t0x30A1 # KATAKANA\n"
               "  0x82A0\t0x3042  \r\n"
               "0xZZ\t0x1234\n"
               "no tab here\n"
               "0x41\t0x0061\n");
    file.close();
    SjisTable table;
    ASSERT_TRUE(table.loadMappingFile(file.fileName()));
    EXPECT_EQ(table.at(0x41), u'a'); // a later line replaces an earlier one
    EXPECT_EQ(table.at(0x8340), char16_t(0x30A1));
    EXPECT_EQ(table.at(0x82A0), char16_t(0x3042));
    // Decoding: unmapped codes vanish, control bytes pass, a lead byte at the end is a single-byte code.
    EXPECT_EQ(table.toWide(QByteArray("\x83\x40" "A\x01" "B\x82\xA0\x83")),
              QString::fromUtf16(u"\x30A1" "a\x01\x3042"));
}

TEST(SkarvelTextConv, MissingMappingFileLeavesAnEmptyTable)
{
    SjisTable table;
    EXPECT_FALSE(table.loadMappingFile(QStringLiteral("/nonexistent/sjisuni.txt")));
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.toWide(QByteArray("\x83\x40\x09")), QStringLiteral("\t"));
}

TEST(SkarvelTextConv, SystemCodecServesWhenNoMappingFileIsShipped)
{
    SjisTable table;
    if (!table.loadFromCodec())
        GTEST_SKIP() << "no Shift_JIS codec on this system";
    EXPECT_EQ(table.toWide(QByteArray("\x83\x40\x82\xA0")), QString::fromUtf16(u"\x30A1\x3042"));
    EXPECT_EQ(table.toWide(QByteArray("\x90\x85")), QStringLiteral("水"));
}
