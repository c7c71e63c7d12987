#pragma once
// The settings window: the voice's rate and volume with a test phrase, the web-service host, the
// pile-ageing days and switch, the tip of the day at start, and two tools that reset all study
// lists. Opened from File > "Settings" (menu item "voicesettings") and the cards' voice settings.

#include "shell/settingsform.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace brivola {

class SpeechComponent;

class SettingsWindow : public QMainWindow {
    Q_OBJECT
public:
    // The test phrase: 中国美国.
    static const QString TestPhrase;

    explicit SettingsWindow(QWidget *parent = nullptr);
    ~SettingsWindow() override;

    SpeechComponent *speech() const { return m_speech; }

    // The window's load: fills the boxes from the shared state and sets up the voice.
    void load();
    // The window's closing steps (also run by its close box).
    void saveAndRelease();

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
    SettingsFormValues m_loadedValues; // what the boxes showed when the window loaded
    QGroupBox *m_voiceFrame = nullptr;
    QPushButton *m_testVoiceButton = nullptr;
    QComboBox *m_voiceList = nullptr;
    QComboBox *m_audioOutputList = nullptr;
    QSlider *m_rateSlider = nullptr;
    QSlider *m_volumeSlider = nullptr;
    QCheckBox *m_asyncFlag = nullptr;
    QCheckBox *m_purgeFlag = nullptr;
    QCheckBox *m_speakPunctuationFlag = nullptr;
    QCheckBox *m_withSpaces = nullptr;
    QLineEdit *m_serverHost = nullptr;
    QLineEdit *m_downgradeDays1 = nullptr;
    QLineEdit *m_downgradeDays2 = nullptr;
    QCheckBox *m_noDowngrade = nullptr;
    QCheckBox *m_showTipsAtStartup = nullptr;
    QPushButton *m_resetPilesButton = nullptr;
    QPushButton *m_resetCountersButton = nullptr;
    QLineEdit *m_testPhraseBox = nullptr;
};

} // namespace brivola
