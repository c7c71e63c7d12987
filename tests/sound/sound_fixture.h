#pragma once
// Helpers of the sound tests: a recording front end, a fake speech engine, small WAV files and
// word databases in the temporary program folder.

#include "platform/audioformat.h"
#include "platform/fakespeechengine.h"
#include "sound/mp3conversion.h"
#include "sound/wavrecorder.h"
#include "testenv.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace soundtest {

struct RecordingFrontEnd : brivola::WavRecorderFrontEnd {
    std::function<bool(int row)> onlyChinese = [](int) { return false; };
    int rowsAsked = 0;
    QStringList chinese;      // every text shown in "Characters"
    QStringList translations; // every text shown in "Translation"
    QStringList percents;
    int maximum = 0;
    bool ended = false;
    bool written = false;
    QString error;

    bool recordOnlyChinese() const override { return onlyChinese(const_cast<RecordingFrontEnd *>(this)->rowsAsked++); }
    void showChinese(const QString &t) override { chinese << t; }
    void showTranslation(const QString &t) override { translations << t; }
    void showRecordProgress(int, int max, const QString &p) override
    {
        maximum = max;
        percents << p;
    }
    void recordingEnded(bool w, const QString &e) override
    {
        ended = true;
        written = w;
        error = e;
    }
};

class SoundTest : public brivola::test::TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &name) const { return home() + QLatin1Char('/') + name; }
    // Runs the event loop until the recorder has ended (at most a few seconds).
    static bool waitForEnd(brivola::WavRecorder &recorder);
    // 16-bit samples of a written WAV file after its header; empty when unreadable.
    static QList<qint16> samples(const QString &wavPath, brivola::AudioFormat *format = nullptr);
    // A 16-bit PCM WAV of `seconds` of a tone.
    static void writeTone(const QString &path, int rate, int channels, double seconds);
    // A WAV file's bytes with samples (interleaved, -1..1) of any PCM size, optionally with a
    // LIST chunk before the samples.
    static QByteArray pcmWav(int rate, int bits, int channels, const QList<double> &samples, bool listChunk = false);
    // Interleaved samples of a 440 Hz tone at a quarter of full scale.
    static QList<double> tone(int rate, int channels, double seconds);
    static QByteArray contents(const QString &path);
    static void writeFile(const QString &path, const QByteArray &bytes);

    std::shared_ptr<brivola::FakeSpeechEngine> engine;
};

} // namespace soundtest
