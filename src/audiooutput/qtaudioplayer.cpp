/*
 * Plays PCM through a QAudioSink in push mode. Samples from write collect in a queue, and pump
 * moves as much to the sink as it has room for, called on each write, on end and by a 10 ms timer.
 * A run goes begin, write, end; finished turns true only after end or stop. The timer needs a
 * running event loop in the player's thread.
 */
#include "audiooutput/qtaudioplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

namespace brivola {

QList<QAudioDevice> QtAudioPlayer::devices()
{
    QList<QAudioDevice> list = QMediaDevices::audioOutputs();
    const QAudioDevice def = QMediaDevices::defaultAudioOutput();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) == def) {
            list.move(i, 0);
            break;
        }
    }
    return list;
}

QtAudioPlayer::QtAudioPlayer()
    : m_devices(devices())
{
    m_timer = new QTimer(this);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &QtAudioPlayer::pump);
}

QtAudioPlayer::~QtAudioPlayer()
{
    stop();
}

QStringList QtAudioPlayer::outputs() const
{
    QStringList l;
    for (const QAudioDevice &d : m_devices)
        l << d.description();
    return l;
}

bool QtAudioPlayer::selectOutput(int index)
{
    if (index < 0 || index >= m_devices.size())
        return false;
    m_device = index;
    return true;
}

bool QtAudioPlayer::begin(const AudioFormat &format)
{
    // Drops any earlier run first, so its sink and queued samples cannot leak into this one.
    stop();
    m_format = format;
    m_ended = false;
    m_failed = false;
    m_written = 0;
    if (m_devices.isEmpty()) {
        m_failed = true;
        return false;
    }
    QAudioFormat f;
    f.setSampleRate(format.sampleRate);
    f.setChannelCount(format.channels);
    f.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    m_sink = new QAudioSink(m_devices.value(m_device), f, this);
    m_io = m_sink->start();
    if (!m_io) {
        // From here write discards samples, and finished reports true once end is called.
        m_failed = true;
        return false;
    }
    m_timer->start();
    return true;
}

void QtAudioPlayer::write(const QByteArray &pcm)
{
    if (m_failed || m_ended)
        return;
    m_pending.append(pcm);
    pump();
}

void QtAudioPlayer::end()
{
    m_ended = true;
    pump();
}

void QtAudioPlayer::pump()
{
    if (!m_sink || !m_io || m_pending.isEmpty())
        return;
    const qsizetype free = m_sink->bytesFree();
    if (free <= 0)
        return;
    const qint64 n = m_io->write(m_pending.constData(), qMin<qsizetype>(free, m_pending.size()));
    if (n > 0) {
        // The sink may take less than offered; the rest stays queued for the next tick.
        m_pending.remove(0, n);
        m_written += n;
    }
}

void QtAudioPlayer::stop()
{
    m_timer->stop();
    m_pending.clear();
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
        // The device returned by start belongs to the sink, so both pointers are cleared together.
        m_io = nullptr;
    }
    m_ended = true;
}

qint64 QtAudioPlayer::playedFrames() const
{
    if (!m_sink)
        return 0;
    // Multiplying before dividing keeps fractions of a second: 500000 µs at 22050 Hz gives 11025
    // frames.
    return m_sink->processedUSecs() * m_format.sampleRate / 1000000;
}

bool QtAudioPlayer::finished() const
{
    if (!m_ended)
        return false;
    if (m_failed || !m_sink)
        return true;
    if (!m_pending.isEmpty())
        return false;
    // At 4 bytes per frame, 176400 written bytes make 44100 frames. A sink that has left the
    // active state also counts as done, since nothing is queued by now.
    const qint64 total = m_format.bytesPerFrame() ? m_written / m_format.bytesPerFrame() : 0;
    return playedFrames() >= total || m_sink->state() != QAudio::ActiveState;
}

} // namespace brivola
