/*
 * Installs the audio player, then registers a function that builds the settings window when
 * called.
 */
#include "shell/ui/speechwindows.h"

#include "common/ui/qtaudioplayer.h"
#include "shell/ui/settings.h"
#include "common/ui/windowregistry.h"

namespace brivola {

void registerSpeechWindows()
{
    QtAudioPlayer::install();
    WindowRegistry::add(QStringLiteral("voicesettings"), [] { return new Settings; });
}

} // namespace brivola
