#pragma once
// A speech engine for tests: no sound data, fixed output. Every character gives
// `framesPerCharacter` samples of a constant value and every run of non-blank characters is one
// word. Records what it was asked to speak.

#include "platform/speech.h"

#include <QMutex>

namespace brivola {

class FakeSpeechEngine : public SpeechEngine {
public:
    FakeSpeechEngine();

    bool initialize(QString *error = nullptr) override;
    QStringList voices() const override;
    int defaultVoice() const override { return 0; }
    int sampleRate() const override { return rate; }
    bool synthesize(const QString &text, const SpeechParams &params, const ChunkSink &sink,
                    QString *error = nullptr) override;

    // Set up by the test.
    QStringList voiceList;
    int rate = 22050;
    int framesPerCharacter = 100;
    qint16 sampleValue = 1000;
    bool wordPerCharacter = false; // every character is a word of its own, as a Chinese voice reads
    QString initError;   // non-empty: initialize() fails with this reason
    QString speakError;  // non-empty: synthesize() fails with this reason

    // Recorded.
    struct Call {
        QString text;
        SpeechParams params;
    };
    QList<Call> calls() const;

private:
    mutable QMutex m_lock;
    QList<Call> m_calls;
};

} // namespace brivola
