#pragma once
// The speech component every speaking window uses: it owns the window's Voice and runs the
// voice set-up, the speak and stop actions, the speech state and the voice's events the same
// way in every window. The differences between windows are SpeechOptions (see forWindow()).
//
// Typical use in a window:
//   m_speech = new SpeechComponent(SpeechOptions::forWindow("Visa"), this);
//   connect(m_speech, &SpeechComponent::markSpokenRange, this, ...);   // select the spoken word
//   m_speech->InitVoice();                 // message once on failure; the window goes on silent
//   fillVoiceList(VoiceCB, *m_speech);     // shell/ui/speechcontrols.h
//   ... m_speech->SpeakOrResume(text);

#include "platform/voice.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace brivola {

namespace speechtexts {
inline constexpr const char *InitErrorPrefix = "Error in initialization: ";
inline constexpr const char *InitErrorSuffix = "The program goes on without speech.";
inline constexpr const char *NoAudioDevice = "No audio device was found: speech is silent.";
inline constexpr const char *InitErrorTitle = "Brivola trainer";
inline constexpr const char *NoAudioOutput = "No audio ouput object available";
} // namespace speechtexts

// How one window's speech differs from the reference (the flash-card window).
struct SpeechOptions {
    bool ownFlags = false;          // the window keeps its own speak flags (11) instead of SpeakFlags
    bool ownState = false;          // the window keeps its own Speaking/Paused instead of the shared ones
    bool resetFlagsOnInit = true;   // set-up sets the flags to 11 and the state to (false, false)
    bool applyRate = true;          // set-up gives the voice SpeakRate
    bool applyVolume = true;        // set-up gives the voice SpeakVolume
    bool applyOutputFormat = true;  // set-up sets the output format to 48 kHz 16-bit stereo
    bool selectVoiceOnClick = false; // the window's voice list sets the voice when an entry is chosen
    bool processEventsAtEnd = false; // set-up lets pending window events run at its end
    bool markWords = false;         // a reached word is marked (markSpokenRange) on the window's text box
    bool reportFailure = true;      // a failed set-up shows the initialisation message (the message that
                                    // speech is silent without an audio device comes in every window)

    // The options of a speaking window by its name: "Visa", "Frmlisten", "FrmView", "FrmTests",
    // "FrmPile", "Settings", "omvandling", "frmkina", "frmtranpage", "FrmDialogue2", "Sound".
    // Unknown names get the reference options.
    static SpeechOptions forWindow(const QString &windowName);
};

class SpeechComponent : public QObject {
    Q_OBJECT
public:
    explicit SpeechComponent(SpeechOptions options = {}, QObject *parent = nullptr);
    ~SpeechComponent() override;

    const SpeechOptions &options() const { return m_options; }

    // Voice set-up. Creates the voice, reads its voice and output lists, picks the Chinese voice
    // when installed and applies the window's rate, volume and format. On failure shows the
    // initialisation message (once per process), releases the voice and returns false; the
    // window then goes on without speech. Audio outputs missing is no failure.
    bool InitVoice();
    // The voice, or nullptr before set-up and after a failed one.
    Voice *voice() const { return m_voice; }
    bool hasVoice() const { return m_voice != nullptr; }

    // Lists read by the set-up; the window shows them in its drop-down lists.
    QStringList voiceEntries() const { return m_voiceEntries; }
    int selectedVoiceEntry() const { return m_voiceEntry; }
    // Output descriptions, or the single entry NoAudioOutput when there is none.
    QStringList outputEntries() const;
    bool outputsAvailable() const { return !m_outputEntries.isEmpty(); }

    // Speaks `text` with the window's flags; empty text does nothing. A failure is silent and
    // leaves the state (false, Paused).
    void SpeakOrResume(const QString &text);
    // Silences the voice; state (false, false).
    void StopSpeech();
    // Stores the speech state (shared or the window's own) and emits speakingStateChanged.
    void SetSpeakingState(bool speaking, bool paused);
    bool speaking() const;
    bool paused() const;

    // The flags the window speaks with (SpeakFlags or its own).
    int flags() const;
    void setFlags(int flags);
    // Flags := SetFlagBit(ticked, flags, bit) (bit 64 punctuation, 2 purge, 1 async).
    void ToggleSpeakFlag(bool ticked, int bit);

    // Handlers of the window's lists and sliders; failures are silent.
    void SelectVoice(int index);
    // Sends the voice to output `index`, then applies `formatNumber` (0: keeps the voice's format).
    void SelectAudioOutput(int index, int formatNumber = 0);
    void SelectAudioFormat(int formatNumber);
    void ApplyVolume(int volume);
    void ApplyRate(int rate);


    // Lets the next failed set-up show its message again (tests).
    static void resetFailureReport();

signals:
    void speakingStateChanged(bool speaking, bool paused);
    // Select `length` characters from `start` in the window's marked text box; (0, 0) clears it.
    void markSpokenRange(int start, int length);
    // The voice reached a word (every window gets it; markWords also sends markSpokenRange).
    void wordReached(int charPosition, int length);
    // Streams started and ended (after the state has been set).
    void streamStarted();
    void streamEnded();
    // The voice changed to the voice of entry `index` of voiceEntries().
    void voiceEntryChanged(int index);

private:
    void StreamStarted(int stream);
    void StreamEnded(int stream);
    void WordReached(int stream, int position, int length);
    void VoiceChanged(int stream, int voiceIndex);

    SpeechOptions m_options;
    QPointer<Voice> m_voice;
    QStringList m_voiceEntries;
    QStringList m_outputEntries;
    int m_voiceEntry = 0;
    int m_ownFlags = SpeakFlag::Default;
    bool m_ownSpeaking = false;
    bool m_ownPaused = false;
};

} // namespace brivola
