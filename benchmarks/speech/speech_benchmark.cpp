// Speed of speech synthesis with espeak-ng: 100 Chinese characters into memory at the engine's
// own rate, into a 48 kHz stereo WAV file, the same text through the espeak-ng command line for
// comparison, and how long a speak call keeps the window waiting for a long text.

#include "platform/espeakspeechengine.h"
#include "platform/voice.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
// 100 characters: ten short sentences of everyday words.
QString hundredCharacters()
{
    const QString ten = QString::fromUtf8("我们今天去北京看朋友");
    QString text;
    for (int i = 0; i < 10; ++i)
        text += ten;
    return text;
}

std::unique_ptr<Voice> espeakVoice(benchmark::State &state)
{
    auto voice = std::make_unique<Voice>(std::make_shared<EspeakSpeechEngine>(), std::make_unique<NullAudioPlayer>());
    QString error;
    if (!voice->initialize(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return nullptr;
    }
    return voice;
}
} // namespace

static void BM_Synthesize100CharactersTo22kHz16BitMono(benchmark::State &state)
{
    auto voice = espeakVoice(state);
    if (!voice)
        return;
    const QString text = hundredCharacters();
    PcmAudio pcm;
    for (auto _ : state) {
        voice->synthesize(text, 22, pcm);
        benchmark::DoNotOptimize(pcm.data.size());
    }
    state.counters["audio_seconds"] = pcm.seconds();
}
BENCHMARK(BM_Synthesize100CharactersTo22kHz16BitMono)->Unit(benchmark::kMillisecond);

static void BM_Synthesize100CharactersTo48kHzStereoWav(benchmark::State &state)
{
    auto voice = espeakVoice(state);
    if (!voice)
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wav"));
    const QString text = hundredCharacters();
    for (auto _ : state)
        benchmark::DoNotOptimize(voice->speakToFile(text, path, AudioFormats::Stereo48kHz16Bit));
}
BENCHMARK(BM_Synthesize100CharactersTo48kHzStereoWav)->Unit(benchmark::kMillisecond);

// The espeak-ng program writing the same text with the same voice to a WAV file (22,050 Hz mono,
// its only output rate), start-up included.
static void BM_EspeakCommandLine100Characters(benchmark::State &state)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (program.isEmpty()) {
        state.SkipWithError("espeak-ng command line not installed");
        return;
    }
    QTemporaryDir dir;
    const QStringList args{QStringLiteral("-v"), QString::fromLatin1(EspeakSpeechEngine::ChineseVoiceName),
                           QStringLiteral("-w"), dir.filePath(QStringLiteral("cli.wav")), hundredCharacters()};
    for (auto _ : state) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(-1);
        benchmark::DoNotOptimize(p.exitCode());
    }
}
BENCHMARK(BM_EspeakCommandLine100Characters)->Unit(benchmark::kMillisecond);

// A speak call for a long text returns before any of it is synthesised.
static void BM_SpeakCallReturnsForLongText(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    auto voice = espeakVoice(state);
    if (!voice)
        return;
    QString text;
    for (int i = 0; i < 20; ++i)
        text += hundredCharacters();
    for (auto _ : state) {
        voice->Speak(text, SpeakFlag::Default);
        state.PauseTiming();
        voice->stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpeakCallReturnsForLongText)->Unit(benchmark::kMicrosecond);
