#pragma once
// The speech engine on espeak-ng. espeak-ng keeps one global state, so all instances share it
// and every call is serialised by one lock.

#include "platform/speech.h"

#include <QMutex>

namespace brivola {

class EspeakSpeechEngine : public SpeechEngine {
public:
    // The espeak-ng voice that reads Chinese characters in Mandarin.
    static constexpr const char *ChineseVoiceName = "cmn-latn-pinyin";

    bool initialize(QString *error = nullptr) override;
    QStringList voices() const override;
    int defaultVoice() const override;
    int sampleRate() const override;
    bool synthesize(const QString &text, const SpeechParams &params, const ChunkSink &sink,
                    QString *error = nullptr) override;

    // espeak-ng name of voice i ("cmn-latn-pinyin", "en-us", ...).
    QString voiceName(int index) const;
};

} // namespace brivola
