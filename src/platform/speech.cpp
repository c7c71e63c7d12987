#include "platform/speech.h"

#include "platform/espeakspeechengine.h"

#include <QMutex>
#include <algorithm>
#include <cmath>

namespace brivola {

int SetFlagBit(bool on, int flags, int bit)
{
    return on ? (flags | bit) : (flags & ~bit);
}

int rateToWordsPerMinute(int rate)
{
    // The engine speaks 80 to 450 words a minute with 175 as its normal speed: the slow half of
    // the scale spreads evenly over 80..175, the fast half over 175..450, so that every step is
    // heard.
    constexpr int Normal = 175;
    constexpr int Slowest = 80;
    constexpr int Fastest = 450;
    rate = std::clamp(rate, -10, 10);
    if (rate < 0)
        return Normal + int(std::lround((Normal - Slowest) * rate / 10.0));
    return Normal + int(std::lround((Fastest - Normal) * rate / 10.0));
}

int volumeToAmplitude(int volume)
{
    return std::clamp(volume, 0, 100);
}

namespace {
QMutex sharedLock;
std::shared_ptr<SpeechEngine> &sharedEngine()
{
    static std::shared_ptr<SpeechEngine> engine;
    return engine;
}
} // namespace

std::shared_ptr<SpeechEngine> SpeechEngine::shared()
{
    QMutexLocker lock(&sharedLock);
    auto &e = sharedEngine();
    if (!e)
        e = std::make_shared<EspeakSpeechEngine>();
    return e;
}

void SpeechEngine::setShared(std::shared_ptr<SpeechEngine> engine)
{
    QMutexLocker lock(&sharedLock);
    sharedEngine() = std::move(engine);
}

} // namespace brivola
