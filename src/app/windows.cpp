// Registers every feature window with the window registry. Each subsystem with windows adds
// one call here.
#include "src/app/windows.h"

#include "input/ui/inputwindows.h"
#include "shell/ui/speechwindows.h"
#include "shell/ui/shelldialogs.h"
#include "study/ui/studywindows.h"
#include "study/ui/windowspeaker.h"
#include "shell/speechcomponent.h"

#include <QCoreApplication>
#include "shell/ui/speechwindows.h"
#include "webservice/ui/webservicewindows.h"

namespace brivola {

void registerAllWindows()
{
    registerShellDialogs();
    registerStudyWindows();
    // The study windows speak through one voice of the speech layer, set up at the first text.
    WindowSpeaker::setVoice([](const QString &text) {
        static SpeechComponent *speech = nullptr;
        if (!speech) {
            speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("Visa")), QCoreApplication::instance());
            speech->InitVoice();
        }
        speech->SpeakOrResume(text);
    });
    registerSpeechWindows();
    registerWebserviceWindows();
    registerInputWindows();
}

} // namespace brivola
