#include "webservice/ui/webservicewindows.h"

#include "common/ui/windowregistry.h"
#include "webservice/ui/exchange.h"
#include "webservice/ui/frmstats.h"
#include "webservice/webupdates.h"

namespace brivola {

void registerWebserviceWindows()
{
    static WebServiceUpdates updates;
    ProgramUpdates::set(&updates);
    WindowRegistry::add(QStringLiteral("exchangelists"), [] { return new exchange; });
    WindowRegistry::add(QStringLiteral("FrmStats"), [] { return new FrmStats; });
}

} // namespace brivola
