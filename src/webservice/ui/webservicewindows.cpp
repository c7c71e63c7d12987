/*
 * Makes the web-service windows known to the program at start-up: each name is tied to a function
 * that creates a new window of its kind when called, so no window or database is opened here. The
 * update check is handed over in the same call.
 */
#include "webservice/ui/webservicewindows.h"

#include "common/ui/windowregistry.h"
#include "webservice/ui/animationstatisticswindow.h"
#include "webservice/ui/levelfilewindow.h"
#include "webservice/ui/listexchangewindow.h"
#include "webservice/ui/listexportwindow.h"
#include "webservice/ui/listimportwindow.h"
#include "webservice/ui/pinyinupdatewindow.h"
#include "webservice/webupdates.h"

namespace brivola {

void registerWebserviceWindows()
{
    // Static because ProgramUpdates is given its address; a local object would be gone once this
    // function returns.
    static WebServiceUpdates updates;
    ProgramUpdates::set(&updates);
    WindowRegistry::add(QStringLiteral("exchangelists"), [] { return new ListExchangeWindow; });
    WindowRegistry::add(QStringLiteral("FrmStats"), [] { return new AnimationStatisticsWindow; });
    WindowRegistry::add(QStringLiteral("impexp"), [] { return new ListExportWindow; });
    WindowRegistry::add(QStringLiteral("Importfromfile"), [] { return new ListImportWindow; });
    WindowRegistry::add(QStringLiteral("lvlfiles"), [] { return new LevelFileWindow; });
    WindowRegistry::add(QStringLiteral("updatepinyin"), [] { return new PinyinUpdateWindow; });
}

} // namespace brivola
