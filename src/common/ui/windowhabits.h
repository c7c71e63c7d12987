#pragma once
// Habits every window shares: "Return" shows the main window again, "Help" opens the help viewer
// with the window's own help file, backgrounds are tiled with "2.gif", errors are shown as
// "Error " & number & ":" & description.

#include <QString>

class QWidget;

namespace brivola {

// Closes `window` and shows the main window again.
void ReturnToMain(QWidget *window);
// Closes `window` without showing the main window.
void CloseWindow(QWidget *window);
// Opens the help viewer with a help file of the program folder ("frmtrace.rtf").
void ShowHelpFile(const QString &fileName);
// Tiles the window's background with "2.gif" of the program folder.
void TileBackground(QWidget *window);
// "Error " & number & ":" & description
void ShowError(int number, const QString &description);

} // namespace brivola
