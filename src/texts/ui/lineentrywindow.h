#pragma once
// The common window of the dialogue entry and the measure-word example entry: characters through
// the pinyin input method or a paste (kept as a code list beside the Chinese box), pinyin typed
// with tone keys, a translation mirrored into its line, a number box and "Save". Each window
// keeps its own input state; the subclasses decide what a save stores and what loads.

#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace brivola {

class PinyinInputBinder;
class ToneBoxBinder;
struct EntrySaveResult;

class LineEntryWindow : public QWidget {
    Q_OBJECT
public:
    // The code list of the characters entered so far.
    const QStringList &codes() const { return m_codes; }

    QLineEdit *pinyinInput() const { return m_pinyinInput; }
    QLabel *candidates() const { return m_candidates; }
    QTextEdit *chineseBox() const { return m_chineseBox; }
    QLineEdit *pinyinBox() const { return m_pinyinBox; }
    QLineEdit *pinyinLine() const { return m_pinyinLine; }
    QLineEdit *translationBox() const { return m_translationBox; }
    QLineEdit *translationLine() const { return m_translationLine; }
    QLineEdit *numberBox() const { return m_numberBox; }
    QRadioButton *simplifiedOption() const { return m_simplifiedOption; }
    QRadioButton *traditionalOption() const { return m_traditionalOption; }
    QAction *onTopAction() const { return m_onTopAction; }
    PinyinInputBinder *input() const { return m_binder; }

    void save();          // "Save"
    void pasteChinese();  // "Insert from clipboard" under the input box
    void pastePinyin();   // "Insert from clipboard" under the pinyin box

protected:
    LineEntryWindow(const QString &numberCaption, const QString &helpFile, QWidget *parent);
    // Stores the entry; the boxes are cleared only when it reports success.
    virtual EntrySaveResult store() = 0;
    // Appends a loaded line to the boxes and the code list.
    void loadLine(const QString &codeList, const QString &pinyin, const QString &translation, const QString &number);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls(const QString &numberCaption, const QString &helpFile);
    void clearEntry();
    void hideOrMinimise();

    QLineEdit *m_pinyinInput = nullptr;
    QLabel *m_candidates = nullptr;
    QTextEdit *m_chineseBox = nullptr;
    QLineEdit *m_pinyinBox = nullptr;
    QLineEdit *m_pinyinLine = nullptr;
    QLineEdit *m_translationBox = nullptr;
    QLineEdit *m_translationLine = nullptr;
    QLineEdit *m_numberBox = nullptr;
    QRadioButton *m_simplifiedOption = nullptr;
    QRadioButton *m_traditionalOption = nullptr;
    QPushButton *m_saveButton = nullptr;
    QAction *m_onTopAction = nullptr;
    PinyinInputBinder *m_binder = nullptr;
    ToneBoxBinder *m_toneBox = nullptr;
    QStringList m_codes;
};

} // namespace brivola
