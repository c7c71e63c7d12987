/*
 * Checks how a strip of character cells falls into rows and what its cells and marks report. A
 * helper turns a short string into a strip, appending every cell and break before the one layout()
 * call, and the tests then read sizes, positions and hits from the result.
 */
#include "translator/characterstrip.h"

#include <gtest/gtest.h>

using namespace brivola;

namespace {
CharacterStrip stripOf(const QString &layout)
{
    // Each character a cell, "|" a line break.
    CharacterStrip strip;
    for (QChar c : layout) {
        if (c == u'|') {
            strip.appendLineBreak();
            continue;
        }
        StripCell cell;
        cell.text = QString(c);
        strip.append(cell);
    }
    // This width holds eighteen cells of 615 (11070) but not a nineteenth (11685).
    strip.layout(11400);
    return strip;
}
} // namespace

TEST(CharacterStripTest, RowsOfEighteenCellsAndTheSparePlace)
{
    // Heights are whole rows: "ab||c" takes three, the middle one empty, so 1845, with the spare
    // place right after the c.
    struct Case {
        QString layout;
        int height;
        QPoint spare;
    } cases[] = {
        {"", 615, {0, 0}},
        {"a", 615, {615, 0}},
        {QString(17, u'a'), 615, {17 * 615, 0}},
        {QString(18, u'a'), 1230, {0, 615}}, // the spare place opens the second row
        {QString(19, u'a'), 1230, {615, 615}},
        {"|a", 1230, {615, 615}},             // a break before the first cell leaves the first row empty
        {"ab||c", 1845, {615, 1230}},
        {"ab|", 1230, {0, 615}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        const CharacterStrip strip = stripOf(c.layout);
        EXPECT_EQ(strip.height(), c.height);
        EXPECT_EQ(strip.sparePosition(), c.spare);
    }
    // Index 18 is alone on the second row, so x 700 there hits no cell. A view of 615 shows one of
    // the two rows, leaving 615 to scroll.
    const CharacterStrip wrapped = stripOf(QString(19, u'a'));
    EXPECT_EQ(wrapped.cell(18).position, QPoint(0, 615));
    EXPECT_EQ(wrapped.cellAt(QPoint(10, 620)), 18);
    EXPECT_EQ(wrapped.cellAt(QPoint(700, 620)), -1);
    EXPECT_EQ(wrapped.cellAt(QPoint(615 * 17 + 1, 1)), 17);
    EXPECT_EQ(wrapped.scrollRange(615), 615);
    EXPECT_EQ(wrapped.rowTopOf(18), 615);
}

TEST(CharacterStripTest, MarksAndSpokenText)
{
    CharacterStrip strip = stripOf("abcd");
    strip.mark(1, 2);
    strip.mark(3, 5); // past the end: only the cells there are
    EXPECT_EQ(strip.markedCells(), QList<int>({1, 2, 3}));
    strip.unmarkAll();
    EXPECT_TRUE(strip.markedCells().isEmpty());

    // The simplified code, when set, decides the spoken character; without it the cell's own text
    // is spoken.
    StripCell cell;
    cell.text = QStringLiteral("們");
    cell.simplifiedCode = QStringLiteral("&H4EEC");
    EXPECT_EQ(cell.spokenText(), QStringLiteral("们"));
    cell.simplifiedCode.clear();
    EXPECT_EQ(cell.spokenText(), QStringLiteral("們"));
    cell.traditionalCode = QStringLiteral("&H5011");
    EXPECT_EQ(cell.cellCode(), QStringLiteral("&H5011"));
}
