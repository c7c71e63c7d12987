/*
 * Simulates speech without an engine: samples are one constant value and their number follows from
 * the text's length. synthesize() records the request, then feeds the sink word by word with a
 * running frame count.
 */
#include "platform/fakespeechengine.h"

#include <vector>

namespace brivola {

FakeSpeechEngine::FakeSpeechEngine()
    : voiceList{QString::fromLatin1(PreferredChineseVoice), QStringLiteral("English (test)")}
{
}

bool FakeSpeechEngine::initialize(QString *error)
{
    if (!initError.isEmpty()) {
        if (error)
            *error = initError;
        return false;
    }
    return true;
}

QStringList FakeSpeechEngine::voices() const
{
    return voiceList;
}

QList<FakeSpeechEngine::Call> FakeSpeechEngine::calls() const
{
    QMutexLocker lock(&m_lock);
    return m_calls;
}

bool FakeSpeechEngine::synthesize(const QString &text, const SpeechParams &params, const ChunkSink &sink, QString *error)
{
    {
        // The lock covers only the recording, so a sink may call calls(). Requests that then fail
        // with speakError are recorded too.
        QMutexLocker lock(&m_lock);
        m_calls.append({text, params});
    }
    if (!speakError.isEmpty()) {
        if (error)
            *error = speakError;
        return false;
    }
    // One chunk per word (with the blanks before it), so that callers see several pieces.
    const std::vector<qint16> samples(size_t(framesPerCharacter) * size_t(text.size() + 1), sampleValue);
    qint64 frame = 0;
    int i = 0;
    while (i < text.size()) {
        const int start = i;
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const int wordStart = i;
        while (i < text.size() && !text.at(i).isSpace()) {
            ++i;
            if (wordPerCharacter)
                break;
        }
        QList<WordMark> words;
        // With 100 frames a character, "ab cd" gives 200 samples with a mark at frame 0, then 300
        // samples with the mark at 200 + 100 = 300, after the blank.
        if (i > wordStart)
            words.append({wordStart, i - wordStart, frame + qint64(wordStart - start) * framesPerCharacter});
        const qsizetype count = qsizetype(i - start) * framesPerCharacter;
        if (!sink(samples.data(), count, words))
            return true;
        frame += count;
    }
    return true;
}

} // namespace brivola
