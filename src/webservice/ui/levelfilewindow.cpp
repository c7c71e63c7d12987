/*
 * Offers one button that passes the window's database, the current list and the program folder to
 * LevelFileExport::run(). ListFileWindows supplies the frame: setUp() comes first, as it returns
 * the parent for the button, then the menus, and finish() last, once the button exists.
 */
#include "webservice/ui/levelfilewindow.h"

#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "platform/programfolder.h"
#include "webservice/levelfileexport.h"
#include "webservice/listfiletexts.h"
#include "webservice/ui/listfilewindows.h"
#include "webservice/ui/widgetplaces.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

namespace brivola {

LevelFileWindow::LevelFileWindow(QWidget *parent) : QMainWindow(parent)
{
    QWidget *central = ListFileWindows::setUp(this, "lvl", ListFileTexts::LevelFileCaption, m_words, QSize(360, 120));
    QAction *ret = ListFileWindows::addMenus(this, "Return", "help", "Help", "lvl.rtf");
    connect(ret, &QAction::triggered, this, [this] { close(); });

    m_create = ui::captionButton(central, QStringLiteral("Create file"), QRect(30, 35, 300, 50));
    m_create->setObjectName(QStringLiteral("Command1"));
    m_create->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    connect(m_create, &QPushButton::clicked, this, &LevelFileWindow::createFile);

    ListFileWindows::finish(this);
}

void LevelFileWindow::createFile()
{
    // CurrentList is read at the click, so a list chosen after the window opened is the one
    // exported.
    LevelFileExport::run(m_words, shared().CurrentList, ProgramFolder::path());
}

void LevelFileWindow::closeEvent(QCloseEvent *event)
{
    // "Return" and the close box both bring the main window back.
    event->accept();
    // instance() can be null, and then there is no main window to bring back.
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
