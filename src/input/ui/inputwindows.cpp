#include "input/ui/inputwindows.h"

#include "input/ui/frmchinese.h"
#include "platform/clipboard.h"
#include "shell/ui/windowregistry.h"

namespace brivola {

void registerInputWindows()
{
    // The entry windows read the system clipboard.
    static QtClipboard systemClipboard;
    Clipboard::setInstance(&systemClipboard);
    WindowRegistry::add(QStringLiteral("EditDatabase"), [] { return new FrmChinese; });
}

} // namespace brivola
