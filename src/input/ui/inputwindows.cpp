/*
 * Hands the system clipboard to the entry windows and puts four window factories in the registry
 * under their keys. It has to run before a window is asked for by one of those keys.
 */
#include "input/ui/inputwindows.h"

#include "input/ui/compoundfinderwindow.h"
#include "input/ui/compoundsviewerwindow.h"
#include "input/ui/wordentrywindow.h"
#include "input/ui/listeditorwindow.h"
#include "platform/clipboard.h"
#include "common/ui/windowregistry.h"

namespace brivola {

void registerInputWindows()
{
    // The entry windows read the system clipboard.
    static QtClipboard systemClipboard;
    // Only the address is handed over, so the object is static and outlives this call.
    Clipboard::setInstance(&systemClipboard);
    WindowRegistry::add(QStringLiteral("EditDatabase"), [] { return new WordEntryWindow; });
    WindowRegistry::add(QStringLiteral("EditDb"), [] { return new ListEditorWindow; });
    WindowRegistry::add(QString::fromLatin1(CompoundFinderWindow::RegistryName), [] { return new CompoundFinderWindow; });
    WindowRegistry::add(QString::fromLatin1(CompoundsViewerKey), [] { return new CompoundsViewerWindow; });
}

} // namespace brivola
