#pragma once
// The sound card, reached through the audio output module (libbrivola_audio.so, Qt Multimedia),
// which is loaded when a voice or a sound first needs it: the program starts without mapping
// Qt Multimedia and the sound system. Without the module voices speak silently, as on a machine
// without a sound card, and the reason is logged once.

#include <QString>
#include <QStringList>

namespace brivola::AudioOutput {

// Where the module is looked for: beside the program's lib folder, the installed lib folder,
// then the system's library search.
QStringList moduleCandidates();
// Installs the factory: voices get the sound card's player when the system has an audio output.
void install();
// Starts playing a sound file (WAV) on its own; nothing when there is no module or sound card.
void playFile(const QString &file);
// Loads the module (once); false with the reason when it cannot be loaded.
bool load(QString *error = nullptr);

} // namespace brivola::AudioOutput
