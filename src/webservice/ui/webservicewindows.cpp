#include "webservice/ui/webservicewindows.h"

#include "shell/ui/aboutwindow.h"
#include "common/ui/windowregistry.h"
#include "webservice/ui/listexchangewindow.h"
#include "webservice/ui/animationstatisticswindow.h"

namespace brivola {

void registerWebserviceWindows()
{
    WindowRegistry::add(QStringLiteral("exchangelists"), [] { return new ListExchangeWindow; });
    WindowRegistry::add(QStringLiteral("about"), [] { return new frmAbout; });
    WindowRegistry::add(QStringLiteral("FrmStats"), [] { return new AnimationStatisticsWindow; });
}

} // namespace brivola
