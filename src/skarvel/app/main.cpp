// The drill game: pushes word blocks to their readings and meanings.

#include "gamewindow.h"
#include "quitsignals.h"

#include "platform/programfolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("skarvel"));
    // No display name: the window system would add it to every title, the paused one included.
    // Ctrl+C in the terminal and SIGTERM close the game as its Exit item does, dialogs included;
    // before the game window shows (while the levels are read) they end the start.
    skarvel::QuitSignals quitSignals([] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    QString error;
    if (!brivola::ProgramFolder::ensure(&error)) {
        QMessageBox::critical(nullptr, skarvel::GameWindow::applicationTitle(), error);
        return 1;
    }
    skarvel::GameWindow window(brivola::ProgramFolder::path());
    if (skarvel::QuitSignals::received())
        return 0;
    // The game opens in the middle of the screen; its dialogs centre on it.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), window.frameGeometry().size());
        place.moveCenter(screen->availableGeometry().center());
        window.move(place.topLeft());
    }
    window.show();
    window.activateWindow();
    window.setFocus();
    return app.exec();
}
