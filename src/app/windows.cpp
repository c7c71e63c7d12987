// Registers every feature window with the window registry. Each subsystem with windows adds
// one call here.
#include "src/app/windows.h"

#include "shell/ui/speechwindows.h"
#include "shell/ui/shelldialogs.h"
#include "study/ui/studywindows.h"
#include "study/ui/windowspeaker.h"
#include "shell/speechcomponent.h"

#include <QCoreApplication>

namespace brivola {

void registerAllWindows()
{
    registerSpeechWindows();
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
}

} // namespace brivola
