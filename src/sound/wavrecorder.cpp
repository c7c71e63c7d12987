/*
 * Turns a word list into one WAV file without blocking the event loop. beginRow lays a row out as
 * a queue of small steps, and advance works them off until one has text to speak. A pool thread
 * synthesises that text; utteranceDone, back on the recorder's own thread, appends the samples and
 * resumes the queue. The last step of a row posts the next beginRow, and after the last row the
 * file is committed. Posted calls test m_running first and do nothing once the run has ended.
 */
#include "sound/wavrecorder.h"

#include "sound/soundtexts.h"

#include <QMutex>
#include <QThreadPool>
#include <QTimer>

namespace brivola {

// Lets the worker hand its result to a recorder that may be gone meanwhile.
struct WavRecorder::Relay {
    // Held by the worker from its test of the pointer until its call is posted, and by the
    // destructor while it clears the pointer, so the recorder cannot go away in between.
    QMutex lock;
    WavRecorder *recorder = nullptr;
};

WavRecorder::WavRecorder(WavRecorderFrontEnd &frontEnd, std::shared_ptr<SpeechEngine> engine, QObject *parent)
    : QObject(parent), m_frontEnd(frontEnd), m_engine(std::move(engine)), m_relay(std::make_shared<Relay>())
{
    m_relay->recorder = this;
}

WavRecorder::~WavRecorder()
{
    {
        QMutexLocker lock(&m_relay->lock);
        m_relay->recorder = nullptr;
    }
    stopWorker();
    m_writer.cancel();
}

QString WavRecorder::percentText(int value, int maximum, const QLocale &locale)
{
    const double percent = maximum > 0 ? double(value) / maximum * 100.0 : 0.0;
    QString text = locale.toString(percent, 'f', 2);
    const qsizetype separator = text.size() - 3; // two decimals after one separator
    // 1 of 4 gives "25.00" with two digits before the separator, so one zero goes in front:
    // "025.00 %".
    if (separator < 3)
        text.prepend(QString(3 - separator, locale.zeroDigit().at(0)));
    return text + QStringLiteral(" %");
}

QStringList WavRecorder::translationParts(const QString &translations)
{
    // An empty text still gives one empty part, whose Speak step switches the voice but says
    // nothing.
    return translations.split(QLatin1Char(','));
}

bool WavRecorder::start(const QList<SoundRow> &rows, const WavRecording &recording, SimplifiedForms::Lookup lookup,
                        QString *error)
{
    auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (m_running)
        return refuse(QStringLiteral("a recording is already running"));
    const std::optional<AudioFormat> format = AudioFormats::fromNumber(recording.formatNumber);
    if (!format)
        return refuse(QStringLiteral("unknown audio format %1").arg(recording.formatNumber));
    if (rows.isEmpty())
        return refuse(QStringLiteral("the list holds no words"));
    QString reason;
    if (!m_engine || !m_engine->initialize(&reason))
        return refuse(reason.isEmpty() ? QStringLiteral("no speech engine") : reason);
    // Opened after all other checks, so a start refused by them leaves no file begun.
    if (!m_writer.open(recording.path, *format, &reason))
        return refuse(reason);

    m_rows = rows;
    m_recording = recording;
    m_lookup = std::move(lookup);
    m_steps.clear();
    m_row = 0;
    m_pauseLength = 0;
    m_pauseStart = 0;
    m_params = SpeechParams{};
    m_params.volume = recording.volume;
    m_running = true;
    m_frontEnd.showRecordProgress(0, int(m_rows.size()), percentText(0, int(m_rows.size())));
    m_frontEnd.showChinese(QString());
    m_frontEnd.showTranslation(QString());
    QTimer::singleShot(0, this, &WavRecorder::beginRow);
    return true;
}

void WavRecorder::beginRow()
{
    if (!m_running)
        return;
    if (m_row >= m_rows.size()) {
        finish();
        return;
    }
    const SoundRow &row = m_rows.at(m_row);
    const int count = int(m_rows.size());
    // Counts the row now beginning, so 100 % already shows while the last row is being spoken.
    m_frontEnd.showRecordProgress(m_row + 1, count, percentText(m_row + 1, count));

    ChineseUtterance chinese;
    QString badCode;
    // One rejected character code ends the whole run, and the rows already written are dropped
    // with it.
    if (!SimplifiedForms::scan(row.chinese, m_lookup, chinese, &badCode)) {
        fail(QString::fromLatin1(soundtexts::BadCharacterCode).arg(badCode));
        return;
    }
    m_steps.clear();
    m_steps.append(Step{Step::ShowChinese, chinese.shown});
    m_steps.append(Step{Step::Speak, chinese.spoken, m_recording.chineseVoice, m_recording.chineseRate});
    if (!m_frontEnd.recordOnlyChinese()) {
        for (const QString &part : translationParts(row.translations)) {
            m_steps.append(Step{Step::ShowTranslation, part});
            m_steps.append(Step{Step::Speak, part, m_recording.englishVoice, m_recording.englishRate});
            m_steps.append(Step{Step::ShowTranslation, QString()});
        }
        // From the first row with translations on, every row is followed by the pause.
        m_pauseLength = PauseSeconds;
    }
    if (m_pauseLength > 0) {
        m_steps.append(Step{Step::PauseStart});
        // Three seconds become: silence to second 1, three spaces, silence to second 2, three
        // spaces, silence to second 3. The loop stops one short because no spaces follow the
        // closing mark.
        for (int second = 1; second < m_pauseLength; ++second) {
            m_steps.append(Step{Step::PauseMark, {}, KeepVoice, 0, second});
            for (int i = 0; i < SpacesPerMark; ++i)
                m_steps.append(Step{Step::Speak, QStringLiteral(" ")});
        }
        m_steps.append(Step{Step::PauseMark, {}, KeepVoice, 0, m_pauseLength});
    }
    m_steps.append(Step{Step::RowEnd});
    advance();
}

void WavRecorder::advance()
{
    while (m_running && !m_steps.isEmpty()) {
        // Taken out as a copy, since a front end that cancels the run during its call empties the
        // queue.
        const Step step = m_steps.takeFirst();
        switch (step.kind) {
        case Step::ShowChinese:
            m_frontEnd.showChinese(step.text);
            break;
        case Step::ShowTranslation:
            m_frontEnd.showTranslation(step.text);
            break;
        case Step::Speak:
            // Switched even when the text is empty; the spaces of the pause carry KeepVoice and so
            // use the voice and rate set last.
            if (step.voice != KeepVoice) {
                m_params.voice = step.voice;
                m_params.rate = step.rate;
            }
            if (!step.text.isEmpty()) {
                speak(step.text);
                return; // goes on when the utterance is in the file
            }
            break;
        case Step::PauseStart:
            m_pauseStart = m_writer.frames();
            break;
        case Step::PauseMark:
            // The target counts from the start of the pause: at 48000 Hz, second 2 is m_pauseStart
            // + 96000 frames. The spoken spaces thus use up part of the pause instead of
            // lengthening it.
            if (!m_writer.padTo(m_pauseStart + qint64(step.seconds) * m_writer.format().sampleRate)) {
                fail(QString());
                return;
            }
            break;
        case Step::RowEnd:
            m_frontEnd.showTranslation(QString());
            m_frontEnd.showChinese(QString());
            ++m_row;
            // The window gets its pending events before the next row.
            QTimer::singleShot(0, this, &WavRecorder::beginRow);
            return;
        }
    }
}

void WavRecorder::speak(const QString &text)
{
    const quint64 id = ++m_utterance;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelWorker = cancelled;
    // The worker gets copies and shared pointers but no member of the recorder, which may be
    // destroyed while it runs.
    std::shared_ptr<SpeechEngine> engine = m_engine;
    std::shared_ptr<Relay> relay = m_relay;
    const SpeechParams params = m_params;
    const AudioFormat format = m_writer.format();
    QThreadPool::globalInstance()->start([=] {
        QByteArray pcm;
        QString error;
        PcmConverter converter(engine->sampleRate(), format);
        const bool ok = engine->synthesize(text, params, [&](const qint16 *samples, qsizetype count, const QList<WordMark> &) {
            // A cancel takes hold here, at the next block of samples.
            if (*cancelled)
                return false;
            pcm.append(converter.feed(samples, count));
            return true;
        }, &error);
        pcm.append(converter.flush());
        QMutexLocker lock(&relay->lock);
        if (relay->recorder && !*cancelled)
            QMetaObject::invokeMethod(relay->recorder, [relay, id, ok, pcm, error] {
                if (relay->recorder)
                    relay->recorder->utteranceDone(id, ok, pcm, error);
            }, Qt::QueuedConnection);
    });
}

void WavRecorder::utteranceDone(quint64 id, bool ok, const QByteArray &pcm, const QString &error)
{
    // A result counts only if it carries the number of the latest utterance.
    if (!m_running || id != m_utterance)
        return;
    m_cancelWorker.reset();
    if (!ok) {
        fail(error.isEmpty() ? QStringLiteral("the voice could not speak") : error);
        return;
    }
    // The writer is used on the recorder's thread alone, one whole utterance at a time, so
    // m_writer.frames() is exact when a pause starts.
    if (!m_writer.append(pcm)) {
        fail(QString());
        return;
    }
    advance();
}

void WavRecorder::finish()
{
    // Cleared before the front end and the signal's receivers are told, so they find the recorder
    // no longer running.
    m_running = false;
    QString error;
    const bool written = m_writer.commit(&error);
    m_frontEnd.recordingEnded(written, error);
    emit ended(written);
}

void WavRecorder::fail(const QString &reason)
{
    m_running = false;
    stopWorker();
    // An empty reason means that the writer refused samples and kept the cause itself. With a
    // cause kept, commit discards the file and hands out the text.
    QString error = reason;
    // A write failure gives its reason through commit's.
    if (error.isEmpty())
        m_writer.commit(&error);
    m_writer.cancel();
    m_frontEnd.recordingEnded(false, error.isEmpty() ? QStringLiteral("the file could not be written") : error);
    emit ended(false);
}

void WavRecorder::cancel()
{
    // Without a run, neither recordingEnded nor ended is sent.
    if (!m_running)
        return;
    m_running = false;
    stopWorker();
    m_writer.cancel();
    m_steps.clear();
    m_frontEnd.recordingEnded(false, QString());
    emit ended(false);
}

void WavRecorder::stopWorker()
{
    // Sets the flag without waiting for the worker, which holds its own reference to it.
    if (m_cancelWorker)
        *m_cancelWorker = true;
    m_cancelWorker.reset();
}

} // namespace brivola
