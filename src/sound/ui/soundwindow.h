#pragma once
// The sound window "Record wav or MP3": speaks a word list into a WAV file with a Chinese and an
// English voice, converts a WAV file into an MP3 file and tags it. Opened from Tools > "Create
// Sound Files" (menu item "soundfile") while the main window is hidden; "Return" or closing it
// shows the main window again. Each opening starts from the start states; only the two voice
// speeds and the English voice are kept, in settings.db.

#include "sound/mp3conversion.h"
#include "sound/wavrecorder.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace brivola {

class HyperLink;
class SimplifiedForms;
class SpeechComponent;

class SoundWindow : public QMainWindow, private WavRecorderFrontEnd, private Mp3FrontEnd {
    Q_OBJECT
public:
    // Asks for a file name: (caption, filter list, chosen filter) -> path, empty when cancelled.
    using FileDialog = std::function<QString(const QString &caption, const QString &filters, const QString &chosen)>;

    explicit SoundWindow(QWidget *parent = nullptr);
    ~SoundWindow() override;

    SpeechComponent *speech() const { return m_speech; }
    WavRecorder *recorder() const { return m_recorder; }
    Mp3Conversion &conversion() { return m_conversion; }
    // Replace the file dialogs (tests).
    void setSaveDialog(FileDialog dialog) { m_saveDialog = std::move(dialog); }
    void setOpenDialog(FileDialog dialog) { m_openDialog = std::move(dialog); }

    // The window's load and unload steps (run by show and close).
    void load();
    void unload();

    // Handlers.
    void chooseList(int index);     // an entry of "Choose list" chosen
    void testChineseVoice();        // "Test" under "Chinese voice"
    void testEnglishVoice();        // "Test" under "English voice"
    void browse();                  // "Browse"
    void vbrClicked();              // "Use VBR"
    void tagClicked();              // "Insert ID3 Tag"
    void CreateWav();               // "Create Wav"
    void cancelRecording();         // "Cancel" in place of "Create Wav" while a list is recorded
    void startEncoding();           // "Start Encoding"
    void cancelEncoding();          // "Cancel"
    void editId3();                 // "Edit ID3"
    void SelectAudioFormat();       // a format chosen
    void SelectAudioOutput();       // an audio output chosen

private:
    // Controls (their object names are the layout's names, by which tests find them).
    QGroupBox *m_wavFrame = nullptr;
    QLabel *m_chineseVoiceLabel = nullptr;
    QPushButton *m_testChinese = nullptr; // "Test" (Chinese)
    QComboBox *m_chineseVoices = nullptr;
    QLabel *m_englishVoiceLabel = nullptr;
    QPushButton *m_testEnglish = nullptr; // "Test" (English)
    QComboBox *m_englishVoices = nullptr;
    QSlider *m_chineseSpeed = nullptr;
    QSlider *m_englishSpeed = nullptr;
    QComboBox *m_listChoice = nullptr; // "Choose list"
    QLineEdit *m_recordedChinese = nullptr;
    QLineEdit *m_recordedTranslation = nullptr;
    QPushButton *m_createWav = nullptr; // "Create Wav"
    QPushButton *m_cancelWav = nullptr; // "Cancel" while recording
    QProgressBar *m_recordProgress = nullptr;
    QLabel *m_recordPercent = nullptr;
    HyperLink *m_wavLink = nullptr;
    QCheckBox *m_onlyChinese = nullptr;

    QGroupBox *m_voiceFrame = nullptr;
    QComboBox *m_voices = nullptr;
    QSlider *m_volume = nullptr;
    QComboBox *m_formats = nullptr;
    QComboBox *m_audioOutputs = nullptr;
    QCheckBox *m_asyncFlag = nullptr;
    QCheckBox *m_purgeFlag = nullptr;
    QCheckBox *m_punctuationFlag = nullptr;
    QCheckBox *m_withSpaces = nullptr;

    QGroupBox *m_filesFrame = nullptr;
    QLineEdit *m_wavFile = nullptr;
    QPushButton *m_browse = nullptr;
    QLineEdit *m_mp3File = nullptr;
    HyperLink *m_mp3Link = nullptr;

    QGroupBox *m_parametersFrame = nullptr;
    QComboBox *m_bitrate = nullptr;
    QComboBox *m_frequency = nullptr;
    QComboBox *m_mode = nullptr;
    QCheckBox *m_useVbr = nullptr; // "Use VBR"
    QLabel *m_maxBitrateLabel = nullptr; // "Max. Bitrate:"
    QComboBox *m_maxBitrate = nullptr;
    QLabel *m_maxBitrateUnit = nullptr; // "kbits/sec" beside the maximum
    QLabel *m_qualityLabel = nullptr; // "Quality:"
    QSlider *m_vbrQuality = nullptr;
    QCheckBox *m_insertTag = nullptr; // "Insert ID3 Tag"
    QPushButton *m_editTag = nullptr;

    QGroupBox *m_encodeFrame = nullptr;
    QProgressBar *m_encodeProgress = nullptr;
    QLabel *m_encodePercent = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_encode = nullptr; // "Start Encoding"

public:
    // The speak flags of every speech of this window.
    int m_speakFlags = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void nameControls();
    void fillListChoice();
    void readVoiceSettings();
    void setRecording(bool running);
    void speakTest(int voiceEntry, int rate, const QString &text);

    // WavRecorderFrontEnd
    bool recordOnlyChinese() const override;
    void showChinese(const QString &text) override;
    void showTranslation(const QString &text) override;
    void showRecordProgress(int value, int maximum, const QString &percent) override;
    void recordingEnded(bool written, const QString &error) override;
    // Mp3FrontEnd
    void setEncoding(bool busy) override;
    void showEncodeProgress(int percent) override;
    void selectBitrate128() override;
    void showMp3Link(const QString &path) override;
    void processEvents() override;

    SpeechComponent *m_speech = nullptr;
    WavRecorder *m_recorder = nullptr;
    Mp3Conversion m_conversion;
    std::unique_ptr<SimplifiedForms> m_simplified;
    FileDialog m_saveDialog;
    FileDialog m_openDialog;
    std::pair<QString, QString> m_filesBeforeRecording; // the WAV and MP3 fields when a recording began
    bool m_loaded = false;
    bool m_closeAfterEncoding = false;
    bool m_clearChineseAfterTest = false;
};

} // namespace brivola
