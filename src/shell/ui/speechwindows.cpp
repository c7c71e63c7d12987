#include "shell/ui/speechwindows.h"

#include "shell/ui/qtaudioplayer.h"
#include "shell/ui/settings.h"
#include "shell/ui/windowregistry.h"

namespace brivola {

void registerSpeechWindows()
{
    QtAudioPlayer::install();
    WindowRegistry::add(QStringLiteral("voicesettings"), [] { return new Settings; });
}

} // namespace brivola
