/*
 * Builds the parts that several list-file windows have in common. A window's constructor calls
 * setUp first, which gives it a central area and an open word database, then adds menus and
 * controls to them, and calls finish last to fix the size. Labels and boxes are placed at fixed
 * coordinates inside the central area instead of by a layout. fillLists and chosenPosition deal
 * with the boxes being editable, where the visible text and the current index can disagree.
 */
#include "webservice/ui/listfilewindows.h"

#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "platform/messages.h"
#include "webservice/listfiles.h"
#include "webservice/ui/widgetplaces.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

namespace brivola::ListFileWindows {

QWidget *setUp(QMainWindow *window, const char *objectName, const char *caption, Database &words, const QSize &size,
               bool tile)
{
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(QLatin1String(caption));
    // Closing destroys the window, so it has to be created with new and no pointer to it may be
    // used after the close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QString error;
    // A failed open does not stop the construction: the message is shown and the window still
    // appears, with `words` not opened.
    if (!WordDatabase::open(words, &error))
        Messages::show(error);
    auto *central = new QWidget(window);
    central->setFixedSize(size);
    window->setCentralWidget(central);
    if (tile)
        TileBackground(central);
    return central;
}

void finish(QMainWindow *window)
{
    // The order matters: adjustSize first fits the window to its menu bar and central area, then
    // that size is fixed, and centring uses the final size.
    window->adjustSize();
    window->setFixedSize(window->size());
    CentreWindow(window);
}

QAction *addMenus(QMainWindow *window, const char *returnName, const char *helpName, const char *helpCaption,
                  const char *helpFile)
{
    auto *file = window->menuBar()->addMenu(QStringLiteral("File"));
    auto *ret = file->addAction(QStringLiteral("Return"));
    ret->setObjectName(QLatin1String(returnName));
    auto *help = window->menuBar()->addMenu(QStringLiteral("Help"));
    auto *helpAction = help->addAction(QLatin1String(helpCaption));
    helpAction->setObjectName(QLatin1String(helpName));
    const QString helpFileName = QLatin1String(helpFile);
    // The file name is captured as a QString of its own, and with the window as context the
    // connection ends when the window is destroyed.
    QObject::connect(helpAction, &QAction::triggered, window, [helpFileName] { ShowHelpFile(helpFileName); });
    return ret;
}

QLabel *label(QWidget *parent, const char *objectName, const char *caption, const QRect &place)
{
    auto *l = new QLabel(QLatin1String(caption), parent);
    l->setObjectName(QLatin1String(objectName));
    l->setGeometry(place);
    return l;
}

QComboBox *comboBox(QWidget *parent, const char *objectName, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(objectName));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(place);
    return c;
}

void fillLists(QComboBox *box, Database &words)
{
    box->clear();
    if (const auto lists = ListFiles::lists(words))
        box->addItems(*lists);
    // findText gives -1 when the current list is not among the items, which leaves nothing
    // selected; setEditText below still shows its name.
    box->setCurrentIndex(box->findText(shared().CurrentList, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    box->setEditText(shared().CurrentList);
}

int chosenPosition(const QComboBox *box)
{
    // Editing the text can leave the old index in place, so the index counts only while the text
    // still equals that item. With item 2 selected and its text altered the result is 0, as it is
    // for index -1.
    const int index = box->currentIndex();
    return index >= 0 && box->currentText() == box->itemText(index) ? index : 0;
}

} // namespace brivola::ListFileWindows
