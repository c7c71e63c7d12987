#pragma once
// The sound card's player for voices (Qt Multimedia), part of the audio output module. Samples
// are pushed to a QAudioSink from a queue as the device takes them; the played position comes
// from the sink.

#include "platform/audioplayer.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <memory>

class QAudioSink;
class QIODevice;
class QTimer;

namespace brivola {

class QtAudioPlayer : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    QtAudioPlayer();
    ~QtAudioPlayer() override;

    // The default output first, then the others in the system's order.
    static QList<QAudioDevice> devices();

    QStringList outputs() const override;
    bool selectOutput(int index) override;
    bool begin(const AudioFormat &format) override;
    void write(const QByteArray &pcm) override;
    void end() override;
    void stop() override;
    qint64 playedFrames() const override;
    bool finished() const override;

private:
    void pump();

    QList<QAudioDevice> m_devices;
    int m_device = 0;
    AudioFormat m_format;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    QTimer *m_timer = nullptr;
    QByteArray m_pending;
    qint64 m_written = 0; // bytes handed to the sink
    bool m_ended = true;
    bool m_failed = false;
};

} // namespace brivola
