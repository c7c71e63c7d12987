/*
 * Queues texts, synthesises them on a worker thread and plays them, emitting signals as playback
 * reaches the words. After initialize() has succeeded, Speak() queues a job and startNext() hands
 * it to the worker, which posts samples to deliverChunk() and the end to deliverEnd(). poll()
 * compares the player's position with the word marks until finishCurrent() moves on to the next
 * job. The queue and the current job have no lock and belong to the voice's own thread; the worker
 * reaches the voice only through the relay. synthesize() and speakToFile() bypass the queue and
 * block their caller.
 */
#include "platform/voice.h"

#include "platform/wavfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace brivola {

namespace {
// One thread synthesises for every voice, in the order the texts were given.
QThreadPool &synthesisPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

quint64 nextJobId()
{
    static std::atomic<quint64> id{0};
    return ++id;
}

constexpr int PollInterval = 10; // ms
} // namespace

// Lets the worker post results to a voice that may be destroyed meanwhile.
struct Voice::Relay {
    QMutex lock;
    Voice *voice = nullptr;
};

struct Voice::Job {
    quint64 id = nextJobId();
    int stream = 0;
    QString text;
    SpeechParams params;
    AudioFormat format;
    std::atomic_bool cancelled{false};
    // Kept on the voice's thread.
    QList<WordMark> words; // frames in the output format
    bool started = false;
    bool synthDone = false;
    bool running = false;
};

Voice::Voice(QObject *parent)
    : Voice(SpeechEngine::shared(), AudioPlayer::create(), parent)
{
}

Voice::Voice(std::shared_ptr<SpeechEngine> engine, std::unique_ptr<AudioPlayer> player, QObject *parent)
    : QObject(parent), m_engine(std::move(engine)), m_player(std::move(player))
{
    // The playing methods use the player without a null check, so a missing one is replaced here.
    if (!m_player)
        m_player = std::make_unique<NullAudioPlayer>();
    m_relay = std::make_shared<Relay>();
    m_relay->voice = this;
    m_timer = new QTimer(this);
    m_timer->setInterval(PollInterval);
    connect(m_timer, &QTimer::timeout, this, &Voice::poll);
}

Voice::~Voice()
{
    {
        // Under the lock the worker cannot be between its test of the pointer and its post, so
        // nothing is posted to a voice that is going away.
        QMutexLocker lock(&m_relay->lock);
        m_relay->voice = nullptr;
    }
    // The worker holds shared pointers to its job, engine and relay, so it can run on after the
    // voice is gone; nothing here waits for it.
    if (m_current)
        m_current->cancelled = true;
    for (auto &job : m_queue)
        job->cancelled = true;
    if (m_player)
        m_player->stop();
}

bool Voice::initialize(QString *error)
{
    if (!m_engine) {
        if (error)
            *error = QStringLiteral("No speech engine.");
        return false;
    }
    if (!m_engine->initialize(error))
        return false;
    m_initialized = true;
    if (m_params.voice < 0)
        m_params.voice = m_engine->defaultVoice();
    // Recorded as announced, so VoiceChange is emitted only once a text uses a different voice.
    m_lastVoiceAnnounced = m_params.voice;
    return true;
}

QStringList Voice::GetVoices() const
{
    return m_initialized ? m_engine->voices() : QStringList();
}

QStringList Voice::GetAudioOutputs() const
{
    return m_player->outputs();
}

bool Voice::setVoice(int index)
{
    if (!m_initialized || index < 0 || index >= m_engine->voices().size())
        return false;
    m_params.voice = index;
    return true;
}

bool Voice::setAudioOutput(int index)
{
    if (!m_player->selectOutput(index))
        return false;
    return true;
}

void Voice::setRate(int rate)
{
    m_params.rate = std::clamp(rate, -10, 10);
}

void Voice::setVolume(int volume)
{
    m_params.volume = std::clamp(volume, 0, 100);
}

bool Voice::setFormat(int formatNumber)
{
    if (!AudioFormats::fromNumber(formatNumber))
        return false;
    m_format = formatNumber;
    return true;
}

bool Voice::Speak(const QString &text, int flags)
{
    if (!m_initialized)
        return false;
    if (flags & SpeakFlag::PurgeBeforeSpeak)
        stop();
    // The purge comes first, so an empty text with PurgeBeforeSpeak just silences the voice.
    if (text.isEmpty())
        return true;
    auto job = std::make_shared<Job>();
    job->stream = ++m_streamCounter;
    job->text = text;
    // The job takes a copy, so later changes of rate, volume or voice affect only texts given
    // after them. Flags of 11 leave punctuation off, as 11 & 64 is 0.
    job->params = m_params;
    job->params.punctuation = (flags & SpeakFlag::SpeakPunctuation) != 0;
    job->format = *AudioFormats::fromNumber(m_format);
    m_queue.append(job);
    if (!m_current)
        startNext();
    if (!(flags & SpeakFlag::Async))
        WaitUntilDone(-1);
    return true;
}

void Voice::startNext()
{
    if (m_current || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    std::shared_ptr<Job> job = m_current;
    m_player->begin(job->format);
    job->running = true;

    std::shared_ptr<SpeechEngine> engine = m_engine;
    std::shared_ptr<Relay> relay = m_relay;
    synthesisPool().start([job, engine, relay] {
        auto post = [&relay](auto fn) {
            QMutexLocker lock(&relay->lock);
            if (relay->voice)
                QMetaObject::invokeMethod(relay->voice, fn, Qt::QueuedConnection);
        };
        bool ok = true;
        // A text purged while it waited its turn is skipped, which frees the thread for the next
        // one.
        if (!job->cancelled) {
            PcmConverter converter(engine->sampleRate(), job->format);
            const double scale = double(job->format.sampleRate) / engine->sampleRate();
            QString error;
            ok = engine->synthesize(job->text, job->params, [&](const qint16 *samples, qsizetype count, const QList<WordMark> &words) {
                if (job->cancelled)
                    return false;
                QByteArray pcm = converter.feed(samples, count);
                QList<WordMark> marks = words;
                // Marks are moved to the output rate so that poll() can compare them with played
                // frames: from 22050 to 11025 samples a second the scale is 0.5, and frame 3001
                // becomes 1500.
                for (WordMark &m : marks)
                    m.frame = qint64(m.frame * scale);
                const quint64 id = job->id;
                post([id, pcm, marks, relay] {
                    if (relay->voice)
                        relay->voice->deliverChunk(id, pcm, marks);
                });
                return !job->cancelled.load();
            }, &error);
            const QByteArray rest = converter.flush();
            if (!rest.isEmpty()) {
                const quint64 id = job->id;
                post([id, rest, relay] {
                    if (relay->voice)
                        relay->voice->deliverChunk(id, rest, {});
                });
            }
        }
        const quint64 id = job->id;
        post([id, ok, relay] {
            if (relay->voice)
                relay->voice->deliverEnd(id, ok);
        });
    });
    m_timer->start();
    // Queued, so that the stream is announced from the event loop and not from inside this call,
    // yet without waiting for the first timer tick.
    QMetaObject::invokeMethod(this, &Voice::poll, Qt::QueuedConnection);
}

void Voice::deliverChunk(quint64 jobId, const QByteArray &pcm, const QList<WordMark> &words)
{
    // Samples posted before a stop() can arrive after it; the id keeps them out of the text that
    // now plays.
    if (!m_current || m_current->id != jobId)
        return;
    m_current->words.append(words);
    if (!pcm.isEmpty())
        m_player->write(pcm);
}

void Voice::deliverEnd(quint64 jobId, bool)
{
    if (!m_current || m_current->id != jobId)
        return;
    // The player may still have sound to play, so this alone does not finish the job; poll() waits
    // for both.
    m_current->synthDone = true;
    m_player->end();
    poll();
}

void Voice::poll()
{
    std::shared_ptr<Job> job = m_current;
    if (!job) {
        if (m_queue.isEmpty())
            m_timer->stop();
        else
            startNext();
        return;
    }
    if (!job->started) {
        job->started = true;
        if (job->params.voice != m_lastVoiceAnnounced) {
            m_lastVoiceAnnounced = job->params.voice;
            emit VoiceChange(job->stream, job->params.voice);
            // A slot may have called stop() or a purging Speak(); this job is then over and must
            // emit nothing more.
            if (m_current != job)
                return;
        }
        emit StartStream(job->stream);
        if (m_current != job)
            return;
    }
    const qint64 played = m_player->playedFrames();
    const bool done = job->synthDone && m_player->finished();
    // A word at frame 1500 waits while 1400 are played and goes out once 1500 is reached. When all
    // is done, the remaining words are sent whatever their frame, so none is lost to rounding.
    while (!job->words.isEmpty() && (done || job->words.first().frame <= played)) {
        const WordMark w = job->words.takeFirst();
        emit Word(job->stream, w.charPosition, w.length);
        if (m_current != job)
            return;
    }
    if (done)
        finishCurrent();
}

void Voice::finishCurrent()
{
    std::shared_ptr<Job> job = m_current;
    // Cleared before the signal, so that a slot calling Speak() can start its text at once; the
    // test after the signal then leaves that text alone.
    m_current.reset();
    // A text stopped before its first poll() was not announced, so it gets no EndStream.
    if (job && job->started)
        emit EndStream(job->stream);
    if (!m_current) {
        if (m_queue.isEmpty())
            m_timer->stop();
        else
            startNext();
    }
}

void Voice::stop()
{
    for (auto &job : m_queue)
        job->cancelled = true;
    // Emptied before finishCurrent(), which would otherwise start the next of the texts being
    // purged.
    m_queue.clear();
    if (m_current) {
        m_current->cancelled = true;
        m_player->stop();
        finishCurrent();
    }
}

bool Voice::isSpeaking() const
{
    return m_current || !m_queue.isEmpty();
}

bool Voice::WaitUntilDone(int msecs)
{
    if (!isSpeaking())
        return true;
    QDeadlineTimer deadline = msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs);
    // Samples, ends and timer ticks arrive through this thread's event loop; a plain blocking wait
    // would not see the queue drain. Slots can therefore run during the wait.
    QEventLoop loop;
    QTimer check;
    check.setInterval(PollInterval);
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (!isSpeaking() || deadline.hasExpired())
            loop.quit();
    });
    check.start();
    loop.exec();
    return !isSpeaking();
}

bool Voice::synthesize(const QString &text, int formatNumber, PcmAudio &out, QString *error) const
{
    const auto format = AudioFormats::fromNumber(formatNumber);
    if (!format) {
        if (error)
            *error = QStringLiteral("Unknown audio format %1.").arg(formatNumber);
        return false;
    }
    // Readies the engine itself, so this works without an earlier Voice::initialize().
    if (!m_engine || !m_engine->initialize(error))
        return false;
    PcmConverter converter(m_engine->sampleRate(), *format);
    QByteArray buffer;
    out.format = *format;
    out.data.clear();
    const bool ok = m_engine->synthesize(text, m_params, [&](const qint16 *samples, qsizetype count, const QList<WordMark> &) {
        out.data.append(buffer.constData(), converter.convert(samples, count, buffer));
        return true;
    }, error);
    out.data.append(converter.flush());
    return ok;
}

bool Voice::speakToFile(const QString &text, const QString &path, int formatNumber, QString *error) const
{
    const auto format = AudioFormats::fromNumber(formatNumber);
    if (!format) {
        if (error)
            *error = QStringLiteral("Unknown audio format %1.").arg(formatNumber);
        return false;
    }
    // The engine is readied before the file is opened, so a failure to start it leaves the target
    // alone.
    if (!m_engine || !m_engine->initialize(error))
        return false;
    // Straight from the engine into the file through one reused buffer.
    WavFile::Writer file;
    if (!file.open(path, *format, error))
        return false;
    PcmConverter converter(m_engine->sampleRate(), *format);
    QByteArray buffer;
    bool written = true;
    const bool ok = m_engine->synthesize(text, m_params, [&](const qint16 *samples, qsizetype count, const QList<WordMark> &) {
        written = file.write(buffer.constData(), converter.convert(samples, count, buffer));
        // Returning false after a failed write asks the engine to stop early.
        return written;
    }, error);
    const QByteArray rest = converter.flush();
    written = written && file.write(rest.constData(), rest.size());
    if (!ok || !written) {
        file.cancel(); // nothing half written replaces the target
        return false;
    }
    return file.commit(error);
}

} // namespace brivola
