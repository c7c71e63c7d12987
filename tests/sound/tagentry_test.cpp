/*
 * Checks how text typed into the tag boxes becomes numbers, and how a whole entry is stored in an
 * ID3 tag, including values that do not fit.
 */
#include "sound/tagentry.h"

#include <gtest/gtest.h>

using namespace brivola;

TEST(TagEntryTest, BoxesReadAsWholeNumbers)
{
    struct Case {
        const char *text;
        int value;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Trailing letters or a
    // value outside the signed 16-bit range give 0.
    for (const Case &c : {Case{"1999", 1999}, Case{" 12 ", 12}, Case{"", 0}, Case{"abc", 0}, Case{"12abc", 0},
                          Case{"2.5", 2}, Case{"3.5", 4}, Case{"-2.5", -2}, Case{"-3", -3}, Case{"32767", 32767},
                          Case{"32768", 0}, Case{"-32769", 0}, Case{"1e3", 1000}})
        EXPECT_EQ(TagEntries::wholeNumber(c.text), c.value) << c.text;
}

TEST(TagEntryTest, OkStoresThroughTheTagsSetters)
{
    ID3tag tag;
    TagEntry e;
    EXPECT_EQ(tag.Genre(), 255);
    TagEntries::store(tag, e);
    EXPECT_EQ(tag.Name(), "");
    EXPECT_EQ(tag.Year(), 0);
    EXPECT_EQ(tag.SongNumber(), 0);
    EXPECT_EQ(tag.Genre(), 0); // the list always has an entry chosen

    // Outer spaces are trimmed before the title is cut to 30 characters; otherwise the two leading
    // ones would use up room.
    e.title = QStringLiteral("  A title of forty characters, more or less  ");
    e.year = "1999";
    e.track = "12";
    e.genre = 125;
    TagEntries::store(tag, e);
    EXPECT_EQ(tag.Name(), QStringLiteral("A title of forty characters, m"));
    EXPECT_EQ(tag.Year(), 1999);
    EXPECT_EQ(tag.SongNumber(), 12);
    EXPECT_EQ(tag.Genre_str(), "Dance Hall");

    struct Case {
        const char *year, *track;
    };
    // The tag still holds 1999 and 12 from the previous store, so a 0 shows that unusable input
    // overwrites old values.
    for (const Case &c : {Case{"12345", "300"}, Case{"letters", "-3"}}) {
        e.year = c.year;
        e.track = c.track;
        TagEntries::store(tag, e);
        EXPECT_EQ(tag.Year(), 0) << c.year;
        EXPECT_EQ(tag.SongNumber(), 0) << c.track;
    }
}
