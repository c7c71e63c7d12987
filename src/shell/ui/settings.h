#pragma once
// The settings window: the voice's rate and volume with a test phrase, the web-service host, the
// pile-ageing days and switch, the tip of the day at start, and two tools that reset all study
// lists. Opened from File > "Settings" (menu item "voicesettings") and the cards' voice settings.

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace brivola {

class SpeechComponent;

class Settings : public QMainWindow {
    Q_OBJECT
public:
    // The test phrase: 中国美国.
    static const QString TestPhrase;

    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    SpeechComponent *speech() const { return m_speech; }

    // The window's load: fills the boxes from the shared state and sets up the voice.
    void load();
    // The window's closing steps (also run by its close box).
    void saveAndRelease();

    // Controls (named as in the window's design).
    QGroupBox *FrameVoice = nullptr;
    QPushButton *Command1 = nullptr; // "Test voice"
    QComboBox *VoiceCB = nullptr;
    QComboBox *AudioOutputCB = nullptr;
    QSlider *RateSldr = nullptr;
    QSlider *VolumeSldr = nullptr;
    QCheckBox *chkSpFlagAync = nullptr;
    QCheckBox *chkSpFlagPurgeBeforeSpeak = nullptr;
    QCheckBox *chkSpFlagNLPSpeakPunc = nullptr;
    QCheckBox *Wspaces = nullptr;
    QLineEdit *TxtIP = nullptr;
    QLineEdit *TxtD1 = nullptr;
    QLineEdit *TxtD2 = nullptr;
    QCheckBox *Usedowngrade = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *Command2 = nullptr;
    QLineEdit *Recordchinese = nullptr;

    // "Test voice".
    void testVoice();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    SpeechComponent *m_speech = nullptr;
    bool m_loaded = false;
};

} // namespace brivola
