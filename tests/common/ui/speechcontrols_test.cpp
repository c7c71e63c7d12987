/*
 * Checks how the speech format list is filled, and how a format is selected and read back by its
 * number.
 */
#include "common/ui/speechcontrols.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace brivola;

TEST(SpeechControls, FillFormatsAppendsTheListWithItsNumbers)
{
    QComboBox box;
    box.addItem("kept");
    FillFormats(&box);
    ASSERT_EQ(box.count(), 37); // appends; never empties the list
    // Entry 0 is the kept one, so number 14 sits at index 11 and 39 at index 36, the last.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(box.itemData(i + 1).toInt(), i + 4) << i;
    EXPECT_EQ(box.itemText(1), "8kHz8BitMono");
    EXPECT_EQ(box.itemText(36), "48kHz16BitStereo");
    EXPECT_EQ(box.currentIndex(), 0); // no entry chosen by the fill
    ASSERT_TRUE(selectFormat(&box, 39));
    EXPECT_EQ(chosenFormat(&box), 39);
    ASSERT_TRUE(selectFormat(&box, 14));
    EXPECT_EQ(box.currentText(), "12kHzHz16BitMono");
    EXPECT_FALSE(selectFormat(&box, 40));
    QComboBox empty;
    EXPECT_EQ(chosenFormat(&empty), 0);
}
