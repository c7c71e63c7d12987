/*
 * Pairs two window names with lambdas that create the windows; CalligraphyWindow opens the
 * workbench by the same "FrmDraw2", so the strings must agree.
 */
#include "strokes/ui/calligraphywindows.h"

#include "common/ui/windowregistry.h"
#include "strokes/ui/calligraphywindow.h"
#include "strokes/ui/strokeworkbench.h"

namespace brivola {

void registerCalligraphyWindows()
{
    WindowRegistry::add(QStringLiteral("FrmDraw"), [] { return new CalligraphyWindow; });
    WindowRegistry::add(QStringLiteral("FrmDraw2"), [] { return new StrokeWorkbenchWindow; });
}

} // namespace brivola
