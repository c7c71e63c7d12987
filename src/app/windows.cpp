// Registers every feature window with the window registry. Each subsystem with windows adds
// one call here.
#include "src/app/windows.h"

#include "shell/ui/speechwindows.h"
#include "shell/ui/shelldialogs.h"
#include "sound/ui/soundwindows.h"
#include "study/ui/studywindows.h"

namespace brivola {

void registerAllWindows()
{
    registerSpeechWindows();
    registerShellDialogs();
    registerStudyWindows();
    registerSoundWindows();
}

} // namespace brivola
