/*
 * Enters three small windows in the window registry, each as a name with a function that builds a
 * new window when called.
 */
#include "shell/ui/shelldialogs.h"

#include "shell/ui/backupwindow.h"
#include "shell/ui/fontswindow.h"
#include "shell/ui/tipwindow.h"
#include "common/ui/windowregistry.h"

namespace brivola {

void registerShellDialogs()
{
    WindowRegistry::add(QStringLiteral("font"), [] { return new Fonts; });
    WindowRegistry::add(QStringLiteral("tipofday"), [] { return new frmTip; });
    WindowRegistry::add(QStringLiteral("Backup"), [] { return new Frmbackup; });
}

} // namespace brivola
