#pragma once
// What the list-file windows (export, import, level file, tone update) share: their File and
// Help menus and the box of word lists that export and import offer.

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QWidget;

namespace brivola {

class Database;

namespace ListFileWindows {
// Names and titles the window, deletes it on close and opens the word database (a failure is
// shown); returns the central area of `size`, tiled with the background picture when `tile`.
QWidget *setUp(QMainWindow *window, const char *objectName, const char *caption, Database &words, const QSize &size,
               bool tile = true);
// Fixes the window's size to its contents and centres it on the screen.
void finish(QMainWindow *window);
// File > "Return" (objectName `returnName`) and Help > `helpCaption` (objectName `helpName`)
// showing `helpFile`. Returns the "Return" action; the caller connects it.
QAction *addMenus(QMainWindow *window, const char *returnName, const char *helpName, const char *helpCaption,
                  const char *helpFile);
QLabel *label(QWidget *parent, const char *objectName, const char *caption, const QRect &place);
// An editable combo box that adds nothing of what is typed.
QComboBox *comboBox(QWidget *parent, const char *objectName, const QRect &place);
// Fills the box with the lists of the catalogue and shows the current list.
void fillLists(QComboBox *box, Database &words);
// The position of the chosen item, or 0 while the box's text is typed rather than chosen.
int chosenPosition(const QComboBox *box);
} // namespace ListFileWindows

// How a window asks for a file name (a dialog in the program; tests answer directly).
// Takes the suggested name; returns the chosen one, empty for Cancel.
using FileNameChooser = std::function<QString(const QString &suggested)>;

} // namespace brivola
