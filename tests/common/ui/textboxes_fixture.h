#pragma once
// What the paste guard's test and its probe program do with a text box: read it, press keys in
// it, and choose "Paste" on its context menu.

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brivola::test {

inline QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *edit = qobject_cast<QTextEdit *>(box))
        return edit->toPlainText();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

// Where the box's mouse events and context menu go: the view of a text box, a line edit itself.
inline QWidget *viewOf(QWidget *box)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        return area->viewport();
    return box;
}

inline void press(QWidget *box, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(box, &up);
}

// Opens the box's context menu and chooses "Paste", greyed or not (the clipboard may have been
// emptied since the menu opened). False when there was no such menu.
inline bool menuPaste(QWidget *box)
{
    QWidget *view = viewOf(box);
    const QPoint at(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    bool found = false;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLatin1String("&Paste"))) {
            action->setEnabled(true);
            action->trigger();
            found = true;
        }
    menu->close();
    QApplication::processEvents();
    return found;
}

} // namespace brivola::test
