#pragma once

namespace brivola {
// Registers the sound window ("soundfile").
void registerSoundWindows();
} // namespace brivola
