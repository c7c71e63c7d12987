/*
 * Runs one window's speech on top of a Voice, with SpeechOptions deciding which set-up steps apply
 * and whether flags and state live in the component or in SharedState. InitVoice() has to succeed
 * before anything is heard; until then, and after a failure, the calls that need a voice do
 * nothing or report not speaking. Speak and stop requests set the state at once, and the voice's
 * stream events set it again as playback starts and ends. All state changes go through
 * SetSpeakingState(), so listeners get one signal wherever the state is kept.
 */
#include "common/speechcomponent.h"

#include "platform/audioplayer.h"
#include "platform/messages.h"
#include "common/sharedstate.h"

#include <QCoreApplication>

namespace brivola {

SpeechOptions SpeechOptions::forWindow(const QString &name)
{
    SpeechOptions o;
    // Names are matched exactly, including case, and each branch changes only what differs from
    // the defaults in SpeechOptions.
    if (name == QLatin1String("Visa")) {
        o.markWords = true;
    } else if (name == QLatin1String("Frmlisten") || name == QLatin1String("FrmView")) {
        o.selectVoiceOnClick = true;
        o.processEventsAtEnd = true;
    } else if (name == QLatin1String("FrmTests") || name == QLatin1String("FrmPile")) {
        o.selectVoiceOnClick = true;
        o.applyOutputFormat = false;
    } else if (name == QLatin1String("Settings")) {
        // Flags and state are shared here, so resetting them would overwrite what other windows
        // have set.
        o.resetFlagsOnInit = false;
        o.applyRate = false;
        o.applyOutputFormat = false;
    } else if (name == QLatin1String("omvandling")) {
        o.ownFlags = o.ownState = true;
        o.applyRate = o.applyVolume = false; // from the window's own sliders
        o.applyOutputFormat = false;
        o.selectVoiceOnClick = true;
        o.markWords = true;
    } else if (name == QLatin1String("frmkina") || name == QLatin1String("frmtranpage")) {
        o.ownFlags = o.ownState = true;
        o.markWords = true;
    } else if (name == QLatin1String("FrmDialogue2")) {
        o.ownFlags = o.ownState = true;
    } else if (name == QLatin1String("Sound")) {
        o.ownFlags = o.ownState = true;
        o.applyRate = o.applyVolume = false;
        o.applyOutputFormat = false;
        o.selectVoiceOnClick = true;
        // A failed set-up still returns false; only the message is left out, and the once-per-run
        // flag stays unset, so another window can still show it.
        o.reportFailure = false;
    }
    return o;
}

SpeechComponent::SpeechComponent(SpeechOptions options, QObject *parent)
    : QObject(parent), m_options(options)
{
}

SpeechComponent::~SpeechComponent() = default;

namespace {
// These two flags are function-local statics shared by all components. They are separate so that
// showing the initialisation message does not suppress the one about a missing audio device.
bool &failureShown()
{
    static bool shown = false;
    return shown;
}
bool &silenceShown()
{
    static bool shown = false;
    return shown;
}
} // namespace

void SpeechComponent::resetFailureReport()
{
    failureShown() = false;
    silenceShown() = false;
}

bool SpeechComponent::InitVoice()
{
    // A repeated set-up replaces the old voice. m_voice is a QPointer, so it turns null here and
    // stays null if initialization fails below.
    delete m_voice;
    auto *voice = new Voice(this);
    QString reason;
    if (!voice->initialize(&reason)) {
        delete voice;
        m_voiceEntries.clear();
        m_outputEntries.clear();
        // Speech stays off for this window; the message comes once per run, not per window.
        if (m_options.reportFailure && !failureShown()) {
            failureShown() = true;
            Messages::show(QString::fromLatin1(speechtexts::InitErrorPrefix) + QStringLiteral("\n\n") + reason
                               + QStringLiteral("\n\n") + QString::fromLatin1(speechtexts::InitErrorSuffix),
                           QString::fromLatin1(speechtexts::InitErrorTitle), MessageButtons::Ok, MessageIcon::Critical);
        }
        return false;
    }
    // Stored only after initialization succeeded, so a non-null m_voice means a usable voice.
    m_voice = voice;
    connect(voice, &Voice::StartStream, this, &SpeechComponent::StreamStarted);
    connect(voice, &Voice::EndStream, this, &SpeechComponent::StreamEnded);
    connect(voice, &Voice::Word, this, &SpeechComponent::WordReached);
    connect(voice, &Voice::VoiceChange, this, &SpeechComponent::VoiceChanged);

    m_voiceEntries = voice->GetVoices();
    // Entry 0 is recorded as selected even when the window does not set the voice explicitly; the
    // search for the preferred voice below may replace it.
    m_voiceEntry = 0;
    if (m_options.selectVoiceOnClick)
        SelectVoice(0);
    // Without a player factory, an empty output list brings no message. The set-up continues
    // either way, since missing outputs do not count as failure.
    m_outputEntries = voice->GetAudioOutputs();
    // Without an audio device the voice speaks into nothing: say so once instead of staying mute.
    if (m_outputEntries.isEmpty() && AudioPlayer::hasFactory() && !silenceShown()) {
        silenceShown() = true;
        Messages::show(QString::fromLatin1(speechtexts::NoAudioDevice), QString::fromLatin1(speechtexts::InitErrorTitle),
                       MessageButtons::Ok, MessageIcon::Information);
    }
    // For windows without their own flags or state this writes to SharedState, so it also changes
    // what the other sharing windows read.
    if (m_options.resetFlagsOnInit) {
        setFlags(SpeakFlag::Default);
        SetSpeakingState(false, false);
    }
    // Runs after SelectVoice(0) so that the preferred voice wins over the first entry. The loop
    // does not stop at a match: with matches at 1 and 3, entry 3 ends up selected.
    for (int i = 0; i < m_voiceEntries.size(); ++i) {
        if (m_voiceEntries.at(i) == QLatin1String(PreferredChineseVoice)) {
            voice->setVoice(i);
            m_voiceEntry = i;
        }
    }
    if (m_options.applyVolume)
        voice->setVolume(shared().SpeakVolume);
    if (m_options.applyRate)
        voice->setRate(shared().SpeakRate);
    if (m_options.applyOutputFormat)
        voice->setFormat(AudioFormats::Stereo48kHz16Bit);
    if (m_options.processEventsAtEnd)
        QCoreApplication::processEvents();
    return true;
}

QStringList SpeechComponent::outputEntries() const
{
    // The placeholder gives the drop-down list something to show; outputsAvailable() still returns
    // false, so use that to test for real outputs.
    if (m_outputEntries.isEmpty())
        return {QString::fromLatin1(speechtexts::NoAudioOutput)};
    return m_outputEntries;
}

void SpeechComponent::SpeakOrResume(const QString &text)
{
    if (text.isEmpty())
        return;
    // On failure the paused flag keeps its value, whereas a successful start clears it.
    if (!m_voice || !m_voice->Speak(text, flags())) {
        SetSpeakingState(false, paused());
        return;
    }
    SetSpeakingState(true, false);
}

void SpeechComponent::StopSpeech()
{
    if (!m_voice)
        return;
    // Speaking an empty string with the purge flag drops the speech in progress and queued,
    // without starting new speech.
    m_voice->Speak(QString(), SpeakFlag::PurgeBeforeSpeak);
    SetSpeakingState(false, false);
}

void SpeechComponent::SetSpeakingState(bool speaking, bool paused)
{
    if (m_options.ownState) {
        m_ownSpeaking = speaking;
        m_ownPaused = paused;
    } else {
        shared().Speaking = speaking;
        shared().Paused = paused;
    }
    emit speakingStateChanged(speaking, paused);
}

bool SpeechComponent::speaking() const
{
    return m_options.ownState ? m_ownSpeaking : shared().Speaking;
}

bool SpeechComponent::paused() const
{
    return m_options.ownState ? m_ownPaused : shared().Paused;
}

int SpeechComponent::flags() const
{
    return m_options.ownFlags ? m_ownFlags : shared().SpeakFlags;
}

void SpeechComponent::setFlags(int flags)
{
    if (m_options.ownFlags)
        m_ownFlags = flags;
    else
        shared().SpeakFlags = flags;
}

void SpeechComponent::ToggleSpeakFlag(bool ticked, int bit)
{
    setFlags(SetFlagBit(ticked, flags(), bit));
}

void SpeechComponent::SelectVoice(int index)
{
    if (m_voice && m_voice->setVoice(index))
        m_voiceEntry = index;
}

void SpeechComponent::SelectAudioOutput(int index, int formatNumber)
{
    // A refused output leaves the format untouched. The format follows the output change, and zero
    // or a negative number skips it.
    if (!m_voice || !m_voice->setAudioOutput(index))
        return;
    if (formatNumber > 0)
        SelectAudioFormat(formatNumber);
}

void SpeechComponent::SelectAudioFormat(int formatNumber)
{
    if (m_voice)
        m_voice->setFormat(formatNumber);
}

void SpeechComponent::ApplyVolume(int volume)
{
    if (m_voice)
        m_voice->setVolume(volume);
}

void SpeechComponent::ApplyRate(int rate)
{
    if (m_voice)
        m_voice->setRate(rate);
}

void SpeechComponent::StreamStarted(int)
{
    // Only speaking changes; the paused flag is passed through as it was.
    SetSpeakingState(true, paused());
    emit streamStarted();
}

void SpeechComponent::StreamEnded(int)
{
    // The mark is cleared whether or not markWords is set. The state is updated before
    // streamEnded, so its listeners already read speaking() as false.
    emit markSpokenRange(0, 0);
    SetSpeakingState(false, paused());
    emit streamEnded();
}

void SpeechComponent::WordReached(int, int position, int length)
{
    emit wordReached(position, length);
    if (m_options.markWords)
        emit markSpokenRange(position, length);
}

void SpeechComponent::VoiceChanged(int, int voiceIndex)
{
    if (!m_voice)
        return;
    // The event's index refers to the voice's present list, while the window shows the list read
    // at set-up, so the entry is found by its text. If set-up read A, B and the list is now B, A,
    // index 0 gives B and thus entry 1. Equal texts resolve to the first one, and a voice absent
    // from the set-up list is ignored.
    const QStringList voices = m_voice->GetVoices();
    if (voiceIndex < 0 || voiceIndex >= voices.size())
        return;
    const int entry = m_voiceEntries.indexOf(voices.at(voiceIndex));
    if (entry < 0)
        return;
    // Only the recorded entry changes; calling SelectVoice() here would set the voice again in
    // answer to its own event.
    m_voiceEntry = entry;
    emit voiceEntryChanged(entry);
}

} // namespace brivola
