#include "input/ui/inputwindows.h"

#include "input/ui/frmchinese.h"
#include "input/ui/listeditwindow.h"
#include "platform/clipboard.h"
#include "common/ui/windowregistry.h"

namespace brivola {

void registerInputWindows()
{
    // The entry windows read the system clipboard.
    static QtClipboard systemClipboard;
    Clipboard::setInstance(&systemClipboard);
    WindowRegistry::add(QStringLiteral("EditDatabase"), [] { return new FrmChinese; });
    WindowRegistry::add(QStringLiteral("EditDb"), [] { return new edit; });
}

} // namespace brivola
