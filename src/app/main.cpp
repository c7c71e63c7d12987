#include "platform/messages.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/windowhabits.h"
#include "input/chartables.h"
#include "platform/programfolder.h"
#include "shell/ui/startup.h"
#include "shell/ui/startuppreload.h"
#include "src/app/windows.h"

#include <QApplication>

using namespace brivola;

int main(int argc, char **argv)
{
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivola"));
    UseStandardLook();
    UseProgramIcon();
    // Fonts and the main window's picture are read on other threads meanwhile.
    StartupPreload preload(ProgramFolder::file(QStringLiteral("trace.jpg")));
    static QtMessageSink sink;
    Messages::setSink(&sink);
    InstallWindowPlacement();
    registerAllWindows();
    // The input method's simplified tables are ready before the splash shows; the traditional
    // set waits until it is asked for.
    const bool started = brivola::Main([] {
        LoadCharTablesSimplified();
        LoadCodeNumbersSimplified();
    });
    if (!started)
        return 1;
    return app->exec();
}
