/*
 * Checks the texts, font sizes and orderings behind the printed word cards, without drawing a
 * picture. One test turns a list row into the fronts and backs of both card kinds. The other two
 * pin the order in which backs are made and the order in which picture files are printed, which
 * together decide whether a back lands behind its own front.
 */
#include "printing/cardfaces.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {

TEST(CardFacesTest, FrontsAndBacksOfBothKinds)
{
    // Codes are signed 16-bit numbers separated by colons: 20013 is U+4E2D, and -27073 + 65536 =
    // 38463 is U+963F.
    const ListRow row{"20013:-27073:", QStringLiteral("zhōng ā"), QStringLiteral("middle; a")};
    const QString zhongA = QString(QChar(0x4E2D)) + QChar(0x963F);
    EXPECT_EQ(CardFaces::front(CardKind::Pinyin, row), QStringLiteral("zhōng ā"));
    EXPECT_EQ(CardFaces::back(CardKind::Pinyin, row), QStringLiteral("middle; a"));
    EXPECT_EQ(CardFaces::front(CardKind::Character, row), zhongA);
    EXPECT_EQ(CardFaces::front(CardKind::Character, ListRow{"20013:-27073", {}, {}}), zhongA);
    // An entry that is no number, or is too large for 16 bits, is skipped without losing the
    // characters after it.
    EXPECT_EQ(CardFaces::front(CardKind::Character, ListRow{"20013:bad:99999:-27073:", {}, {}}), zhongA);
    EXPECT_EQ(CardFaces::back(CardKind::Character, row), QStringLiteral("\rzhōng ā\r\rmiddle; a"));
    // Null fields give empty faces, the line breaks kept.
    const ListRow empty{QVariant(), QVariant(), QVariant()};
    EXPECT_EQ(CardFaces::front(CardKind::Character, empty), QString());
    EXPECT_EQ(CardFaces::front(CardKind::Pinyin, empty), QString());
    EXPECT_EQ(CardFaces::back(CardKind::Character, empty), QStringLiteral("\r\r\r"));

    EXPECT_EQ(CardFaces::fontSize(CardKind::Character, false, 48), 48);
    EXPECT_EQ(CardFaces::fontSize(CardKind::Character, true, 48), 20);
    EXPECT_EQ(CardFaces::fontSize(CardKind::Pinyin, false, 48), 20);
}

TEST(CardFacesTest, BacksComeInSwappedPairsWithAnEmptyCardForAnOddList)
{
    // -1 stands for the empty card. With 3 rows the last pair is -1, 2: the back of row 2 moves to
    // the right column, because its front is in the left one and the sheet is turned over.
    const struct { int rows; QList<int> expected; } cases[] = {
        {0, {}}, {1, {-1, 0}}, {2, {1, 0}}, {3, {1, 0, -1, 2}}, {4, {1, 0, 3, 2}}, {5, {1, 0, 3, 2, -1, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CardFaces::backRows(c.rows), c.expected) << c.rows;
}

TEST(CardFacesTest, PrintOrderPutsTheBlankCardBeforeTheLastOfAnOddSetOfBacks)
{
    EXPECT_EQ(CardFaces::printOrder(3, true), (QStringList{"0.bmp", "1.bmp", "special", "2.bmp"}));
    // Without the blank card the names run up to the count itself, so 3 gives four names; printing
    // passes over a name that has no file.
    EXPECT_EQ(CardFaces::printOrder(3, false), (QStringList{"0.bmp", "1.bmp", "2.bmp", "3.bmp"}));
    EXPECT_EQ(CardFaces::printOrder(4, true), (QStringList{"0.bmp", "1.bmp", "2.bmp", "3.bmp", "4.bmp"}));
    EXPECT_EQ(CardFaces::printOrder(0, false), (QStringList{"0.bmp"}));
}

} // namespace
