#include "platform/messages.h"
#include "common/ui/qtmessagesink.h"
#include "shell/ui/startup.h"
#include "src/app/windows.h"

#include <QApplication>

using namespace brivola;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivola"));
    static QtMessageSink sink;
    Messages::setSink(&sink);
    registerAllWindows();
    if (!brivola::Main())
        return 1;
    return app.exec();
}
