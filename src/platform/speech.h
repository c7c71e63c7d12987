#pragma once
// Text-to-speech: the engine interface every voice uses, the speak flags and the mapping of the
// program's rate (-10..10) and volume (0..100) onto the engine. The real engine is espeak-ng
// (EspeakSpeechEngine); tests install a FakeSpeechEngine. Windows do not use engines directly:
// they own a Voice (platform/voice.h) through the speech component (shell/speechcomponent.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace brivola {

// Speak flags, summed into one value ("SpeakFlags"): 11 = async + purge + markup.
namespace SpeakFlag {
inline constexpr int Async = 1;           // Speak returns at once, the text is spoken in the background
inline constexpr int PurgeBeforeSpeak = 2; // what is being spoken is cancelled first
inline constexpr int IsXml = 8;           // accepted for compatibility; text is always spoken as plain text
inline constexpr int SpeakPunctuation = 64; // punctuation is read out
inline constexpr int Default = Async | PurgeBeforeSpeak | IsXml; // 11
} // namespace SpeakFlag

// Returns flags with `bit` set when `on`, cleared otherwise.
int SetFlagBit(bool on, int flags, int bit);

// The description under which the Chinese voice is listed and chosen by every speaking window.
inline constexpr const char *PreferredChineseVoice = "Microsoft Simplified Chinese";

// Rate -10..10 to words per minute of the engine (0 = 175; each step of 10 triples or thirds
// the speed, clamped to what the engine can do). Values outside -10..10 are clamped first.
int rateToWordsPerMinute(int rate);
// Volume 0..100 to the engine's amplitude (0..100, 100 = normal loudness).
int volumeToAmplitude(int volume);

// What one utterance is spoken with.
struct SpeechParams {
    int voice = -1;      // index in voices(); -1 = the engine's default voice
    int rate = 0;        // -10..10
    int volume = 100;    // 0..100
    bool punctuation = false;
};

// A word of the text reached at a sample of the engine's output.
struct WordMark {
    int charPosition = 0; // in UTF-16 units of the spoken text, counted from 0
    int length = 0;       // in UTF-16 units
    qint64 frame = 0;     // sample index in the engine's native output
};

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Loads the engine's data; false with a reason when speech is not available. Idempotent.
    virtual bool initialize(QString *error = nullptr) = 0;
    // Descriptions of the installed voices, in a fixed order: index i names voice i.
    virtual QStringList voices() const = 0;
    // The voice used when none is chosen (the Chinese voice when installed).
    virtual int defaultVoice() const = 0;
    // Sample rate of the 16-bit mono samples that synthesize() delivers.
    virtual int sampleRate() const = 0;

    // Receives samples and the words that start within them; return false to stop synthesis.
    using ChunkSink = std::function<bool(const qint16 *samples, qsizetype count, const QList<WordMark> &words)>;
    // Speaks `text` as plain text ("<" and "&" are ordinary characters). Blocks until done or
    // stopped by the sink; may be called from any thread (calls are serialised).
    virtual bool synthesize(const QString &text, const SpeechParams &params, const ChunkSink &sink,
                            QString *error = nullptr) = 0;

    // The engine every voice of the process uses (espeak-ng unless replaced).
    static std::shared_ptr<SpeechEngine> shared();
    // Replaces the process-wide engine (tests); nullptr restores espeak-ng.
    static void setShared(std::shared_ptr<SpeechEngine> engine);
};

} // namespace brivola
