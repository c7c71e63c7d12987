#include "sound/mp3conversion.h"
#include "sound/pendingtags.h"
#include "sound/soundtexts.h"
#include "sound_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace brivola;
using namespace soundtest;

namespace {

struct FakeMp3FrontEnd : Mp3FrontEnd {
    QList<bool> busyStates;
    QList<int> percents;
    int processEventsCalls = 0;
    bool bitrateMoved = false;
    QString link;
    std::function<void()> onProcessEvents;

    void setEncoding(bool busy) override { busyStates << busy; }
    void showEncodeProgress(int percent) override { percents << percent; }
    void selectBitrate128() override { bitrateMoved = true; }
    void showMp3Link(const QString &path) override { link = path; }
    void processEvents() override
    {
        ++processEventsCalls;
        if (onProcessEvents)
            onProcessEvents();
    }
};

// What the MPEG-1 Layer III frames of an MP3 file say: how long it plays and whether it is mono.
struct Mp3Frames {
    int frames = 0;
    int sampleRate = 0;
    bool mono = false;
    double seconds() const { return sampleRate ? frames * 1152.0 / sampleRate : 0; }
};

Mp3Frames scanFrames(const QByteArray &mp3)
{
    static const int bitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[] = {44100, 48000, 32000, 0};
    Mp3Frames scan;
    qsizetype at = 0;
    while (at + 4 <= mp3.size()) {
        const auto b1 = quint8(mp3[at + 1]), b2 = quint8(mp3[at + 2]), b3 = quint8(mp3[at + 3]);
        const int bitrate = bitrates[b2 >> 4], rate = rates[(b2 >> 2) & 3];
        if (quint8(mp3[at]) != 0xFF || (b1 & 0xFE) != 0xFA || !bitrate || !rate)
            break; // not an MPEG-1 Layer III frame (the tag, or the end)
        if (scan.frames++ == 0) {
            scan.sampleRate = rate;
            scan.mono = (b3 >> 6) == 3;
        }
        at += 144 * bitrate * 1000 / rate + ((b2 >> 1) & 1);
    }
    return scan;
}

// The program's encoder library, found beside the test program as the program finds it.
SonvarLibrary &library()
{
    static SonvarLibrary lib;
    return lib;
}

class Mp3ConversionTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        PendingTag() = ID3tag();
        FileTag() = ID3tag();
        // The program's own encoder library is part of the build: a library that does not load
        // is a broken build, and every test here fails on it.
        ASSERT_TRUE(library().load()) << "libsonvar.so did not load: " << library().errorString().toStdString();
    }
    Mp3Request request(const QString &wav, const QString &mp3) const
    {
        Mp3Request r;
        r.wavPath = wav;
        r.mp3Path = mp3;
        return r;
    }
    QStringList texts() const { return messages.texts(); }
    // What a killed conversion leaves: a file last written `secondsAgo`.
    void leave(const QString &name, int secondsAgo)
    {
        writeFile(path(name), "half a file");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    }

    FakeMp3FrontEnd frontEnd;
};

TEST_F(Mp3ConversionTest, EncodesWithProgressAndLink)
{
    writeTone(path("in.wav"), 44100, 2, 1.0);
    Mp3Conversion conversion(frontEnd, library());
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), 0);
    EXPECT_EQ(texts(), QStringList{soundtexts::EncodingDone});
    EXPECT_EQ(messages.messages.last().icon, MessageIcon::Information);
    EXPECT_EQ(frontEnd.busyStates, (QList<bool>{true, false}));
    ASSERT_GE(frontEnd.percents.size(), 2);
    // Rising to 100, then back to 0 after success.
    EXPECT_EQ(frontEnd.percents.last(), 0);
    const QList<int> reports = frontEnd.percents.mid(0, frontEnd.percents.size() - 1);
    EXPECT_GE(reports.first(), 1);
    EXPECT_EQ(reports.last(), 100);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GT(frontEnd.processEventsCalls, 0);
    EXPECT_EQ(frontEnd.link, path("out.mp3"));
    const QByteArray mp3 = contents(path("out.mp3"));
    ASSERT_GT(mp3.size(), 1000);
    EXPECT_EQ(quint8(mp3.at(0)), 0xFF); // a frame sync, no tag in front
    EXPECT_NE(mp3.right(128).left(3), "TAG");
}

TEST_F(Mp3ConversionTest, CancelStopsAtTheNextReport)
{
    writeTone(path("in.wav"), 44100, 2, 2.0);
    Mp3Conversion conversion(frontEnd, library());
    frontEnd.onProcessEvents = [&] { conversion.cancel(); };
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), -2);
    EXPECT_EQ(texts(), QStringList{soundtexts::EncodingCancelled});
    EXPECT_EQ(frontEnd.percents.last(), 0);
    EXPECT_EQ(frontEnd.link, "");
    EXPECT_FALSE(conversion.isRunning());
    EXPECT_EQ(frontEnd.busyStates.last(), false);

    // A cancel that came too late does not stop the next encoding.
    frontEnd.onProcessEvents = nullptr;
    conversion.cancel();
    messages.messages.clear();
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), 0);
}

TEST_F(Mp3ConversionTest, CancelledOrFailedRunKeepsTheEarlierFile)
{
    writeTone(path("in.wav"), 44100, 2, 2.0);
    writeFile(path("out.mp3"), "an earlier good file");
    Mp3Conversion conversion(frontEnd, library());
    frontEnd.onProcessEvents = [&] { conversion.cancel(); };
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), -2);
    EXPECT_EQ(contents(path("out.mp3")), "an earlier good file");
    writeFile(path("bad.wav"), "RIFF....WAVEnothing else");
    EXPECT_EQ(conversion.run(request(path("bad.wav"), path("out.mp3"))), Mp3Conversion::Unsupported);
    EXPECT_EQ(messages.last(), soundtexts::UnsupportedWav);
    EXPECT_EQ(contents(path("out.mp3")), "an earlier good file");
    // Nothing is left behind beside it (the settings file remembers the folder of the conversion).
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"bad.wav", "brivola.conf", "in.wav", "out.mp3"}));

    // Encoding a file onto itself is refused before anything is written.
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("in.wav"))), -5);
    EXPECT_TRUE(contents(path("in.wav")).startsWith("RIFF"));

    frontEnd.onProcessEvents = nullptr;
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), 0);
    EXPECT_EQ(quint8(contents(path("out.mp3")).at(0)), 0xFF);
    EXPECT_TRUE(QFileInfo(path("out.mp3")).permissions() & QFile::ReadOther);
}

TEST_F(Mp3ConversionTest, EveryPcmLayoutPlaysAtItsOwnSpeed)
{
    struct Case {
        int bits, channels;
        const char *mode;
        bool list;
        bool mono;
    };
    const Case cases[] = {
        {16, 1, "Stereo", false, true},      // a mono recording makes a mono MP3
        {8, 1, "Joint Stereo", false, true}, // 8-bit samples are widened first
        {8, 2, "Stereo", false, false},
        {24, 2, "Mono", false, true},         // mixed down for a mono MP3
        {16, 2, "Joint Stereo", true, false}, // a chunk before the samples is not taken for sound
        {32, 1, "Mono", false, true},
    };
    Mp3Conversion conversion(frontEnd, library());
    for (const Case &c : cases) {
        const QString name = QStringLiteral("in%1-%2.wav").arg(c.bits).arg(c.channels);
        writeFile(path(name), pcmWav(44100, c.bits, c.channels, tone(44100, c.channels, 1.0), c.list));
        Mp3Request r = request(path(name), path("out.mp3"));
        r.modeText = QString::fromLatin1(c.mode);
        ASSERT_EQ(conversion.run(r), 0) << name.toStdString();
        const Mp3Frames mp3 = scanFrames(contents(path("out.mp3")));
        EXPECT_EQ(mp3.sampleRate, 44100) << name.toStdString();
        EXPECT_NEAR(mp3.seconds(), 1.0, 0.1) << name.toStdString();
        EXPECT_EQ(mp3.mono, c.mono) << name.toStdString();
    }
    // The WAV files and the MP3, nothing left beside them (the settings file remembers the folder).
    QStringList files = QDir(home()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.removeAll(QStringLiteral("brivola.conf")), 1);
    EXPECT_EQ(files.size(), qsizetype(std::size(cases)) + 1);
}

TEST_F(Mp3ConversionTest, ChosenFrequencyKeepsTheSpeedOfTheRecording)
{
    // "Frequency" is the rate of the MP3: a recording made at another rate plays as long as it
    // did, neither slowed down nor sped up.
    struct Case {
        int wavRate, channels;
        const char *frequency;
    };
    const Case cases[] = {
        {44100, 2, "32000"},
        {48000, 2, "44100"}, // the recorder's own format
        {22050, 1, "48000"},
        {32000, 2, "32000"}, // the same rate: handed over as it is
    };
    Mp3Conversion conversion(frontEnd, library());
    for (const Case &c : cases) {
        const QString name = QStringLiteral("in%1-%2.wav").arg(c.wavRate).arg(c.channels);
        writeTone(path(name), c.wavRate, c.channels, 2.0);
        Mp3Request r = request(path(name), path("out.mp3"));
        r.autoFrequency = false;
        r.frequencyText = QString::fromLatin1(c.frequency);
        ASSERT_EQ(conversion.run(r), 0) << name.toStdString();
        const Mp3Frames mp3 = scanFrames(contents(path("out.mp3")));
        EXPECT_EQ(mp3.sampleRate, QString::fromLatin1(c.frequency).toInt()) << name.toStdString();
        EXPECT_NEAR(mp3.seconds(), 2.0, 0.1) << name.toStdString();
        EXPECT_EQ(mp3.mono, c.channels == 1) << name.toStdString();
    }
}

TEST_F(Mp3ConversionTest, TagIsInTheFileBeforeDoneIsShown)
{
    struct TagCheckingSink : RecordingMessageSink {
        QString file;
        bool tagged = false;
        MessageAnswer show(const Message &m) override
        {
            QFile f(file);
            tagged = f.open(QIODevice::ReadOnly) && f.size() > 128 && f.seek(f.size() - 128) && f.read(3) == "TAG";
            return RecordingMessageSink::show(m);
        }
    } sink;
    sink.file = path("out.mp3");
    Messages::setSink(&sink);
    writeTone(path("in.wav"), 44100, 1, 0.3);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.insertTag = true;
    Mp3Conversion conversion(frontEnd, library());
    const int result = conversion.run(r);
    Messages::setSink(&messages);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sink.texts(), QStringList{soundtexts::EncodingDone});
    EXPECT_TRUE(sink.tagged);
    EXPECT_EQ(FileTag().FileName(), path("out.mp3"));
}

TEST_F(Mp3ConversionTest, TaggedEncodingCarriesOneTag)
{
    writeTone(path("in.wav"), 44100, 1, 0.5);
    PendingTag().setName("Lesson one");
    PendingTag().setArtist("Teacher");
    PendingTag().setSongNumber(3);
    PendingTag().setGenre(101);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.insertTag = true;
    r.modeText = "Mono";
    Mp3Conversion conversion(frontEnd, library());
    ASSERT_EQ(conversion.run(r), 0);
    ASSERT_EQ(conversion.run(r), 0); // the file is made anew, so it still has one tag
    const QByteArray mp3 = contents(path("out.mp3"));
    EXPECT_EQ(mp3.right(128).left(3), "TAG");
    EXPECT_NE(mp3.right(256).left(3), "TAG");
    ID3tag back;
    back.setFileName(path("out.mp3"));
    EXPECT_EQ(back.Name(), "Lesson one");
    EXPECT_EQ(back.Artist(), "Teacher");
    EXPECT_EQ(back.SongNumber(), 3);
    EXPECT_EQ(back.Genre_str(), "Speech");
}

TEST_F(Mp3ConversionTest, UntouchedPendingTagWritesClearedValues)
{
    writeTone(path("in.wav"), 48000, 2, 0.3);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.insertTag = true;
    Mp3Conversion conversion(frontEnd, library());
    ASSERT_EQ(conversion.run(r), 0);
    const QByteArray tag = contents(path("out.mp3")).right(128);
    ASSERT_EQ(tag.left(3), "TAG");
    EXPECT_EQ(tag.mid(3, 124), QByteArray(124, '\0'));
    EXPECT_EQ(quint8(tag.at(127)), 255);
}

TEST_F(Mp3ConversionTest, UnsupportedRateMovesTheBitRateTo128)
{
    writeTone(path("in.wav"), 22050, 2, 0.5);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.bitrateText = "160";
    Mp3Conversion conversion(frontEnd, library());
    const int result = conversion.run(r);
    ASSERT_GE(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages.first().text,
              QString::fromLatin1(soundtexts::RateNotFullySupportedStart) + "22.05" + soundtexts::RateNotFullySupportedEnd);
    EXPECT_EQ(messages.messages.first().icon, MessageIcon::Information);
    EXPECT_TRUE(frontEnd.bitrateMoved);
    EXPECT_EQ(result, 0);

    // With VBR the rate is refused before anything is encoded.
    messages.messages.clear();
    frontEnd = FakeMp3FrontEnd{};
    QFile::remove(path("out.mp3"));
    r.useVbr = true;
    EXPECT_EQ(conversion.run(r), Mp3Conversion::NotStarted);
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages.at(1).text,
              QString::fromLatin1(soundtexts::RateNotFullySupportedStart) + "22.05" + soundtexts::RateNotForVbrEnd);
    EXPECT_EQ(messages.messages.at(1).icon, MessageIcon::Warning);
    EXPECT_FALSE(QFile::exists(path("out.mp3")));
    EXPECT_EQ(frontEnd.busyStates, (QList<bool>{true, false}));
}

TEST_F(Mp3ConversionTest, SupportedRateAndChosenFrequencyAskNothing)
{
    writeTone(path("in.wav"), 44100, 2, 0.3);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.bitrateText = "192";
    r.useVbr = true;
    Mp3Conversion conversion(frontEnd, library());
    EXPECT_EQ(conversion.run(r), 0);
    EXPECT_EQ(texts(), QStringList{soundtexts::EncodingDone});
    EXPECT_FALSE(frontEnd.bitrateMoved);

    // A chosen frequency: the header is not read, the library reports the missing input.
    messages.messages.clear();
    r = request(path("missing.wav"), path("out2.mp3"));
    r.autoFrequency = false;
    r.frequencyText = "44100";
    EXPECT_EQ(conversion.run(r), -4);
    EXPECT_EQ(texts(), QStringList{soundtexts::CouldNotOpenInput});
}

TEST_F(Mp3ConversionTest, FailuresAreReported)
{
    writeTone(path("in.wav"), 44100, 2, 0.2);
    Mp3Conversion conversion(frontEnd, library());

    // "Auto" reads the header first.
    EXPECT_EQ(conversion.run(request(path("missing.wav"), path("out.mp3"))), Mp3Conversion::NotStarted);
    EXPECT_EQ(texts(), QStringList{soundtexts::CouldNotOpenInput});
    EXPECT_EQ(messages.messages.last().icon, MessageIcon::Warning);

    messages.messages.clear();
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("no/folder/out.mp3"))), -5);
    EXPECT_EQ(texts(), QStringList{soundtexts::CouldNotOpenOutput});
    EXPECT_EQ(frontEnd.link, "");
    EXPECT_EQ(frontEnd.busyStates.last(), false);
}

// A named pipe (or a folder) given as the WAV file is refused with the library's message before
// anything opens it: opening a pipe for reading waits until something writes into it.
TEST_F(Mp3ConversionTest, PipeOrFolderAsTheWavIsRefusedUnopened)
{
    const QString pipe = path("pipe.wav");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path("folder.wav")));
    // A writer opened without blocking gets the pipe only while something has it open for
    // reading; it then also lets that reader go on, so a fault shows as a failure, not a hang.
    std::atomic<bool> stop{false}, opened{false};
    std::thread watcher([&] {
        const QByteArray name = QFile::encodeName(pipe);
        while (!stop) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::yield();
        }
    });
    Mp3Conversion conversion(frontEnd, library());
    for (const QString &input : {pipe, path("folder.wav")})
        for (const bool autoFrequency : {true, false}) {
            Mp3Request r = request(input, path("out.mp3"));
            r.autoFrequency = autoFrequency;
            r.frequencyText = autoFrequency ? QStringLiteral("Auto") : QStringLiteral("44100");
            messages.messages.clear();
            EXPECT_EQ(conversion.run(r), -4) << input.toStdString() << autoFrequency;
            EXPECT_EQ(texts(), QStringList{soundtexts::CouldNotOpenInput});
            EXPECT_EQ(frontEnd.busyStates.last(), false);
        }
    stop = true;
    watcher.join();
    EXPECT_FALSE(opened) << "the pipe was opened";
    EXPECT_FALSE(QFile::exists(path("out.mp3")));
}

// A conversion killed by a signal leaves its hidden file; the next conversion in that folder and
// the next opening of the window remove such files once they are a minute old.
TEST_F(Mp3ConversionTest, LeftoversOfKilledConversionsAreRemovedLater)
{
    ASSERT_TRUE(QDir().mkdir(path("music")));
    writeTone(path("music/in.wav"), 44100, 1, 0.2);
    leave("music/.song.mp3-Ab12Cd.part", 3600);
    leave("music/.LOUD.MP3-Xy34Zw.part", 120);
    leave("music/.other.mp3-Qr56St.part", 5); // another brivola may still be writing it
    leave("music/.notes-Uv78Wx.part", 3600);  // not the conversion's
    leave("music/song.mp3.part", 3600);

    Mp3Conversion conversion(frontEnd, library());
    EXPECT_EQ(conversion.run(request(path("music/in.wav"), path("music/out.mp3"))), 0);
    EXPECT_EQ(QDir(path("music")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".notes-Uv78Wx.part", ".other.mp3-Qr56St.part", "in.wav", "out.mp3", "song.mp3.part"}));

    // The window's opening clears the folder of the last conversion.
    leave("music/.out.mp3-Kl90Mn.part", 120);
    EXPECT_EQ(Mp3Conversion::removeLeftovers(), 1);
    EXPECT_FALSE(QFile::exists(path("music/.out.mp3-Kl90Mn.part")));
}

// A conversion killed while the library read its converted copy (here: a chosen frequency)
// leaves the copy in the temporary folder; the next conversion and the next opening of the window
// remove such copies once they are a minute old.
TEST_F(Mp3ConversionTest, ConvertedCopiesOfKilledConversionsAreRemovedLater)
{
    ASSERT_TRUE(QDir().mkdir(path("tmp")));
    const QByteArray systemTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", path("tmp").toLocal8Bit());
    const auto restore = qScopeGuard([&systemTemp] {
        if (systemTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", systemTemp);
    });
    ASSERT_EQ(QDir::tempPath(), path("tmp"));
    leave("tmp/brivola-encode-Ab12Cd.wav", 3600);
    leave("tmp/brivola-encode-Xy34Zw.wav", 5); // another brivola may still be encoding it
    leave("tmp/brivola-encode-Ab12Cd.wav.txt", 3600);
    leave("tmp/notes-Ab12Cd.wav", 3600);

    writeTone(path("in.wav"), 22050, 1, 0.2);
    Mp3Request r = request(path("in.wav"), path("out.mp3"));
    r.autoFrequency = false;
    r.frequencyText = QStringLiteral("44100");
    Mp3Conversion conversion(frontEnd, library());
    EXPECT_EQ(conversion.run(r), 0);
    // Its own copy went when it ended.
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"brivola-encode-Ab12Cd.wav.txt", "brivola-encode-Xy34Zw.wav", "notes-Ab12Cd.wav"}));

    leave("tmp/brivola-encode-Kl90Mn.wav", 120);
    EXPECT_EQ(Mp3Conversion::removeLeftovers(), 1);
    EXPECT_FALSE(QFile::exists(path("tmp/brivola-encode-Kl90Mn.wav")));
}

TEST_F(Mp3ConversionTest, MissingLibraryIsExplained)
{
    writeTone(path("in.wav"), 44100, 2, 0.1);
    SonvarLibrary missing({path("lib/libsonvar.so"), path("other/libsonvar.so")});
    Mp3Conversion conversion(frontEnd, missing);
    EXPECT_EQ(conversion.run(request(path("in.wav"), path("out.mp3"))), Mp3Conversion::LibraryMissing);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(soundtexts::EncodingFailed));
    EXPECT_TRUE(messages.last().contains("libsonvar.so"));
    EXPECT_FALSE(QFile::exists(path("out.mp3")));
    EXPECT_EQ(frontEnd.busyStates, (QList<bool>{true, false}));
}

TEST_F(Mp3ConversionTest, ParameterTexts)
{
    EXPECT_EQ(Mp3Conversion::modeNumber("Stereo"), 0);
    EXPECT_EQ(Mp3Conversion::modeNumber("Joint Stereo"), 1);
    EXPECT_EQ(Mp3Conversion::modeNumber("Dual Channel"), 2);
    EXPECT_EQ(Mp3Conversion::modeNumber("Mono"), 3);
    EXPECT_EQ(Mp3Conversion::modeNumber("mono"), 0);
    struct Rate {
        int hz;
        const char *khz;
    };
    for (const Rate &r : {Rate{22050, "22.05"}, Rate{16000, "16"}, Rate{11025, "11.025"}, Rate{44100, "44.1"}, Rate{0, "0"}})
        EXPECT_EQ(Mp3Conversion::rateInKHz(r.hz), r.khz) << r.hz;
    EXPECT_EQ(Mp3Conversion::leadingNumber("Auto"), 0);
    EXPECT_EQ(Mp3Conversion::leadingNumber("44100"), 44100);
    EXPECT_TRUE(Mp3Conversion::isSupportedRate(32000));
    EXPECT_FALSE(Mp3Conversion::isSupportedRate(22050));
}

TEST_F(Mp3ConversionTest, SampleRateComesFromTheHeader)
{
    writeTone(path("a.wav"), 22050, 1, 0.01);
    EXPECT_EQ(Mp3Conversion::wavSampleRate(path("a.wav")), 22050);
    QFile shortFile(path("short.wav"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("RIFF");
    shortFile.close();
    EXPECT_EQ(Mp3Conversion::wavSampleRate(path("short.wav")), 0);
    EXPECT_FALSE(Mp3Conversion::wavSampleRate(path("none.wav")).has_value());
}

} // namespace
