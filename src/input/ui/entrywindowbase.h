#pragma once
// The common part of the entry windows (word, dialogue line, measure-word example): characters
// through the pinyin input method or a paste, kept as a code list beside the Chinese box; pinyin
// typed with tone keys into its box and accepted into the pinyin line; a translation mirrored
// into its line; a number box; the character-set choice; "OnTop"; "Save". One implementation,
// each window with its own input state and code list. A subclass adds its own controls in the
// free left column and below, decides what a save stores, and how its pastes treat the
// clipboard (EntryPasteStyle).

#include "input/clipboardpaste.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace brivola {

class PinyinInputBinder;
class ToneBoxBinder;

class EntryWindowBase : public QWidget {
    Q_OBJECT
public:
    // The code list of the characters entered so far.
    const QStringList &codes() const { return m_codes; }
    // Those of them whose characters still stand in the Chinese box (the learner may have
    // deleted some since): what a save stores.
    QStringList codesInBox() const;
    bool editingRow() const { return m_editedRowId.has_value(); }

    PinyinInputBinder *input() const { return m_binder; }

    void save();         // "Save"
    void pasteChinese(); // "Insert from clipboard" under the input box
    void pastePinyin();  // "Insert from clipboard" under the pinyin box

protected:
    struct Stored {
        bool saved = false;
        QString message; // why not
    };
    EntryWindowBase(EntryPasteStyle style, const QString &numberCaption, const QString &helpFile, QWidget *parent);

    // Stores the entry; the boxes are cleared only when it reports success.
    virtual Stored store() = 0;
    // After every save, stored or refused (the boxes are already cleared when it was stored).
    virtual void afterSave(bool /*stored*/) {}

    // Appends a loaded entry to the boxes and the code list (the boxes are not emptied first).
    void loadEntry(const QString &chars, const QStringList &codes, const QString &pinyin, const QString &translation,
                   const QString &number);
    // Empties the code list and the boxes, the start number in the number box; the candidate
    // line stays.
    void clearEntry();
    // The Chinese display font for the boxes that show Chinese or pinyin.
    void applyChineseFont();

    // The left edge and width of the columns of the entry row, in pixels.
    struct Column {
        int left, width;
    };
    static constexpr Column LeftColumn{0, 106};
    static constexpr Column ChineseColumn{108, 140};
    static constexpr Column PinyinColumn{254, 160};
    static constexpr Column TranslationColumn{420, 140};
    static constexpr Column NumberColumn{566, 84};
    static constexpr Column SaveColumn{656, 116};
    static QRect columnRect(Column c, int topTwips, int heightTwips);
    // The window's controls live on this widget, below the menu bar.
    QWidget *body() const { return m_body; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QAction *returnAction() const { return m_returnAction; }
    QLineEdit *pinyinInput() const { return m_pinyinInput; }
    QLabel *candidates() const { return m_candidates; }
    QTextEdit *chineseBox() const { return m_chineseBox; }
    QLineEdit *pinyinLine() const { return m_pinyinLine; }
    QLineEdit *translationBox() const { return m_translationBox; }
    QLineEdit *translationLine() const { return m_translationLine; }
    QLineEdit *numberBox() const { return m_numberBox; }
    QRadioButton *simplifiedOption() const { return m_simplifiedOption; }
    QAction *onTopAction() const { return m_onTopAction; }

    std::optional<qint64> m_editedRowId;
    // What the number box shows at the start and after every save.
    QString m_startNumber = QStringLiteral("1");

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls(const QString &numberCaption, const QString &helpFile);
    void toggleOnTop();
    void hideOrMinimise();

    const EntryPasteStyle m_style;
    QWidget *m_body = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_returnAction = nullptr;
    QLineEdit *m_pinyinInput = nullptr;     // typed pinyin of the input method
    QLabel *m_candidates = nullptr;         // candidate characters of the input method
    QTextEdit *m_chineseBox = nullptr;      // the characters entered
    QLineEdit *m_pinyinBox = nullptr;       // pinyin typed with tone keys
    QLineEdit *m_pinyinLine = nullptr;      // the pinyin that is stored
    QLineEdit *m_translationBox = nullptr;  // translation typed or pasted
    QLineEdit *m_translationLine = nullptr; // the translation that is stored (mirrors the box)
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
