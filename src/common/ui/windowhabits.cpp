#include "common/ui/windowhabits.h"

#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/sharedstate.h"
#include "common/ui/helpwindow.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace brivola {

void ReturnToMain(QWidget *window)
{
    if (window)
        window->close();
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
    // The viewer first, then the file, so a second request replaces the text in the one viewer.
    HelpWindow *help = HelpWindow::instance();
    help->show();
    help->raise();
    help->activateWindow();
    QString name = fileName;
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    help->loadFile(name);
}

void TileBackground(QWidget *window)
{
    if (!window)
        return;
    const QPixmap tile(ProgramFolder::file(QStringLiteral("2.gif")));
    if (tile.isNull())
        return;
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, QBrush(tile));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void ShowError(int number, const QString &description)
{
    Messages::show(QStringLiteral("Error ") + QString::number(number) + QLatin1Char(':') + description);
}

} // namespace brivola
