#include "common/ui/windowhabits.h"
#include "watchdog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    brivola::SetUpFreeStore(); // as the program does at start
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    brivola::test::installWatchdog();
    return RUN_ALL_TESTS();
}
