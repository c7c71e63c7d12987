#pragma once
// Speaks every word of a list into one WAV file: for each row the characters with the Chinese
// voice, then (unless only Chinese is recorded) each translation with the English voice, then a
// pause. The run goes on through the event loop, one utterance at a time synthesised on a worker
// thread, so the window stays responsive and can show what is being spoken.
//
// The pause: once a run has recorded translations, every later row is followed by three seconds
// on the recording's own clock. At each whole second inside the pause a single space is spoken
// three times, and the rest of the pause is silence, so the file holds the pause a listener hears.

#include "platform/audioformat.h"
#include "platform/speech.h"
#include "sound/simplifiedforms.h"
#include "sound/soundlist.h"
#include "sound/wavstreamwriter.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

namespace brivola {

// The choices of the window that a run uses.
struct WavRecording {
    QString path;
    int formatNumber = AudioFormats::Stereo48kHz16Bit;
    int chineseVoice = -1; // index in the engine's voices; -1: the engine's default voice
    int englishVoice = -1;
    int chineseRate = 0;   // -10..10
    int englishRate = 0;
    int volume = 100;      // 0..100
};

// The window side of a run.
class WavRecorderFrontEnd {
public:
    virtual ~WavRecorderFrontEnd() = default;
    // "Record only Chinese", read anew for every row.
    virtual bool recordOnlyChinese() const = 0;
    // The characters of the current row (as stored) and the translation being spoken.
    virtual void showChinese(const QString &text) = 0;
    virtual void showTranslation(const QString &text) = 0;
    // Rows begun so far of all rows, and the percentage as "025.00 %".
    virtual void showRecordProgress(int value, int maximum, const QString &percent) = 0;
    // The run is over: the file was written, or not (error empty when it was cancelled).
    virtual void recordingEnded(bool written, const QString &error) = 0;
};

class WavRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseSeconds = 3;
    static constexpr int SpacesPerMark = 3;

    explicit WavRecorder(WavRecorderFrontEnd &frontEnd, std::shared_ptr<SpeechEngine> engine = SpeechEngine::shared(),
                         QObject *parent = nullptr);
    ~WavRecorder() override;

    // Opens the file and starts speaking the rows; returns at once. False with the reason when
    // the run cannot start (no rows, unknown format, no speech, file not creatable).
    bool start(const QList<SoundRow> &rows, const WavRecording &recording, SimplifiedForms::Lookup lookup,
               QString *error = nullptr);
    // Stops the run; the file that was there before stays.
    void cancel();
    bool isRunning() const { return m_running; }

    // "pb2 / maximum x 100" with at least three integer digits and two decimals, then " %".
    static QString percentText(int value, int maximum, const QLocale &locale = QLocale());
    // The translations as spoken: split at every ",", spaces kept, empty parts included.
    static QStringList translationParts(const QString &translations);

signals:
    void ended(bool written);

private:
    struct Step {
        enum Kind { ShowChinese, ShowTranslation, Speak, PauseStart, PauseMark, RowEnd } kind;
        QString text = {};
        int voice = KeepVoice; // Speak: the voice and rate to switch to first
        int rate = 0;
        int seconds = 0;       // PauseMark: silence up to this second of the pause
    };
    static constexpr int KeepVoice = -2;
    struct Relay;

    void beginRow();
    void advance();
    void speak(const QString &text);
    void utteranceDone(quint64 id, bool ok, const QByteArray &pcm, const QString &error);
    void finish();
    void fail(const QString &reason);
    void stopWorker();

    WavRecorderFrontEnd &m_frontEnd;
    std::shared_ptr<SpeechEngine> m_engine;
    std::shared_ptr<Relay> m_relay;
    WavStreamWriter m_writer;
    QList<SoundRow> m_rows;
    WavRecording m_recording;
    SimplifiedForms::Lookup m_lookup;
    QList<Step> m_steps;
    int m_row = 0;
    int m_pauseLength = 0;
    qint64 m_pauseStart = 0;
    SpeechParams m_params;
    bool m_running = false;
    quint64 m_utterance = 0;
    std::shared_ptr<std::atomic_bool> m_cancelWorker;
};

} // namespace brivola
