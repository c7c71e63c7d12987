// main() of the test programs without windows: GoogleTest with the watchdog.
#include "watchdog.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    brivola::test::installWatchdog();
    return RUN_ALL_TESTS();
}
