#pragma once
// Habits every window shares: "Return" shows the main window again, "Help" opens the help viewer
// with the window's own help file, backgrounds are tiled with "2.gif", errors are shown as
// "Error " & number & ":" & description.

#include <QMargins>
#include <QRect>
#include <QString>

#include <memory>

class QApplication;
class QWidget;

namespace brivola {

// Closes `window` and shows the main window again (not when the window refused to close).
void ReturnToMain(QWidget *window);
// Raises the program's other open windows above `window`: the main window coming back (from a
// test, a study window) must not cover the windows still open beside it (statistics, settings).
void RaiseOpenWindowsAbove(const QWidget *window);
// Closes `window` without showing the main window.
void CloseWindow(QWidget *window);
// Opens the help viewer with a help file of the program folder ("frmtrace.rtf").
void ShowHelpFile(const QString &fileName);
// Tiles the window's background with a picture of the program folder ("2.gif" unless named);
// the picture is read once, here, and the window keeps it in its palette.
void TileBackground(QWidget *window, const QString &picture = QStringLiteral("2.gif"));
// "Error " & number & ":" & description
void ShowError(int number, const QString &description);

// Where a window of `frame` size goes: centred on `opener` (or on the screen when there is no
// opener), moved and if need be shrunk so that it lies wholly inside `screen`.
QRect CentredPlace(const QSize &frame, const QRect &screen, const QRect &opener = {});
// The title bar and border a window manager adds to `window`, as far as they are known (a
// typical title bar and border while the window manager has not told them).
QMargins WindowDecoration(const QWidget *window);
// Places `window` centred on the window that opens it (the active window) or on the screen.
void CentreWindow(QWidget *window, const QWidget *opener = nullptr);
// Called by a window that held much memory in many small pieces (a long result list, an
// annotated page) as it goes: once it and what it posted are gone, the fonts it drew with are let
// go (the windows still open load theirs again as they paint) and the free memory goes back to
// the system, not only to the program's own free store.
void GiveMemoryBack();
// The start of the program's process, before any other thread runs: the free store is set up to
// give memory back to the system whatever the size of the blocks a long page needed, then the
// application object is made, with every text box pasting through the guard (TextBoxPaste).
// main() starts with it, and so do the window tests and the window benchmarks, so that they
// measure the program as it runs.
std::unique_ptr<QApplication> StartApplication(int &argc, char **argv);
// Centres every top-level window when it is first shown, unless it was placed already.
void InstallWindowPlacement();
// The windows have fixed sizes and are drawn on light pictures and colours of their own, so the
// program keeps the style's own light palette and Qt's standard 9-point font whatever the desktop
// chose: under a dark colour scheme their captions would come out light on light, and a larger
// desktop font would not fit their controls. (Display scaling enlarges the windows with the text.)
void UseStandardLook();
// Every window and message of the program shows the program's icon ("face03.ico" of the program
// folder, or of the installed data while the folder does not hold it yet) in its title bar,
// unless a window sets its own.
void UseProgramIcon();

} // namespace brivola
