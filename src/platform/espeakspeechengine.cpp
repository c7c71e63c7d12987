/*
 * Turns text into samples and word marks by driving espeak-ng through function pointers resolved
 * at run time. The public methods lock the one shared state and call ensureReady(), which on the
 * first call loads the library, starts the engine and reads the voice list. synthesize() then
 * selects the voice, sets the parameters and runs the engine, which calls synthCallback() with
 * pieces of sound. The callback translates word positions into UTF-16 offsets and passes the
 * pieces on to the caller's sink.
 */
#include "platform/espeakspeechengine.h"

#include "platform/dynamiclibrary.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <vector>

namespace brivola {

namespace {

struct VoiceEntry {
    QByteArray engineName; // what espeak-ng selects the voice by ("Chinese (Mandarin, latin as Pinyin)")
    QString name;          // the voice's language code ("cmn-latn-pinyin")
    QString description;
};

// The library is mapped when speech is first used, so the program starts without it.
struct EspeakApi {
    decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) Initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
    decltype(&espeak_ng_InitializeOutput) InitializeOutput = nullptr;
    decltype(&espeak_ng_GetSampleRate) GetSampleRate = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) GetStatusCodeMessage = nullptr;
    decltype(&espeak_ng_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_ng_SetParameter) SetParameter = nullptr;
    decltype(&espeak_ng_Synthesize) Synthesize = nullptr;
    decltype(&espeak_ListVoices) ListVoices = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
};

// The static library object fills only the EspeakApi of its first call, which is enough because
// state() holds the only one. The caller holds the state's lock.
bool loadApi(EspeakApi &api, QString *error)
{
    static DynamicLibrary library(QStringLiteral("libespeak-ng.so.1"));
    return library.load({symbol("espeak_ng_InitializePath", api.InitializePath),
                         symbol("espeak_ng_Initialize", api.Initialize),
                         symbol("espeak_ng_ClearErrorContext", api.ClearErrorContext),
                         symbol("espeak_ng_InitializeOutput", api.InitializeOutput),
                         symbol("espeak_ng_GetSampleRate", api.GetSampleRate),
                         symbol("espeak_ng_GetStatusCodeMessage", api.GetStatusCodeMessage),
                         symbol("espeak_ng_SetVoiceByName", api.SetVoiceByName),
                         symbol("espeak_ng_SetParameter", api.SetParameter),
                         symbol("espeak_ng_Synthesize", api.Synthesize),
                         symbol("espeak_ListVoices", api.ListVoices),
                         symbol("espeak_SetSynthCallback", api.SetSynthCallback)},
                        error);
}

// espeak-ng has one global state: everything here is guarded by `lock`.
struct EspeakState {
    EspeakApi api;
    QMutex lock;
    bool tried = false;
    bool ready = false;
    QString error;
    int sampleRate = 22050;
    QList<VoiceEntry> voices;
    // Index into voices, or -1 when no voice has the Chinese language code.
    int chineseVoice = -1;
    // The voice last selected in the engine; -2 matches no index, so the next synthesize() has to
    // select one.
    int currentVoice = -2;
};

EspeakState &state()
{
    static EspeakState s;
    return s;
}

QString statusText(const EspeakApi &api, espeak_ng_STATUS status)
{
    char buffer[512] = {0};
    api.GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

void readVoices(EspeakState &s)
{
    // The engine's list ends with a null pointer.
    const espeak_VOICE **list = s.api.ListVoices(nullptr);
    QList<VoiceEntry> others;
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE *v = list[i];
        VoiceEntry e;
        e.engineName = QByteArray(v->name ? v->name : "");
        // languages: a priority byte, then the language name, NUL, repeated.
        e.name = QString::fromLatin1(v->languages ? v->languages + 1 : "");
        e.description = QString::fromUtf8(v->name ? v->name : "").replace(QLatin1Char('_'), QLatin1Char(' '));
        // Only the first match is taken; a further voice with the same code goes to the others.
        // Being the only entry appended before the others, the match has index 0.
        if (e.name.compare(QLatin1String(EspeakSpeechEngine::ChineseVoiceName), Qt::CaseInsensitive) == 0
            && s.chineseVoice < 0) {
            e.description = QString::fromLatin1(PreferredChineseVoice);
            s.voices.append(e);
            s.chineseVoice = 0;
        } else {
            others.append(e);
        }
    }
    // The Chinese voice leads the list, the others follow in the engine's order.
    s.voices.append(others);
}

bool startEngine(EspeakState &s)
{
    const EspeakApi &api = s.api;
    if (!loadApi(s.api, &s.error))
        return false;
    // A null path selects espeak-ng's default data folder. This has to come before Initialize,
    // which reads its data from there.
    api.InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = api.Initialize(&context);
    if (status != ENS_OK) {
        s.error = statusText(api, status);
        // The error context belongs to the caller of Initialize and has to be released here.
        api.ClearErrorContext(&context);
        return false;
    }
    // In synchronous mode the callback runs inside the Synthesize call, which lets synthesize()
    // keep its context and offsets on the stack.
    status = api.InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        s.error = statusText(api, status);
        return false;
    }
    s.sampleRate = api.GetSampleRate();
    readVoices(s);
    if (s.voices.isEmpty()) {
        s.error = QStringLiteral("No voice is installed.");
        return false;
    }
    return true;
}

// Call with the state's lock held. The engine is started once; after a failure, later calls return
// the same error without another attempt.
bool ensureReady(EspeakState &s, QString *error)
{
    if (!s.tried) {
        s.tried = true;
        s.ready = startEngine(s);
    }
    if (!s.ready && error)
        *error = s.error;
    return s.ready;
}

// What one synthesize() call shares with its callback, reached through the user_data of the
// events. The sink and offsets are borrowed and must outlive the Synthesize call.
struct SynthContext {
    const SpeechEngine::ChunkSink *sink = nullptr;
    const QList<int> *utf16Offsets = nullptr; // UTF-16 offset of each code point, plus the end
    QList<WordMark> words;
    bool stopped = false;
};

// Returns 0 to let the engine go on and 1 to make it stop.
int synthCallback(short *wav, int count, espeak_EVENT *events)
{
    auto *ctx = events ? static_cast<SynthContext *>(events->user_data) : nullptr;
    if (!ctx)
        return 0;
    const QList<int> &offsets = *ctx->utf16Offsets;
    // The offsets hold at least the end entry, so last is never negative and the clamps below have
    // a valid range.
    const int last = int(offsets.size()) - 1;
    for (espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        // Positions count code points from 1.
        const int first = std::clamp(e->text_position - 1, 0, last);
        const int end = std::clamp(first + std::max(e->length, 0), 0, last);
        // For "a", an emoji and "b" the offsets are 0, 1, 3, 4. A word at position 2 with length 1
        // gives first 1 and end 2, hence UTF-16 start 1 and length 3 - 1 = 2.
        ctx->words.append({offsets.at(first), offsets.at(end) - offsets.at(first), qint64(e->sample)});
    }
    if (ctx->stopped)
        return 1;
    const int samples = wav ? std::max(count, 0) : 0;
    // Marks are delivered even without samples, so the sink has to accept a count of 0; a call
    // with neither is not passed on.
    if (samples > 0 || !ctx->words.isEmpty()) {
        if (!(*ctx->sink)(wav, samples, ctx->words))
            ctx->stopped = true;
        ctx->words.clear();
    }
    return ctx->stopped ? 1 : 0;
}

} // namespace

bool EspeakSpeechEngine::initialize(QString *error)
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    return ensureReady(s, error);
}

QStringList EspeakSpeechEngine::voices() const
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    QStringList l;
    if (ensureReady(s, nullptr))
        for (const VoiceEntry &e : s.voices)
            l << e.description;
    return l;
}

QString EspeakSpeechEngine::voiceName(int index) const
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    if (!ensureReady(s, nullptr) || index < 0 || index >= s.voices.size())
        return {};
    return s.voices.at(index).name;
}

int EspeakSpeechEngine::defaultVoice() const
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    ensureReady(s, nullptr);
    // Index 0 is also the answer when the engine did not start and there are no voices.
    return s.chineseVoice >= 0 ? s.chineseVoice : 0;
}

int EspeakSpeechEngine::sampleRate() const
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    ensureReady(s, nullptr);
    // Stays at the initial 22050 when the engine could not be started.
    return s.sampleRate;
}

// The lock is held until the speech is finished, including while the sink runs. The mutex is not
// recursive, so a sink that calls a method of this class that takes the lock would deadlock.
bool EspeakSpeechEngine::synthesize(const QString &text, const SpeechParams &params, const ChunkSink &sink, QString *error)
{
    EspeakState &s = state();
    QMutexLocker lock(&s.lock);
    if (!ensureReady(s, error))
        return false;

    int voice = params.voice;
    // An index out of range falls back to the default voice instead of failing.
    if (voice < 0 || voice >= s.voices.size())
        voice = s.chineseVoice >= 0 ? s.chineseVoice : 0;
    if (voice != s.currentVoice) {
        const espeak_ng_STATUS st = s.api.SetVoiceByName(s.voices.at(voice).engineName.constData());
        if (st != ENS_OK) {
            // After a failed selection the engine's voice is unknown, so the next call must select
            // again even for the earlier index.
            s.currentVoice = -2;
            if (error)
                *error = statusText(s.api, st);
            return false;
        }
        s.currentVoice = voice;
    }
    // Set on every call, because another instance may have left other values in the shared engine.
    s.api.SetParameter(espeakRATE, rateToWordsPerMinute(params.rate), 0);
    s.api.SetParameter(espeakVOLUME, volumeToAmplitude(params.volume), 0);
    s.api.SetParameter(espeakPUNCTUATION, params.punctuation ? espeakPUNCT_ALL : espeakPUNCT_NONE, 0);

    // Word positions come back in code points; keep the UTF-16 offset of each.
    QList<int> offsets;
    offsets.reserve(text.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        offsets.append(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    // The end entry gives the last word its length.
    offsets.append(int(text.size()));

    SynthContext ctx;
    ctx.sink = &sink;
    ctx.utf16Offsets = &offsets;
    s.api.SetSynthCallback(synthCallback);
    // Plain text: no markup flag, so "<" and "&" are read as characters.
    const QByteArray utf8 = text.toUtf8();
    // The size includes the terminating NUL, and &ctx comes back as user_data in the callback's
    // events.
    const espeak_ng_STATUS st = s.api.Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                                     espeakCHARS_UTF8, nullptr, &ctx);
    // A stop asked for by the sink counts as success, whatever status the engine returns.
    if (st != ENS_OK && !ctx.stopped) {
        if (error)
            *error = statusText(s.api, st);
        return false;
    }
    return true;
}

} // namespace brivola
