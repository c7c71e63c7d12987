#pragma once
// The word entry window: the learner adds words to the current list (or edits one): characters
// through the pinyin input method or a paste, pinyin with tone digits that become tone marks,
// a translation and a weight; "Save" stores the word. Beyond the common entry machinery it shows
// the entry count, watches the clipboard, pastes a translation and finds compounds.

#include "input/ui/entrywindowbase.h"

#include <optional>

class QCheckBox;
class QTimer;

namespace brivola {

class WordEntryWindow : public EntryWindowBase {
    Q_OBJECT
public:
    explicit WordEntryWindow(QWidget *parent = nullptr);

    // Loads a row of the current list for editing; the next save replaces it.
    void EditRow(qint64 rowId);

    QTimer *clipboardTimer() const { return m_clipboardTimer; }

    void pasteTranslation(); // "Insert from clipboard" under the translation box
    void watchClipboard();   // every 200 ms while the window is open and "Auto Clipboard" is ticked
    void refreshCount();

    static inline const QString CaptionPrefix = QStringLiteral(" Your list = ");
    static inline const QString CountCaption = QStringLiteral("Nr. of Entries in list:");

protected:
    Stored store() override;
    void afterSave(bool stored) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *weightBox() const { return numberBox(); }
    void buildControls();
    void clearWord();
    // The state every opening starts in: fonts, "Simplified", "OnTop", "Auto Clipboard".
    void startOpening();
    void compoundsClicked();

    QLabel *m_entryCount = nullptr;
    QCheckBox *m_compoundsBox = nullptr;
    QAction *m_autoClipboardAction = nullptr;
    QTimer *m_countTimer = nullptr;     // refreshes the entry count after a save
    QTimer *m_clipboardTimer = nullptr; // the clipboard watch
    bool m_open = false; // shown since the last close (hidden by Ctrl+Space counts as open)
    // What the clipboard held when the window opened: the watch leaves it there, it takes only
    // what is copied after the opening. Empty once the clipboard has changed.
    struct ClipboardContent {
        QString text, rtf;
        quint64 changes = 0;
    };
    std::optional<ClipboardContent> m_clipboardAtOpening;
};

} // namespace brivola
