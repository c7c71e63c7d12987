/*
 * Checks the lookup from a radical number to its "&H" code in a traditional and a simplified
 * table, and the reading of a radical's forms from the radicallist table. The first two tests call
 * plain lookups and need no database. The last one opens the word database of the test
 * environment, adds its own rows and compares the four boxes read for each id.
 */
#include "common/radicals.h"

#include "platform/database.h"
#include "common/worddatabase.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace brivola;
using namespace brivola::Radicals;

namespace {
// Pads to four lower-case digits, so 0x4E00 gives "&H4e00". QString compares by letter case, so
// the tables must use lower-case digits as well.
QString hex(char16_t unit) { return QStringLiteral("&H%1").arg(static_cast<unsigned>(unit), 4, 16, QLatin1Char('0')); }
} // namespace

TEST(RadicalCodes, TraditionalAndSimplifiedTables)
{
    struct Case {
        int radical;
        char16_t traditional;
        char16_t simplified;
    } cases[] = {
        {1, 0x4E00, 0x4E00},   {2, 0x4E28, 0x4E28},   {9, 0x4EBA, 0x4EBA},   {37, 0x5927, 0x5927},
        {59, 0x5F61, 0x5F61},  {70, 0x65B9, 0x65B9},  {85, 0x6C34, 0x6C34},  {120, 0x7CF8, 0x2EB0},
        {140, 0x8278, 0x8278}, {147, 0x898B, 0x2EC5}, {148, 0x89D2, 0x2EC6}, {149, 0x8A00, 0x2EC8},
        {162, 0x8FB5, 0x2ECC}, {187, 0x99AC, 0x2EE2}, {212, 0x9F8D, 0x2EF0}, {213, 0x9F9C, 0x9F9F},
        {214, 0x9FA0, 0x9FA0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RadicalCodeTraditional(c.radical), hex(c.traditional)) << c.radical;
        EXPECT_EQ(RadicalCodeSimplified(c.radical), hex(c.simplified)) << c.radical;
    }
    EXPECT_EQ(RadicalCodeTraditional(1), QString("&H4e00"));
    EXPECT_EQ(RadicalCodeTraditional(214), QString("&H9fa0"));
    // 0 and 215 lie just outside the valid range of 1 to 214, and the last two are the ends of a
    // 16-bit integer. A number outside gives an empty text.
    for (int outside : {0, -1, 215, -32768, 32767}) {
        EXPECT_TRUE(RadicalCodeTraditional(outside).isEmpty()) << outside;
        EXPECT_TRUE(RadicalCodeSimplified(outside).isEmpty()) << outside;
    }
}

TEST(RadicalCodes, ExactlyTwentySixSimplifiedReplacements)
{
    int replaced = 0;
    for (int n = 1; n <= 214; ++n) {
        // Six characters are "&H" and four digits, so this also shows that no number from 1 to 214
        // lacks a code.
        EXPECT_EQ(RadicalCodeTraditional(n).size(), 6) << n;
        // Counts the numbers whose two codes differ: 120 does (7cf8 and 2eb0), 140 does not (8278
        // in both).
        if (RadicalCodeSimplified(n) != RadicalCodeTraditional(n))
            ++replaced;
    }
    EXPECT_EQ(replaced, 26);
}

class RadicalFormsTest : public test::TestEnv {};

TEST_F(RadicalFormsTest, FormsFromTheRadicalList)
{
    Database db;
    QString error;
    ASSERT_TRUE(WordDatabase::open(db, &error)) << error.toStdString();
    const QString insert = QStringLiteral("INSERT INTO radicallist (id, radical, altversion1, altversion2, altversion3) "
                                          "VALUES (?, ?, ?, ?, ?)");
    const QVariant null;
    ASSERT_TRUE(db.exec(insert, {61, 0x5FC3, 0x5FC4, 0x38FA, 0x2E97}));
    ASSERT_TRUE(db.exec(insert, {9, 0x4EBA, 0x4EBB, null, null}));
    // -27108 + 65536 = 38428, which is 0x961C. The 0x961D after the text is a good value, but it
    // must stay unread because the reading has ended before it.
    ASSERT_TRUE(db.exec(insert, {170, -27108, "not a number", 0x961D, null}));
    // The first alternative form is filled in here, yet it must not appear without its radical.
    ASSERT_TRUE(db.exec(insert, {5, null, 0x4E5A, null, null}));

    using Boxes = std::array<QString, 4>;
    struct Case {
        int id;
        Boxes expected;
    } cases[] = {
        {61, {QString(QChar(0x5FC3)), QString(QChar(0x5FC4)), QString(QChar(0x38FA)), QString(QChar(0x2E97))}},
        {9, {QString(QChar(0x4EBA)), QString(QChar(0x4EBB)), QString(), QString()}},
        // a value that is no CharNumber ends the reading; negative numbers name U+8000 and above
        {170, {QString(QChar(0x961C)), QString(), QString(), QString()}},
        {5, {}},   // no radical: nothing is shown
        {999, {}}, // no row
    };
    for (const Case &c : cases) {
        const auto boxes = readRadicalForms(db, c.id);
        // A missing row still counts as a successful read with four empty boxes. Only the closed
        // database below gives no value at all.
        ASSERT_TRUE(boxes.has_value()) << c.id;
        EXPECT_EQ(*boxes, c.expected) << c.id;
    }

    Database closed;
    EXPECT_FALSE(readRadicalForms(closed, 9).has_value());
}
