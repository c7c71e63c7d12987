#pragma once

namespace brivola {
// Sends voices to the sound card and registers the settings window ("voicesettings").
void registerSpeechWindows();
} // namespace brivola
