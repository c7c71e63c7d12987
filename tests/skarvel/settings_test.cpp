/*
 * Checks how settings pass between an INI file and the game, with a new temporary folder for each
 * test. Raw text and numbers go in through IniFile, and GameSettings::load or readFont turns them
 * into usable values, with a default in place of whatever they reject. Fonts and colours are also
 * converted to text and back directly, without a file.
 */
#include "gamesettings.h"
#include "inifile/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skarvel;

namespace {

class SkarvelSettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("wibbit.ini")); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SkarvelSettingsTest, FirstStartGivesTheDefaults)
{
    const IniFile ini(path());
    const GameSettings s = GameSettings::load(ini);
    EXPECT_EQ(s.tag(MissPercent), 75);
    EXPECT_EQ(s.tag(CorrectPause), 2);
    EXPECT_EQ(s.tag(MissPause), 2);
    EXPECT_EQ(s.tag(PenguinSpeed), 6);
    EXPECT_EQ(s.tag(BoardRows), 10);
    EXPECT_TRUE(s.useStats);
    EXPECT_FALSE(s.disableGraphics);
    EXPECT_EQ(s.columnOrder, defaultColumnOrder);
    EXPECT_EQ(readFont(ini, "Config", "colFonts0", defaultColumnFont()), defaultColumnFont());
    EXPECT_FALSE(QFile::exists(path())); // reading creates nothing
}

TEST_F(SkarvelSettingsTest, WritesRoundTripAndKeepOtherLines)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept comment\r\n[Other]\r\nx=1\r\n");
    }
    IniFile ini(path());
    ASSERT_TRUE(ini.writeInteger("Config", "mnuPenguinSpeed", 4));
    ASSERT_TRUE(ini.writeBool("Config", "mnuUseStats", false));
    ASSERT_TRUE(ini.writeString("ColumnData", "order", "120"));
    // This finds the line written above despite the other spelling, so 4 becomes 3 in place and
    // the key still occurs once. The stored number is not the speed itself: 3 loads as tag 2.
    ASSERT_TRUE(ini.writeInteger("config", "MNUPENGUINSPEED", 3)); // names ignore case
    const GameSettings s = GameSettings::load(ini);
    EXPECT_EQ(s.tag(PenguinSpeed), 2); // "Warp 9"
    EXPECT_FALSE(s.useStats);
    EXPECT_EQ(s.columnOrder, (ColumnOrder{1, 2, 0}));
    EXPECT_EQ(ini.readInteger("Other", "x", 0), 1);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("; kept comment\r\n"));
    EXPECT_EQ(text.count("mnuPenguinSpeed"), 1);
}

TEST_F(SkarvelSettingsTest, BadStoredValuesFallBackToDefaults)
{
    IniFile ini(path());
    ini.writeString("Config", "mnuMissPerc", "lots");
    ini.writeInteger("Config", "mnuSubBoardRows", 9);
    ini.writeInteger("Config", "mnuCorrectPause", -1);
    // The leading $ marks a hexadecimal number, so this value is accepted: 3 is loaded, not the
    // default 2.
    ini.writeString("Config", "mnuMissPause", "$3");
    // An order must name each of the three columns once. These have a repeated digit, too few
    // digits, no digits and one digit too many.
    for (const char *order : {"011", "12", "abc", "0123"}) {
        ini.writeString("ColumnData", "order", order);
        EXPECT_EQ(GameSettings::load(ini).columnOrder, defaultColumnOrder) << order;
    }
    const GameSettings s = GameSettings::load(ini);
    EXPECT_EQ(s.tag(MissPercent), 75);
    EXPECT_EQ(s.tag(BoardRows), 10);
    EXPECT_EQ(s.tag(CorrectPause), 2);
    EXPECT_EQ(s.tag(MissPause), 3);
}

TEST_F(SkarvelSettingsTest, FontTextRoundTripsAndRejectsMalformedText)
{
    // The four flags become one digit each, here 1010, and the colour becomes $ with eight hex
    // digits.
    FontSpec font{QStringLiteral("Noto Sans"), 14, true, false, true, false, 0x123456};
    const QString text = fontToString(font);
    EXPECT_EQ(text, QStringLiteral("Noto Sans,14,1010,$00123456"));
    FontSpec back = defaultColumnFont();
    ASSERT_TRUE(stringToFont(text, back));
    EXPECT_EQ(back, font);
    EXPECT_EQ(fontToString(defaultColumnFont()), QStringLiteral("ＭＳ ゴシック,12,0000,clBlue"));

    IniFile ini(path());
    // In turn: missing fields, a size that is no number, three flags, a flag that is not 0 or 1,
    // an unknown colour and size zero. One bad field rejects the whole font.
    for (const char *bad : {"Arial", "Arial,big,0000,clRed", "Arial,12,000,clRed", "Arial,12,00x0,clRed",
                            "Arial,12,0000,notacolour", "Arial,0,0000,clRed"}) {
        ini.writeString("Config", "colFonts1", bad);
        EXPECT_EQ(readFont(ini, "Config", "colFonts1", defaultColumnFont()), defaultColumnFont()) << bad;
    }
    writeFont(ini, "Config", "colFonts2", font);
    EXPECT_EQ(readFont(ini, "Config", "colFonts2", defaultColumnFont()), font);
}

TEST_F(SkarvelSettingsTest, ColoursByNameOrNumber)
{
    EXPECT_EQ(colorToString(0x0000FF), QStringLiteral("clRed"));
    EXPECT_EQ(stringToColor(QStringLiteral("clGreen")), 0x008000u);
    EXPECT_EQ(stringToColor(QStringLiteral("$00ABCDEF")), 0xABCDEFu);
    EXPECT_EQ(stringToColor(QStringLiteral("255")), 255u);
    // An unknown name gives no value at all, so it cannot be mistaken for colour 0.
    EXPECT_FALSE(stringToColor(QStringLiteral("blue")).has_value());
}
