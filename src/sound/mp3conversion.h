#pragma once
// Conversion of a WAV file into an MP3 file through the encoder library: reads the encoding
// parameters as the sound window shows them, checks the WAV's sample rate when the frequency is
// "Auto", hands everything to the library (a WAV file the library cannot read as it is, whose
// channels do not fit the mode, or whose rate is not the chosen frequency, is converted first),
// reports progress while it works, tags the new file with the pending ID3 values when asked, puts
// it in place and tells the outcome in a message box.

#include "sound/sonvarlibrary.h"

#include <QString>
#include <optional>

namespace brivola {

// What the window's MP3 frames show when "Start Encoding" is clicked.
struct Mp3Request {
    QString wavPath;
    QString mp3Path;
    QString bitrateText = QStringLiteral("128");
    bool autoFrequency = true; // the frequency list shows its first entry, "Auto"
    QString frequencyText = QStringLiteral("Auto");
    QString modeText = QStringLiteral("Stereo");
    bool useVbr = false;
    QString maxBitrateText = QStringLiteral("320");
    int vbrQuality = 5;
    bool insertTag = false;
};

// The window side of a conversion.
class Mp3FrontEnd {
public:
    virtual ~Mp3FrontEnd() = default;
    // Busy: "Start Encoding" disabled, "Cancel" enabled; idle: the other way round.
    virtual void setEncoding(bool busy) = 0;
    // The progress bar and its label ("n%").
    virtual void showEncodeProgress(int percent) = 0;
    // Moves the bit-rate list to "128".
    virtual void selectBitrate128() = 0;
    // Points the link under the file names at the new MP3 and shows it.
    virtual void showMp3Link(const QString &path) = 0;
    // Lets the window handle its pending events while the library works.
    virtual void processEvents() = 0;
};

class Mp3Conversion {
public:
    // Results besides the library's own (0 done, -1 .. -6 failures).
    static constexpr int NotStarted = 1;     // an input check stopped the conversion first
    static constexpr int LibraryMissing = 2; // the library could not be loaded
    static constexpr int Unsupported = 3;    // the WAV file holds no samples the encoder can take
    static constexpr int CopyFailed = 4;     // the WAV file could not be converted for the encoder

    explicit Mp3Conversion(Mp3FrontEnd &frontEnd, SonvarLibrary &library = SonvarLibrary::shared());
    ~Mp3Conversion();
    Mp3Conversion(const Mp3Conversion &) = delete;
    Mp3Conversion &operator=(const Mp3Conversion &) = delete;

    // "Start Encoding": runs one conversion to its message box. Returns the result.
    int run(const Mp3Request &request);
    // "Cancel": the running encoding stops at its next progress report.
    void cancel();
    bool isRunning() const { return m_running; }

    // "Stereo" 0, "Joint Stereo" 1, "Dual Channel" 2, "Mono" 3; anything else 0.
    static int modeNumber(const QString &text);
    static bool isSupportedRate(int rate); // 32000, 44100, 48000
    // The rate in kHz with only the digits it needs (22050 -> "22.05", 16000 -> "16").
    static QString rateInKHz(int rate);
    // The sample-rate field of the WAV header (offset 24); empty when the file cannot be opened.
    static std::optional<int> wavSampleRate(const QString &path);
    // The number at the start of a text ("44100" -> 44100, "Auto" -> 0).
    static int leadingNumber(const QString &text);

    // Removes the hidden files that conversions stopped by a signal left in `folder` (those of
    // the last minute stay: another brivola may still be writing them). Returns how many went.
    static int removeLeftovers(const QString &folder);
    // The same for the folder of the last conversion, and the converted copies that killed
    // conversions left in the temporary folder (when the sound window opens).
    static int removeLeftovers();

    // The progress function handed to the library.
    static int32_t EncodeProgress(int32_t percent);

private:
    void finishIdle();
    // Encodes into a hidden file beside the target, tags it and puts it in the target's place.
    int encode(const Mp3Request &request, int bitrate, int rate, int mode);
    void tagFile(const QString &mp3Path);
    void report(int result, const QString &mp3Path);

    Mp3FrontEnd &m_frontEnd;
    SonvarLibrary &m_library;
    bool m_running = false;
    bool m_cancel = false;
    int m_shownPercent = 0;
};

} // namespace brivola
