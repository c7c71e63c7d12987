#pragma once
// The pinyin input method's widget adapter (not a window): it attaches the UI-free input method
// (input/pinyininput.h) to the Qt widgets of any window that takes Chinese, in every subsystem:
// the pinyin input box (a QLineEdit), the candidate label and the Chinese box (QLineEdit,
// QTextEdit or QPlainTextEdit). Key presses and text changes of the input box go to the state
// machine; its writes go back to the widgets. A window that keeps a code list passes callbacks
// that keep it in step with the Chinese box.

#include "input/pinyininput.h"

#include <QObject>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;
class QKeyEvent;

namespace brivola {

class PinyinInputBinder : public QObject, public PinyinInputHost {
    Q_OBJECT
public:
    PinyinInputBinder(QLineEdit *input, QLabel *candidates, QWidget *chineseBox, QWidget *window);

    PinyinInput &method() { return m_method; }

    // A chosen character with its code (also called for full-width characters, with no code).
    std::function<void(const QString &text, const QString &code)> onAppended;
    // The last character of the Chinese box was removed by Backspace.
    std::function<void(bool hadCode)> onRemoved;
    // Ctrl+Space with the traditional set loaded. By default the window hides when the main
    // window can be shown in its place, and stays visible otherwise.
    std::function<void()> onHide;

    // The key code and shift state of a key press as the state machine expects them, or -1.
    static int keyCodeOf(const QKeyEvent &event);
    static int shiftOf(const QKeyEvent &event);

    QString inputText() const override;
    void setInputText(const QString &text) override;
    int caretPosition() const override;
    void focusInput() override;
    void setCandidateLabel(const QString &text) override;
    QString chineseText() const override;
    void setChineseText(const QString &text) override;
    void appendChinese(const QString &text, const QString &code) override;
    void removedLastChinese(bool dropCode) override;
    void hideWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_input;
    QLabel *m_label;
    QWidget *m_chinese;
    QWidget *m_window;
    PinyinInput m_method;
    bool m_writing = false;
};

} // namespace brivola
