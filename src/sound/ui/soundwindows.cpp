/*
 * Ties the key "soundfile" to a factory that makes a new sound window at each call.
 */
#include "sound/ui/soundwindows.h"

#include "common/ui/windowregistry.h"
#include "sound/ui/soundwindow.h"

namespace brivola {

void registerSoundWindows()
{
    WindowRegistry::add(QStringLiteral("soundfile"), [] { return new SoundWindow; });
}

} // namespace brivola
