/*
 * Installs the audio output, then enters five windows in the window registry by name. Each entry
 * is a function that returns a newly allocated window, so registering builds none of them and each
 * call gives a separate one.
 */
#include "shell/ui/shellwindows.h"

#include "common/ui/audiooutput.h"
#include "common/ui/windowregistry.h"
#include "shell/ui/aboutwindow.h"
#include "shell/ui/backupwindow.h"
#include "shell/ui/chinesefontwindow.h"
#include "shell/ui/settingswindow.h"
#include "shell/ui/tipwindow.h"

namespace brivola {

void registerShellWindows()
{
    AudioOutput::install();
    WindowRegistry::add(QStringLiteral("font"), [] { return new ChineseFontWindow; });
    WindowRegistry::add(QStringLiteral("tipofday"), [] { return new TipWindow; });
    WindowRegistry::add(QStringLiteral("Backup"), [] { return new BackupWindow; });
    WindowRegistry::add(QStringLiteral("voicesettings"), [] { return new SettingsWindow; });
    WindowRegistry::add(QStringLiteral("about"), [] { return new AboutWindow; });
}

} // namespace brivola
