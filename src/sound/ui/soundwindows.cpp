#include "sound/ui/soundwindows.h"

#include "common/ui/windowregistry.h"
#include "sound/ui/sound.h"

namespace brivola {

void registerSoundWindows()
{
    WindowRegistry::add(QStringLiteral("soundfile"), [] { return new Sound; });
}

} // namespace brivola
