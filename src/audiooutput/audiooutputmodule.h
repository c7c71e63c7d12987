#pragma once
// The entry points of the audio output module (libbrivola_audio.so): the sound card's player and
// sound files played on their own, both on Qt Multimedia. The program loads the module when a
// voice or the start-up sound first needs it (common/ui/audiooutput.h), so it starts without
// mapping Qt Multimedia and the sound system's libraries.

#include <QString>

namespace brivola {

class AudioPlayer;

namespace AudioOutputModule {
inline constexpr const char *FileName = "libbrivola_audio.so";

// Returns a new player of the sound card (the caller owns it), or null when the system has no
// audio output.
using CreatePlayer = AudioPlayer *(*)();
inline constexpr const char *CreatePlayerSymbol = "brivola_audio_create_player";

// Starts playing a sound file (WAV) on its own; the sound is released when it ends.
using PlayFile = void (*)(const QString &file);
inline constexpr const char *PlayFileSymbol = "brivola_audio_play_file";
} // namespace AudioOutputModule

} // namespace brivola
