#include "input/ui/inputwindows.h"

#include "input/ui/wordentrywindow.h"
#include "input/ui/listeditorwindow.h"
#include "platform/clipboard.h"
#include "common/ui/windowregistry.h"

namespace brivola {

void registerInputWindows()
{
    // The entry windows read the system clipboard.
    static QtClipboard systemClipboard;
    Clipboard::setInstance(&systemClipboard);
    WindowRegistry::add(QStringLiteral("EditDatabase"), [] { return new WordEntryWindow; });
    WindowRegistry::add(QStringLiteral("EditDb"), [] { return new ListEditorWindow; });
}

} // namespace brivola
