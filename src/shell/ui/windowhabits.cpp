/*
 * Small habits shared by the program's windows: closing, going back to the main window, opening
 * help, tiling the background and reporting errors. The functions hold no state and act on the
 * widget they are given; those that take a widget accept null.
 */
#include "shell/ui/windowhabits.h"

#include "platform/messages.h"
#include "platform/programfolder.h"
#include "shell/sharedstate.h"

#include <QDesktopServices>
#include <QPalette>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace brivola {

void ReturnToMain(QWidget *window)
{
    if (window)
        window->close();
    // Without registered hooks the window is still closed and nothing more happens.
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void CloseWindow(QWidget *window)
{
    if (window)
        window->close();
}

void ShowHelpFile(const QString &fileName)
{
    // Replaced by the help viewer window.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramFolder::file(fileName)));
}

void TileBackground(QWidget *window)
{
    if (!window)
        return;
    const QPixmap tile(ProgramFolder::file(QStringLiteral("2.gif")));
    // An unreadable picture leaves the window's palette as it was.
    if (tile.isNull())
        return;
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, QBrush(tile));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

// The parts are joined without a space after the colon: 5 and "Disk full" give "Error 5:Disk
// full".
void ShowError(int number, const QString &description)
{
    Messages::show(QStringLiteral("Error ") + QString::number(number) + QLatin1Char(':') + description);
}

} // namespace brivola
