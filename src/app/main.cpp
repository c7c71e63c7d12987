#include "platform/messages.h"
#include "platform/programfolder.h"
#include "shell/settingsdatabase.h"
#include "shell/worddatabase.h"
#include "shell/ui/qtmessagesink.h"
#include "src/app/windows.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

using namespace brivola;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivola"));
    static QtMessageSink sink;
    Messages::setSink(&sink);
    registerAllWindows();
    QString error;
    if (!ProgramFolder::ensure(&error)) {
        QMessageBox::critical(nullptr, Messages::applicationTitle(), error);
        return 1;
    }
    Database words;
    if (!WordDatabase::open(words, &error) || !SettingsDatabase::ensure(&error)) {
        QMessageBox::critical(nullptr, Messages::applicationTitle(), error);
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Chinese Brivola trainer"));
    w.setCentralWidget(new QLabel(QStringLiteral("brivola"), &w));
    w.resize(898, 547);
    w.show();
    return app.exec();
}
