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

class omvandling : public QWidget {
    Q_OBJECT
public:
    explicit omvandling(QWidget *parent = nullptr);
    ~omvandling() override;

    static inline const QString Caption = QStringLiteral("Chinese dictionary");

    // The window's operations, as the buttons and the Enter key run them.
    void SokaFirst();
    void SearchPinyin();
    void searchMoreEnglish();
    void searchMorePinyin();
    void saveToStudyList();
    void Rensa();
    void SpeakBtnClick();
    void searchRadical();
    void searchRadicalAndStrokes();
    void searchStrokes();

    const DictionaryResults &results() const { return *m_results; }
    // The list "Save to study list" adds to: the list current when the window opened.
    QString listTable() const { return m_listTable; }

    // Controls, named as the window's design names them (tests drive them).
    QLineEdit *Text6 = nullptr;  // English
    QLineEdit *Text8 = nullptr;  // pinyin
    QLineEdit *Text21 = nullptr; // radicals and strokes
    QPlainTextEdit *TextBox1 = nullptr;
    QLineEdit *Text11 = nullptr;
    QLineEdit *Text12 = nullptr;
    QLineEdit *Text25 = nullptr;
    QCheckBox *Check1 = nullptr; // Simplified characters
    QCheckBox *Check2 = nullptr; // View all results
    QCheckBox *Check3 = nullptr; // Exact spelling
    QCheckBox *Wspaces = nullptr;
    QCheckBox *AutoSpeak = nullptr;
    QRadioButton *OptionRadicals = nullptr;
    QRadioButton *OptionNoRadicals = nullptr;
    QPushButton *Command8 = nullptr;  // "=" / "~"
    QPushButton *Command20 = nullptr; // voice on or off
    QPushButton *Command21 = nullptr; // one result row or many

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

    QTabWidget *SSTab1 = nullptr;
    QLabel *Image3 = nullptr;
    std::array<QPushButton *, DictionaryResults::RadicalColumns> CmdStrokes{};
    std::array<QLabel *, DictionaryResults::RadicalColumns> Rad{};
    std::array<QLineEdit *, DictionaryResults::RadicalColumns> radnr{};
};

void registerDictionaryWindows();

} // namespace brivola
