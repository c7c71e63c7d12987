/*
 * Runs GoogleTest inside a QApplication, offscreen unless the environment names a platform, which
 * has to be settled before the application object is made.
 */
#include "common/ui/windowhabits.h"
#include "watchdog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process starts as the program's does.
    const std::unique_ptr<QApplication> app = brivola::StartApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    brivola::test::installWatchdog();
    return RUN_ALL_TESTS();
}
