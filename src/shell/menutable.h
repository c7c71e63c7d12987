#pragma once
// The main window's menu bar as data: every item with its caption, what happens to the main
// window, the kind of list it needs and what it opens. The window builds its menus from it.

#include <QList>
#include <QString>
#include <optional>

namespace brivola {

enum class MenuAction {
    Beside,    // show the window, the main window stays
    Hidden,    // hide the main window, then show the window
    Minimised, // show the window, then minimise the main window
    Help,      // open the help viewer with a file
    Tip,       // mark the tip window as opened from the menu, then show it
    Skarvel,   // start the drill game
    End,       // close every window and end the program
};

enum class MenuGuard { None, StudyList, DialogueList };

struct MenuItem {
    QString menu;    // caption of the menu ("File", ...)
    QString name;    // the item's name; also the window's name in the window registry
    QString caption; // what the learner reads
    MenuAction action = MenuAction::Beside;
    MenuGuard guard = MenuGuard::None;
    QString target;  // window registry name, or the help file of a Help item
};

namespace MenuTable {
QStringList menus();
const QList<MenuItem> &items();
std::optional<MenuItem> find(const QString &name);
// The refusal of a guarded item for the current list's kind; empty when the item may run.
std::optional<QString> refusal(MenuGuard guard, bool isStudyList, bool isDialogueList);
} // namespace MenuTable

} // namespace brivola
