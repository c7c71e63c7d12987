/*
 * Checks how print fonts travel between the settings row and the single current font in memory,
 * and how chosen sizes and colours become stored values. A load copies one window's columns into
 * PrintFont::current() and the font name into the shared state, while the store calls write to the
 * columns of the kind they are given. The sheet font window picks its kind by the
 * EditInfoSheetFont flag, which the fixture sets back to 0 before each test.
 */
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "printing/printfont.h"
#include "printing_fixture.h"

using namespace brivola;

namespace {

class PrintFontTest : public test::PrintingFixture {};

TEST(PrintFontValuesTest, SizesRoundHalvesToEvenAndColoursKeepTheirByteOrder)
{
    // A half goes to the even neighbour, so 10.5 becomes 10 but 11.5 becomes 12; plain rounding up
    // would store 11 for the first.
    const struct { double chosen; int stored; } sizes[] = {{10.5, 10}, {11.5, 12}, {12.0, 12}, {9.4, 9}, {9.6, 10}};
    for (const auto &s : sizes)
        EXPECT_EQ(PrintFont::roundPointSize(s.chosen), s.stored) << s.chosen;

    // Red is in the lowest byte and blue in the third: pure blue is 255 * 65536 = 16711680, pure
    // green 255 * 256 = 65280. This is the reverse of the order in QRgb.
    EXPECT_EQ(PrintFont::toColorValue(QColor(255, 0, 0)), QStringLiteral("255"));
    EXPECT_EQ(PrintFont::toColorValue(QColor(0, 0, 255)), QStringLiteral("16711680"));
    EXPECT_EQ(PrintFont::toColor(QStringLiteral("65280")), QColor(0, 255, 0));
    // A stored colour that is no number draws black.
    EXPECT_EQ(PrintFont::toColor(QStringLiteral("red")), QColor(Qt::black));
    EXPECT_EQ(PrintFont::toColor(QString()), QColor(Qt::black));
}

TEST_F(PrintFontTest, EachWindowLoadsItsOwnColumns)
{
    // The card font has columns without a number, the write sheet those ending in 2 and the info
    // sheet those ending in 3. bold3 and italic3 are left out here, so the info sheet case relies
    // on their being off in a new settings row.
    ASSERT_TRUE(SettingsDatabase::update({{"fontname", "Card"}, {"fontsize", 30}, {"color", "255"}, {"bold", 1}, {"italic", 0},
                                          {"fontname2", "Write"}, {"fontsize2", 22}, {"bold2", 0}, {"italic2", 7},
                                          {"fontname3", "Info"}, {"fontsize3", 14}, {"color3", "16711680"}}));
    const struct { PrintFontKind kind; const char *name; int size; bool bold; bool italic; } cases[] = {
        {PrintFontKind::Card, "Card", 30, true, false},
        {PrintFontKind::WriteSheet, "Write", 22, false, true}, // any stored value but 0 counts as on
        {PrintFontKind::InfoSheet, "Info", 14, false, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(PrintFont::load(c.kind));
        const PrintFontValues &v = PrintFont::current();
        EXPECT_EQ(v.name, QString::fromLatin1(c.name));
        EXPECT_EQ(v.size, c.size);
        EXPECT_EQ(v.bold, c.bold);
        EXPECT_EQ(v.italic, c.italic);
        EXPECT_EQ(shared().PrintFontName, v.name);
    }
    // The current font is overwritten by each load, so after the loop it holds the colour of the
    // last case, the info sheet.
    EXPECT_EQ(PrintFont::current().color, QStringLiteral("16711680"));
}

TEST_F(PrintFontTest, TheSheetFontWindowEditsTheFontOfItsLastOpener)
{
    PrintFont::EditInfoSheetFont() = 1;
    EXPECT_EQ(PrintFont::sheetFontKind(), PrintFontKind::InfoSheet);
    PrintFont::EditInfoSheetFont() = 0;
    EXPECT_EQ(PrintFont::sheetFontKind(), PrintFontKind::WriteSheet);

    // The flag is 0 again, so both stores below go to the columns ending in 2. The apostrophe in
    // the name would end the string early if it were pasted into the SQL text.
    PrintFontValues chosen{QStringLiteral("O'Brien Sans"), 10, QString(), true, false};
    ASSERT_TRUE(PrintFont::storeFont(PrintFont::sheetFontKind(), chosen));
    ASSERT_TRUE(PrintFont::storeColor(PrintFont::sheetFontKind(), QStringLiteral("255")));
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    EXPECT_EQ(SettingsDatabase::readText(db, "fontname2"), QStringLiteral("O'Brien Sans"));
    EXPECT_EQ(SettingsDatabase::readInt(db, "fontsize2"), 10);
    EXPECT_EQ(SettingsDatabase::readInt(db, "bold2"), 1);
    EXPECT_EQ(SettingsDatabase::readText(db, "color2"), QStringLiteral("255"));
    // The info-sheet font is untouched.
    EXPECT_NE(SettingsDatabase::readText(db, "fontname3"), QStringLiteral("O'Brien Sans"));
}

TEST_F(PrintFontTest, AFontThatCannotBeStoredSaysWhy)
{
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    // Without its column the update must fail, which gives storeColor an error to pass on.
    ASSERT_TRUE(db.exec("ALTER TABLE settings DROP COLUMN color3"));
    db.close();
    QString error;
    EXPECT_FALSE(PrintFont::storeColor(PrintFontKind::InfoSheet, QStringLiteral("255"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrintFontTest, AnUnreadableColumnKeepsTheValueItHad)
{
    Database db;
    ASSERT_TRUE(SettingsDatabase::open(db));
    ASSERT_TRUE(db.exec("UPDATE settings SET fontsize = NULL, fontname = 'Kept'"));
    db.close();
    // 33 is put in memory before the load, so finding it afterwards shows that the NULL size was
    // passed over; the name "Kept" shows that the load still read the other columns.
    PrintFont::current().size = 33;
    ASSERT_TRUE(PrintFont::load(PrintFontKind::Card));
    EXPECT_EQ(PrintFont::current().size, 33);
    EXPECT_EQ(PrintFont::current().name, QStringLiteral("Kept"));
}

} // namespace
