#pragma once
// The start routine: start-up sound, program folder as the current directory, current list
// "List1", the caller's own start-up steps, then the splash; the splash's end shows the main
// window and, when the learner wants it, the tip of the day. The start-up sound begins once the
// splash has been painted.

#include <QString>
#include <functional>

namespace brivola {

class MainWindow;

// Returns false (after telling the learner) when the program folder cannot be made.
// `beforeSplash` runs in the program folder just before the splash shows.
bool Main(const std::function<void()> &beforeSplash = {});
// BRIVOLA_EXIT_WHEN_SHOWN=1 (start-up measurements): Main() skips the splash and the sound,
// shows the main window, prints "shown" on standard output once it has been painted, and quits.
bool exitWhenShown();
// Leaves `path` as the current directory, creating it first when needed.
bool EnsureDirectory(const QString &path);
// The splash's closing steps: the main window (created on first use) and the tip window.
MainWindow *showMainWindow();
// True when "Show Tips at Startup" asks for the tip window (a missing value counts as on).
bool showTipsAtStartup();

} // namespace brivola
