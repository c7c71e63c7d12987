#include "sound_fixture.h"

#include "platform/wavfile.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtEndian>
#include <cmath>

namespace soundtest {

using namespace brivola;

void SoundTest::SetUp()
{
    TestEnv::SetUp();
    test::ensureCoreApplication();
    engine = std::make_shared<FakeSpeechEngine>();
    engine->voiceList = {QStringLiteral("English (America)"), QString::fromLatin1(PreferredChineseVoice)};
    engine->rate = 22050;
    engine->framesPerCharacter = 100;
    engine->sampleValue = 1000;
}

void SoundTest::TearDown()
{
    SpeechEngine::setShared(nullptr);
    TestEnv::TearDown();
}

bool SoundTest::waitForEnd(WavRecorder &recorder)
{
    if (!recorder.isRunning())
        return true;
    QEventLoop loop;
    QObject::connect(&recorder, &WavRecorder::ended, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return !recorder.isRunning();
}

QList<qint16> SoundTest::samples(const QString &wavPath, AudioFormat *format)
{
    PcmAudio audio;
    if (!WavFile::read(wavPath, audio))
        return {};
    if (format)
        *format = audio.format;
    QList<qint16> out;
    if (audio.format.bitsPerSample != 16)
        return out;
    for (qsizetype i = 0; i + 1 < audio.data.size(); i += 2)
        out << qFromLittleEndian<qint16>(audio.data.constData() + i);
    return out;
}

void SoundTest::writeTone(const QString &path, int rate, int channels, double seconds)
{
    PcmAudio audio;
    audio.format = AudioFormat{rate, 16, channels};
    const qint64 frames = qint64(rate * seconds);
    audio.data.resize(frames * audio.format.bytesPerFrame());
    char *p = audio.data.data();
    for (qint64 i = 0; i < frames; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440 * double(i) / rate));
        for (int c = 0; c < channels; ++c, p += 2)
            qToLittleEndian(v, p);
    }
    ASSERT_TRUE(WavFile::write(path, audio));
}

QByteArray SoundTest::contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SoundTest::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace soundtest
