#pragma once
// Where a voice's audio goes: one player per voice, playing one stream at a time that is fed in
// pieces while it plays. The window layer installs a factory for the sound card's player; without
// one (or without an audio device) voices get a NullAudioPlayer, which lists no output and
// "plays" instantly, so speech and its events still run on machines without sound.

#include "platform/audioformat.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace brivola {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Descriptions of the audio outputs, in a fixed order; empty when there is none.
    virtual QStringList outputs() const = 0;
    virtual bool selectOutput(int index) = 0;

    // Starts a new stream in `format`, dropping what is playing.
    virtual bool begin(const AudioFormat &format) = 0;
    // Appends samples of the current stream.
    virtual void write(const QByteArray &pcm) = 0;
    // No more samples for the current stream.
    virtual void end() = 0;
    // Silences the player and drops the stream.
    virtual void stop() = 0;
    // Frames of the current stream played so far.
    virtual qint64 playedFrames() const = 0;
    // end() was called and everything has been played.
    virtual bool finished() const = 0;

    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
    static void setFactory(Factory factory); // empty restores NullAudioPlayer
    // A sound card's player is installed: a voice without outputs then means no audio device.
    static bool hasFactory();
    static std::unique_ptr<AudioPlayer> create();
};

class NullAudioPlayer : public AudioPlayer {
public:
    QStringList outputs() const override { return {}; }
    bool selectOutput(int) override { return false; }
    bool begin(const AudioFormat &format) override;
    void write(const QByteArray &pcm) override;
    void end() override { m_ended = true; }
    void stop() override;
    qint64 playedFrames() const override { return m_frames; }
    bool finished() const override { return m_ended; }

private:
    AudioFormat m_format;
    qint64 m_frames = 0;
    bool m_ended = true;
};

} // namespace brivola
