#pragma once
// The word entry window: the learner adds words to the current list (or edits one): characters
// through the pinyin input method or a paste, pinyin with tone digits that become tone marks,
// a translation and a weight; "Save" stores the word.

#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace brivola {

class PinyinInputBinder;
class ToneBoxBinder;

class WordEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit WordEntryWindow(QWidget *parent = nullptr);

    // Loads a row of the current list for editing; the next save replaces it.
    void EditRow(qint64 rowId);

    // The word being entered, for the list editor and tests.
    const QStringList &wordCodes() const { return m_codes; }
    bool editingRow() const { return m_editedRowId.has_value(); }

    // The controls, for tests.
    QLineEdit *pinyinInput() const { return m_pinyinInput; }
    QLabel *candidates() const { return m_candidates; }
    QTextEdit *chineseBox() const { return m_chineseBox; }
    QLineEdit *pinyinBox() const { return m_pinyinBox; }
    QLineEdit *pinyinLine() const { return m_pinyinLine; }
    QLineEdit *translationBox() const { return m_translationBox; }
    QLineEdit *translationLine() const { return m_translationLine; }
    QLineEdit *weightBox() const { return m_weightBox; }
    QLabel *entryCount() const { return m_entryCount; }
    QCheckBox *compoundsBox() const { return m_compoundsBox; }
    QRadioButton *simplifiedOption() const { return m_simplifiedOption; }
    QRadioButton *traditionalOption() const { return m_traditionalOption; }
    QAction *onTopAction() const { return m_onTopAction; }
    QAction *autoClipboardAction() const { return m_autoClipboardAction; }
    QTimer *clipboardTimer() const { return m_clipboardTimer; }
    PinyinInputBinder *input() const { return m_binder; }

    void saveWord();         // "Save"
    void pasteChinese();     // "Insert from clipboard" under the input box (and the clipboard watch)
    void pastePinyin();      // under the pinyin box
    void pasteTranslation(); // under the translation box
    void watchClipboard();   // every 200 ms while the window is open and "Auto Clipboard" is ticked
    void refreshCount();

    static inline const QString CaptionPrefix = QStringLiteral(" Your list = ");
    static inline const QString CountCaption = QStringLiteral("Nr. of Entries in list:");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void clearWord();
    // The state every opening starts in: fonts, "Simplified", "OnTop", "Auto Clipboard".
    void startOpening();
    void toggleOnTop();
    void compoundsClicked();

    QLineEdit *m_pinyinInput = nullptr;     // typed pinyin of the input method
    QLabel *m_candidates = nullptr;         // candidate characters of the input method
    QTextEdit *m_chineseBox = nullptr;      // the characters of the word
    QLineEdit *m_pinyinBox = nullptr;       // pinyin typed with tone keys
    QLineEdit *m_pinyinLine = nullptr;      // the pinyin that is stored
    QLineEdit *m_translationBox = nullptr;  // translation typed or pasted
    QLineEdit *m_translationLine = nullptr; // the translation that is stored (mirrors the box)
    QLineEdit *m_weightBox = nullptr;
    QLabel *m_entryCount = nullptr;
    QCheckBox *m_compoundsBox = nullptr;
    QRadioButton *m_simplifiedOption = nullptr;
    QRadioButton *m_traditionalOption = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_pasteChineseButton = nullptr;
    QPushButton *m_pastePinyinButton = nullptr;
    QPushButton *m_pasteTranslationButton = nullptr;
    QAction *m_onTopAction = nullptr;
    QAction *m_autoClipboardAction = nullptr;
    QTimer *m_countTimer = nullptr;     // refreshes the entry count after a save
    QTimer *m_clipboardTimer = nullptr; // the clipboard watch

    PinyinInputBinder *m_binder = nullptr;
    ToneBoxBinder *m_toneBox = nullptr; // the tone keys of the pinyin box
    QStringList m_codes;
    std::optional<qint64> m_editedRowId;
    bool m_open = false; // shown since the last close (hidden by Ctrl+Space counts as open)
};

} // namespace brivola
