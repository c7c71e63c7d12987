#include "study/ui/studywindows.h"

#include "common/ui/windowregistry.h"
#include "study/ui/frmdraganddrop.h"
#include "study/ui/frmlisten.h"
#include "study/ui/frmliststats.h"
#include "study/ui/frmpile.h"
#include "study/ui/frmpilecreate.h"
#include "study/ui/frmtests.h"
#include "study/ui/visa.h"
#include "study/ui/visa2.h"
#include "study/ui/visa3.h"

namespace brivola {

void registerStudyWindows()
{
    WindowRegistry::add(QStringLiteral("pile"), [] { return new FrmPile; });
    WindowRegistry::add(QStringLiteral("Test"), [] { return new Visa; });
    WindowRegistry::add(QStringLiteral("createpilelists"), [] { return new FrmPileCreate; });
    WindowRegistry::add(QStringLiteral("stats"), [] { return new FrmListStats; });
    WindowRegistry::add(QStringLiteral("multitest"), [] { return new FrmTests; });
    WindowRegistry::add(QStringLiteral("draganddrop"), [] { return new frmDragAndDrop; });
    WindowRegistry::add(QStringLiteral("WriteTest"), [] { return new Visa2; });
    WindowRegistry::add(QStringLiteral("writepinyin"), [] { return new Visa3; });
    WindowRegistry::add(QStringLiteral("listenpinyin"), [] { return new Frmlisten; });
}

} // namespace brivola
