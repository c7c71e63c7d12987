#include "webservice/ui/webservicewindows.h"

#include "shell/ui/aboutwindow.h"
#include "common/ui/windowregistry.h"
#include "webservice/ui/exchange.h"
#include "webservice/ui/frmstats.h"

namespace brivola {

void registerWebserviceWindows()
{
    WindowRegistry::add(QStringLiteral("exchangelists"), [] { return new exchange; });
    WindowRegistry::add(QStringLiteral("about"), [] { return new AboutWindow; });
    WindowRegistry::add(QStringLiteral("FrmStats"), [] { return new FrmStats; });
}

} // namespace brivola
