// Registers every feature window with the window registry. Each subsystem with windows adds
// one call here.
#include "src/app/windows.h"

#include "dictionary/ui/dictionarywindow.h"
#include "input/ui/inputwindows.h"
#include "printing/ui/printingwindows.h"
#include "shell/ui/shellwindows.h"
#include "sound/ui/soundwindows.h"
#include "strokes/ui/strokeswindows.h"
#include "texts/ui/textswindows.h"
#include "texts/ui/dialoguewindows.h"
#include "study/ui/studywindows.h"
#include "translator/ui/translatorwindow.h"
#include "webservice/ui/webservicewindows.h"

namespace brivola {

void registerAllWindows()
{
    registerShellWindows();
    registerStudyWindows();
    registerSoundWindows();
    registerWebserviceWindows();
    registerInputWindows();
    registerDictionaryWindows();
    registerTranslatorWindows();
    registerStrokesWindows();
    registerPrintingWindows();
    registerTextsWindows();
    registerDialogueWindows();
}

} // namespace brivola
