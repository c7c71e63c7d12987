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

class FrmChinese : public QWidget {
    Q_OBJECT
public:
    explicit FrmChinese(QWidget *parent = nullptr);

    // Loads a row of the current list for editing; the next save replaces it.
    void EditRow(qint64 rowId);

    // The state and controls, for the list editor and tests.
    const QStringList &wordCodes() const { return m_codes; }
    bool editingRow() const { return m_editedRowId.has_value(); }
    QLineEdit *TextBox2 = nullptr; // pinyin input of the input method
    QLabel *Label2 = nullptr;      // candidates
    QTextEdit *TextBox3 = nullptr; // Chinese
    QLineEdit *TextBox4 = nullptr; // pinyin to store
    QLineEdit *TextBox5 = nullptr; // pinyin with tone keys
    QLineEdit *TextBox1 = nullptr; // translation to store
    QLineEdit *TextBox6 = nullptr; // translation entry
    QLineEdit *Text3 = nullptr;    // weight
    QLabel *Label5 = nullptr;      // entry count
    QCheckBox *CheckBox1 = nullptr; // compounds
    QRadioButton *OptionSimplified = nullptr;
    QRadioButton *OptionTraditional = nullptr;
    QPushButton *CmdSave = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QAction *mnuOnTop = nullptr;
    QAction *Autoclipboard = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    PinyinInputBinder *input() const { return m_binder; }

    void save();           // "Save"
    void pasteChinese();   // "Insert from clipboard" under the input box (and the clipboard watch)
    void pastePinyin();    // under the pinyin box
    void pasteTranslation(); // under the translation box
    void watchClipboard();   // every 200 ms while "Auto Clipboard" is ticked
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
    void toneKey(QKeyEvent *event, bool &swallow);
    void toggleOnTop();
    void compoundsClicked();

    PinyinInputBinder *m_binder = nullptr;
    QStringList m_codes;
    std::optional<qint64> m_editedRowId;
    int m_umlautState = 0;
};

} // namespace brivola
