#include "webservice/ui/webservicewindows.h"

#include "common/ui/windowregistry.h"
#include "webservice/ui/animationstatisticswindow.h"
#include "webservice/ui/listexchangewindow.h"
#include "webservice/webupdates.h"

namespace brivola {

void registerWebserviceWindows()
{
    static WebServiceUpdates updates;
    ProgramUpdates::set(&updates);
    WindowRegistry::add(QStringLiteral("exchangelists"), [] { return new ListExchangeWindow; });
    WindowRegistry::add(QStringLiteral("FrmStats"), [] { return new AnimationStatisticsWindow; });
}

} // namespace brivola
