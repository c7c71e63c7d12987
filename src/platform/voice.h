#pragma once
// A voice: what a speaking window owns to speak text. It picks a voice and an audio output from
// fixed lists, keeps a rate, a volume and an output format, speaks text in the background and
// reports the start and end of each spoken text and the word being spoken. Events are delivered
// on the thread the Voice lives on (the window's thread); synthesis runs on a worker thread, so
// a long text never blocks the window.

#include "platform/audioformat.h"
#include "platform/audioplayer.h"
#include "platform/speech.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QTimer;

namespace brivola {

class Voice : public QObject {
    Q_OBJECT
public:
    // A voice on the process-wide engine and a player from AudioPlayer::create().
    explicit Voice(QObject *parent = nullptr);
    Voice(std::shared_ptr<SpeechEngine> engine, std::unique_ptr<AudioPlayer> player, QObject *parent = nullptr);
    ~Voice() override;

    // Loads the engine; false with the engine's reason when speech is not available.
    bool initialize(QString *error = nullptr);

    // Descriptions of the installed voices and of the audio outputs, in fixed order.
    QStringList GetVoices() const;
    QStringList GetAudioOutputs() const;

    int voice() const { return m_params.voice; }
    bool setVoice(int index); // false when there is no such voice
    bool setAudioOutput(int index);
    int rate() const { return m_params.rate; }
    void setRate(int rate);     // clamped to -10..10
    int volume() const { return m_params.volume; }
    void setVolume(int volume); // clamped to 0..100
    int format() const { return m_format; }
    bool setFormat(int formatNumber); // a number of AudioFormats::table(); false otherwise

    // Speaks `text` with SpeakFlag values. With Async it returns at once; without, it waits until
    // the text has been spoken. With PurgeBeforeSpeak what is being spoken is cancelled, else the
    // text waits for it. Empty text with PurgeBeforeSpeak silences the voice. Returns false when
    // the voice is not initialised. Punctuation is read out when SpeakPunctuation is set.
    bool Speak(const QString &text, int flags);
    // Silences the voice and drops queued texts.
    void stop();
    // Waits (running the thread's events) until nothing is queued or spoken; false on timeout.
    bool WaitUntilDone(int msecs = -1);
    bool isSpeaking() const;

    // Synthesises into memory in a listed format, at the voice's voice, rate and volume. Blocks;
    // needs no audio device.
    bool synthesize(const QString &text, int formatNumber, PcmAudio &out, QString *error = nullptr) const;
    // Synthesises into a WAV file (written through QSaveFile).
    bool speakToFile(const QString &text, const QString &path, int formatNumber, QString *error = nullptr) const;

    // The stream number of the latest Speak call (counted from 1).
    int streamNumber() const { return m_streamCounter; }

signals:
    void StartStream(int streamNumber);
    // Also sent for a stream cut short by a purge or stop.
    void EndStream(int streamNumber);
    // A word starts: position and length in UTF-16 units of the spoken text.
    void Word(int streamNumber, int charPosition, int length);
    void VoiceChange(int streamNumber, int voiceIndex);

private:
    struct Job;
    struct Relay;
    void startNext();
    void deliverChunk(quint64 jobId, const QByteArray &pcm, const QList<WordMark> &words);
    void deliverEnd(quint64 jobId, bool ok);
    void poll();
    void finishCurrent();

    std::shared_ptr<SpeechEngine> m_engine;
    std::unique_ptr<AudioPlayer> m_player;
    SpeechParams m_params;
    int m_format = AudioFormats::Stereo48kHz16Bit;
    bool m_initialized = false;
    int m_streamCounter = 0;
    int m_lastVoiceAnnounced = -2;
    QList<std::shared_ptr<Job>> m_queue;
    std::shared_ptr<Job> m_current;
    std::shared_ptr<Relay> m_relay;
    QTimer *m_timer = nullptr;
};

} // namespace brivola
