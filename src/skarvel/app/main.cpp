// The drill game: pushes word blocks to their readings and meanings.

#include "gamewindow.h"

#include "platform/programfolder.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skarvel"));
    QApplication::setApplicationDisplayName(skarvel::GameWindow::applicationTitle());
    QString error;
    if (!brivola::ProgramFolder::ensure(&error)) {
        QMessageBox::critical(nullptr, skarvel::GameWindow::applicationTitle(), error);
        return 1;
    }
    skarvel::GameWindow window(brivola::ProgramFolder::path());
    window.show();
    window.activateWindow();
    window.setFocus();
    return app.exec();
}
