/*
 * Exports the module's two C entry points: one hands out a player for streamed samples, the other
 * plays a sound file that cleans up after itself. C linkage keeps the symbol names unmangled, so
 * they can be looked up by plain string.
 */
#include "audiooutput/audiooutputmodule.h"

#include "audiooutput/qtaudioplayer.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <type_traits>

extern "C" Q_DECL_EXPORT brivola::AudioPlayer *brivola_audio_create_player()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr; // no sound card: voices speak silently
    return new brivola::QtAudioPlayer;
}

extern "C" Q_DECL_EXPORT void brivola_audio_play_file(const QString &file)
{
    auto *sound = new QSoundEffect(QCoreApplication::instance());
    sound->setSource(QUrl::fromLocalFile(file));
    // The signal also fires when playback starts, hence the isPlaying check before the sound is
    // released.
    QObject::connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
        if (!sound->isPlaying())
            sound->deleteLater();
    });
    sound->play();
}

// The entry points match the types the program resolves them as.
static_assert(std::is_same_v<decltype(&brivola_audio_create_player), brivola::AudioOutputModule::CreatePlayer>);
static_assert(std::is_same_v<decltype(&brivola_audio_play_file), brivola::AudioOutputModule::PlayFile>);
