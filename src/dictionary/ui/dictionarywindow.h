#pragma once
// The dictionary window: English and pinyin searches over the word dictionary, the result area
// with its radical columns, speech of the shown entry and saving it to a study list. The
// searches and the display rules live in DictionaryResults; this window shows their state.

#include "dictionary/charactersearch.h"
#include "dictionary/dictionaryresults.h"
#include "dictionary/dictionarysettings.h"
#include "platform/database.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace brivola {

class SpeechComponent;

class DictionaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryWindow(QWidget *parent = nullptr);
    ~DictionaryWindow() override;

    static inline const QString Caption = QStringLiteral("Chinese dictionary");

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

    const DictionaryResults &results() const { return *m_results; }
    // The list "Save to study list" adds to: the list current when the window opened.
    QString listTable() const { return m_listTable; }

    // Controls (tests drive them; their object names are the layout's names).
    QLineEdit *m_englishSearch = nullptr;
    QLineEdit *m_pinyinSearch = nullptr;
    QLineEdit *m_radicalSearch = nullptr; // radical number, "radical.strokes" or stroke count
    QPlainTextEdit *m_resultBox = nullptr;
    QLineEdit *m_readingBox = nullptr;
    QLineEdit *m_markedReadingBox = nullptr; // reading with tone marks
    QLineEdit *m_translationsBox = nullptr;
    QCheckBox *m_simplified = nullptr;
    QCheckBox *m_viewAll = nullptr;
    QCheckBox *m_exactSpelling = nullptr;
    QCheckBox *m_withSpaces = nullptr;
    QCheckBox *m_autoSpeak = nullptr;
    QRadioButton *m_showRadicals = nullptr;
    QRadioButton *m_hideRadicals = nullptr;
    QPushButton *m_exactToggle = nullptr;   // "=" / "~"
    QPushButton *m_voiceToggle = nullptr;   // voice on or off
    QPushButton *m_resultsToggle = nullptr; // one result row or many

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDictionaryTab(QWidget *page);
    void buildSettingsTab(QWidget *page);
    void applySettings(const DictionarySettings &s);
    DictionarySettings currentSettings() const;
    void readOptions();
    void showResults();
    void speakIfWanted();
    void runSearch(void (DictionaryResults::*search)(const QString &), const QLineEdit *box);
    void nameControls();
    void updateToggleCaptions();
    void searchBoxEntered(QLineEdit *box);
    void showCharacterLines(const CharacterSearch::Result &found);

    Database m_words;
    Database m_characters;
    Database m_ownSettings;
    std::unique_ptr<DictionaryResults> m_results;
    SpeechComponent *m_speech = nullptr;
    QString m_listTable;
    bool m_focusFromSpeech = false;
    DictionarySettings m_loaded;

    QTabWidget *m_tabs = nullptr;
    QLabel *m_startPicture = nullptr;
    std::array<QPushButton *, DictionaryResults::RadicalColumns> m_strokesButtons{};
    std::array<QLabel *, DictionaryResults::RadicalColumns> m_radicalLabels{};
    std::array<QLineEdit *, DictionaryResults::RadicalColumns> m_radicalNumbers{};
};

void registerDictionaryWindows();

} // namespace brivola
