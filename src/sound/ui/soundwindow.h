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

class Sound : public QMainWindow, private WavRecorderFrontEnd, private Mp3FrontEnd {
    Q_OBJECT
public:
    // Asks for a file name: (caption, filter list, chosen filter) -> path, empty when cancelled.
    using FileDialog = std::function<QString(const QString &caption, const QString &filters, const QString &chosen)>;

    explicit Sound(QWidget *parent = nullptr);
    ~Sound() override;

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
    void startEncoding();           // "Start Encoding"
    void cancelEncoding();          // "Cancel"
    void editId3();                 // "Edit ID3"
    void SelectAudioFormat();       // a format chosen
    void SelectAudioOutput();       // an audio output chosen

    // Controls, named as in the window's design.
    QGroupBox *FrameWav = nullptr;
    QLabel *Label11 = nullptr;
    QPushButton *Command16 = nullptr; // "Test" (Chinese)
    QComboBox *SaveChineseVoice = nullptr;
    QLabel *Label12 = nullptr;
    QPushButton *Command15 = nullptr; // "Test" (English)
    QComboBox *SaveVoice = nullptr;
    QSlider *ChineseVoiceSpeed = nullptr;
    QSlider *EnglishVoiceSpeed = nullptr;
    QComboBox *Combo1 = nullptr; // "Choose list"
    QLineEdit *RecordChinese = nullptr;
    QLineEdit *RecordEnglish = nullptr;
    QPushButton *Command13 = nullptr; // "Create Wav"
    QProgressBar *pb2 = nullptr;
    QLabel *lblp = nullptr;
    HyperLink *Hyperlink1 = nullptr;
    QCheckBox *CheckOnlyChinese = nullptr;

    QGroupBox *FrameVoice = nullptr;
    QComboBox *VoiceCB = nullptr;
    QSlider *VolumeSldr = nullptr;
    QComboBox *FormatCB = nullptr;
    QComboBox *AudioOutputCB = nullptr;
    QCheckBox *chkSpFlagAync = nullptr;
    QCheckBox *chkSpFlagPurgeBeforeSpeak = nullptr;
    QCheckBox *chkSpFlagNLPSpeakPunc = nullptr;
    QCheckBox *Wspaces = nullptr;

    QGroupBox *FrameFiles = nullptr;
    QLineEdit *txtFile = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QLineEdit *txtOutput = nullptr;
    HyperLink *Hyperlink2 = nullptr;

    QGroupBox *FrameParameters = nullptr;
    QComboBox *cmbBitrate = nullptr;
    QComboBox *cmbFreq = nullptr;
    QComboBox *cmbMode = nullptr;
    QCheckBox *Check1 = nullptr; // "Use VBR"
    QLabel *Label2 = nullptr;    // "Max. Bitrate:"
    QComboBox *cmbMaxBitRate = nullptr;
    QLabel *Label4 = nullptr;    // "kbits/sec" beside the maximum
    QLabel *Label1 = nullptr;    // "Quality:"
    QSlider *vbrQual = nullptr;
    QCheckBox *Check2 = nullptr; // "Insert ID3 Tag"
    QPushButton *cmdEditID3 = nullptr;

    QGroupBox *FrameEncode = nullptr;
    QProgressBar *pb1 = nullptr;
    QLabel *lblPercent = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmbEncode = nullptr; // "Start Encoding"

    // The speak flags of every speech of this window.
    int SoundSpeakFlags = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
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
    bool m_loaded = false;
    bool m_closeAfterEncoding = false;
    bool m_clearChineseAfterTest = false;
};

} // namespace brivola
