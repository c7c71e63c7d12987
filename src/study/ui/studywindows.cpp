#include "study/ui/studywindows.h"

#include "shell/ui/windowregistry.h"
#include "study/ui/frmliststats.h"
#include "study/ui/frmpile.h"
#include "study/ui/frmpilecreate.h"
#include "study/ui/visa.h"

namespace brivola {

void registerStudyWindows()
{
    WindowRegistry::add(QStringLiteral("pile"), [] { return new FrmPile; });
    WindowRegistry::add(QStringLiteral("Test"), [] { return new Visa; });
    WindowRegistry::add(QStringLiteral("createpilelists"), [] { return new FrmPileCreate; });
    WindowRegistry::add(QStringLiteral("stats"), [] { return new FrmListStats; });
}

} // namespace brivola
