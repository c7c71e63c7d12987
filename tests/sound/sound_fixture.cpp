/*
 * Prepares a fake speech engine for each sound test and builds, writes and decodes the WAV data
 * the tests compare. writeTone and samples go through WavFile and deal in 16-bit audio, while
 * pcmWav assembles the bytes itself so that other sample sizes and an extra chunk are possible. It
 * takes interleaved doubles of the kind tone returns.
 */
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
    // SetUp only creates the engine and does not share it. The shared pointer outlives a single
    // test, so it is cleared here to keep one test's engine out of the next.
    SpeechEngine::setShared(nullptr);
    TestEnv::TearDown();
}

bool SoundTest::waitForEnd(WavRecorder &recorder)
{
    // A recorder that has already ended will not signal again, and the loop below would then sit
    // out its whole time limit.
    if (!recorder.isRunning())
        return true;
    QEventLoop loop;
    QObject::connect(&recorder, &WavRecorder::ended, &loop, &QEventLoop::quit);
    // The timeout merely quits the loop, so the result is read from the recorder: false means it
    // was still running after 10 seconds.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return !recorder.isRunning();
}

QList<qint16> SoundTest::samples(const QString &wavPath, AudioFormat *format)
{
    PcmAudio audio;
    if (!WavFile::read(wavPath, audio))
        return {};
    // Filled in before the sample size is checked, so a caller learns the format even when the
    // list comes back empty.
    if (format)
        *format = audio.format;
    QList<qint16> out;
    if (audio.format.bitsPerSample != 16)
        return out;
    // An odd last byte is ignored: 5 bytes give 2 samples.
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
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(WavFile::write(path, audio));
}

QByteArray SoundTest::pcmWav(int rate, int bits, int channels, const QList<double> &samples, bool listChunk)
{
    QByteArray data;
    for (const double v : samples) {
        if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
            data.append(char(quint8(128 + std::lround(v * 127))));
        } else {
            // Wider samples are signed, low byte first. With 16 bits the scale is 32767, so 0.25
            // becomes 8192.
            const qint64 sample = std::llround(v * double((qint64(1) << (bits - 1)) - 1));
            for (int k = 0; k < bits / 8; ++k)
                data.append(char((sample >> (8 * k)) & 0xFF));
        }
    }
    QByteArray header = WavFile::header(AudioFormat{rate, 16, channels}, quint32(data.size()));
    // The canonical header with this layout's sample size.
    qToLittleEndian<quint32>(quint32(rate * channels * bits / 8), header.data() + 28);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), header.data() + 32);
    qToLittleEndian<quint16>(quint16(bits), header.data() + 34);
    if (listChunk) {
        // The explicit length is needed because the text holds zero bytes. The chunk goes in just
        // before the data chunk and adds 14 bytes, so the RIFF size at offset 4 is written again.
        header.insert(36, QByteArray("LIST\x06\0\0\0INFOab", 14));
        qToLittleEndian<quint32>(quint32(header.size() - 8 + data.size()), header.data() + 4);
    }
    return header + data;
}

QList<double> SoundTest::tone(int rate, int channels, double seconds)
{
    QList<double> samples;
    const qint64 frames = qint64(rate * seconds);
    for (qint64 i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples << 0.25 * std::sin(2 * M_PI * 440 * double(i) / rate);
    return samples;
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
