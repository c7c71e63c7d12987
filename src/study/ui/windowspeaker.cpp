#include "study/ui/windowspeaker.h"

namespace brivola {

namespace {
WindowSpeaker::Voice &voice()
{
    static WindowSpeaker::Voice v;
    return v;
}
} // namespace

void WindowSpeaker::speak(const QString &text)
{
    if (!text.isEmpty() && voice())
        voice()(text);
}

void WindowSpeaker::setVoice(Voice v) { voice() = std::move(v); }

} // namespace brivola
