#pragma once
// The dictionary window: English and pinyin searches over the word dictionary, radical and stroke
// searches over the character database, the result area with its radical columns, speech of the
// shown entry, saving it to the current list and the character information pop-up. A second tab
// holds the window's settings (character options, fonts, colours, voice), which are restored
// from ownsettings.db at opening and stored again whenever the window closes. The searches and
// the display rules live in DictionaryResults, the stored row in DictionarySettingsStore; this
// window shows their state.

#include "dictionary/charactersearch.h"
#include "dictionary/dictionaryresults.h"
#include "dictionary/dictionarysettings.h"
#include "strokes/strokeorderpage.h"
#include "platform/database.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QTimer;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace brivola {

class ResultListView;
class SpeechComponent;

class DictionaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryWindow(QWidget *parent = nullptr);
    ~DictionaryWindow() override;

    static inline const QString Caption = QStringLiteral("Chinese dictionary");
    static inline const QString HelpFile = QStringLiteral("omvandling.rtf");
    // The registry key of the translator window that the "Auto Translator" button opens.
    static inline const QString TranslatorKey = QStringLiteral("translator");
    // The registry key of the stroke-order window that the "Strokes" buttons open.
    static inline const QString StrokeOrderWindowKey = QString::fromLatin1(StrokeOrderPage::PopupWindow);

    // The window's operations, as the buttons and the Enter key run them.
    void searchEnglish();
    void searchPinyin();
    void searchMoreEnglish();
    void searchMorePinyin();
    void saveToStudyList();
    void clearResults();
    void speakAgain();
    void searchRadical();
    void searchRadicalAndStrokes();
    void searchStrokes();
    void showCharacterInfo();
    void resetColors();
    // Sets the background (radio "Backgrounds") or text colour from a palette pixel.
    void pickColor(QColor color);

    const DictionaryResults &results() const { return *m_results; }
    SpeechComponent *speech() const { return m_speech; }
    // The choices the controls show, as they would be stored.
    DictionarySettings currentSettings() const;

private:
    // Controls (their object names are the layout's names, by which tests find them).
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_englishSearch = nullptr;
    QLineEdit *m_pinyinSearch = nullptr;
    QLineEdit *m_radicalSearch = nullptr; // radical number, "radical.strokes" or stroke count
    QPlainTextEdit *m_resultBox = nullptr;
    ResultListView *m_resultList = nullptr; // in the result box's place while all results are listed
    QLineEdit *m_readingBox = nullptr;
    QLineEdit *m_markedReadingBox = nullptr; // reading with tone marks
    QLineEdit *m_translationsBox = nullptr;
    std::array<QPushButton *, DictionaryResults::RadicalColumns> m_strokesButtons{};
    std::array<QLabel *, DictionaryResults::RadicalColumns> m_radicalLabels{};
    std::array<QLineEdit *, DictionaryResults::RadicalColumns> m_radicalNumbers{};
    QPushButton *m_speakButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_infoButton = nullptr;
    QPushButton *m_translatorButton = nullptr;
    QPushButton *m_scriptToggle = nullptr;  // simplified or traditional characters
    QPushButton *m_exactToggle = nullptr;   // "=" / "~"
    QPushButton *m_voiceToggle = nullptr;   // voice on or off
    QPushButton *m_resultsToggle = nullptr; // one result row or many

    QCheckBox *m_simplified = nullptr;
    QCheckBox *m_viewAll = nullptr;
    QCheckBox *m_exactSpelling = nullptr;
    QCheckBox *m_autoSpeak = nullptr;
    QRadioButton *m_showRadicals = nullptr;
    QRadioButton *m_hideRadicals = nullptr;

    QLineEdit *m_chineseFontName = nullptr;
    QLineEdit *m_chineseSize = nullptr;
    QCheckBox *m_chineseBold = nullptr;
    QCheckBox *m_chineseItalic = nullptr;
    QLineEdit *m_westernFontName = nullptr;
    QLineEdit *m_westernSize = nullptr;
    QCheckBox *m_westernBold = nullptr;
    QCheckBox *m_westernItalic = nullptr;

    QLabel *m_palette = nullptr;
    QRadioButton *m_pickBackground = nullptr;
    QRadioButton *m_pickText = nullptr;
    QFrame *m_backSwatch = nullptr;
    QFrame *m_textSwatch = nullptr;

    QComboBox *m_voiceList = nullptr;
    QComboBox *m_formatList = nullptr;
    QComboBox *m_outputList = nullptr;
    QSlider *m_rateSlider = nullptr;
    QSlider *m_volumeSlider = nullptr;
    QCheckBox *m_flagAsync = nullptr;
    QCheckBox *m_flagPurge = nullptr;
    QCheckBox *m_flagPunctuation = nullptr;
    QCheckBox *m_withSpaces = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildDictionaryTab(QWidget *page);
    void buildSettingsTab(QWidget *page);
    void buildCharacterFrame(QWidget *page);
    void buildFontsFrame(QWidget *page);
    void buildColorsFrame(QWidget *page);
    void buildVoiceFrame(QWidget *page);
    void nameControls();
    void setUpVoice();
    void applySettings(const DictionarySettings &s);
    void applyColors();
    void applyFont(QLineEdit *name, QLineEdit *size, QCheckBox *bold, QCheckBox *italic, QWidget *target);
    bool chooseFont(const QString &title, QWidget *target, QLineEdit *name, QLineEdit *size, QCheckBox *bold,
                    QCheckBox *italic);
    void applyChineseFont();
    void applyWesternFont();
    void chooseChineseFont();
    void chooseWesternFont();
    void storeSettings();
    void readOptions();
    void showResults();
    void speakIfWanted();
    void runSearch(void (DictionaryResults::*search)(const QString &), const QLineEdit *box);
    void updateToggleCaptions();
    void searchBoxEntered(QLineEdit *box);
    void showCharacterLines(const CharacterSearch::Result &found);
    QColor resolveColor(qint64 value) const;

    Database m_words;
    Database m_characters;
    Database m_ownSettings;
    std::unique_ptr<DictionaryResults> m_results;
    SpeechComponent *m_speech = nullptr;
    DictionarySettings m_loaded;
    qint64 m_backColor = DictionarySettings::DesktopColor;
    qint64 m_textColor = DictionarySettings::WindowBackgroundColor;
    bool m_settingsStored = false;
    bool m_firstTabSelected = false;
};

void registerDictionaryWindows();

} // namespace brivola
