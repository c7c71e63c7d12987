// Registers every feature window with the window registry. Each subsystem with windows adds
// one call here.
#include "src/app/windows.h"

#include "study/ui/studywindows.h"

namespace brivola {

void registerAllWindows()
{
    registerStudyWindows();
}

} // namespace brivola
