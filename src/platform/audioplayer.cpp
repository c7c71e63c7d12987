/*
 * Hands out audio players from one factory shared by the whole process, and falls back to a silent
 * player that merely counts the frames written to it.
 */
#include "platform/audioplayer.h"

#include <QMutex>

namespace brivola {

namespace {
QMutex factoryLock;
AudioPlayer::Factory &factory()
{
    static AudioPlayer::Factory f;
    return f;
}
} // namespace

void AudioPlayer::setFactory(Factory f)
{
    QMutexLocker lock(&factoryLock);
    factory() = std::move(f);
}

bool AudioPlayer::hasFactory()
{
    QMutexLocker lock(&factoryLock);
    return bool(factory());
}

std::unique_ptr<AudioPlayer> AudioPlayer::create()
{
    Factory f;
    {
        QMutexLocker lock(&factoryLock);
        // The copy is called after the lock is released, so a factory that itself calls
        // setFactory() or hasFactory() does not deadlock.
        f = factory();
    }
    if (f) {
        if (auto p = f())
            return p;
    }
    return std::make_unique<NullAudioPlayer>();
}

bool NullAudioPlayer::begin(const AudioFormat &format)
{
    m_format = format;
    m_frames = 0;
    m_ended = false;
    return true;
}

void NullAudioPlayer::write(const QByteArray &pcm)
{
    if (m_format.bytesPerFrame() > 0)
        m_frames += pcm.size() / m_format.bytesPerFrame();
}

void NullAudioPlayer::stop()
{
    m_frames = 0;
    m_ended = true;
}

} // namespace brivola
