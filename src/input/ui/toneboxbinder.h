#pragma once
// The tone keys' widget adapter (not a window): attaches the UI-free tone keys
// (input/tonekeys.h) to a pinyin entry box of any window, and to the pinyin line it feeds when
// the window has one. Key presses and focus loss of the box go to the tone keys; their writes go
// back to the widgets.

#include "input/tonekeys.h"

#include <QObject>
#include <functional>

class QLineEdit;

namespace brivola {

class ToneBoxBinder : public QObject, public ToneKeysHost {
    Q_OBJECT
public:
    // line may be null: Enter then only calls onAccepted.
    ToneBoxBinder(QLineEdit *entry, QLineEdit *line, QObject *parent);

    ToneKeys &keys() { return m_keys; }
    // Enter was pressed in the box (after its text went to the line).
    std::function<void()> onAccepted;

    QString entryText() const override;
    int entryCaret() const override;
    void setEntryText(const QString &text, int caret) override;
    QString lineText() const override;
    void setLineText(const QString &text) override;
    void entryAccepted() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_entry;
    QLineEdit *m_line;
    ToneKeys m_keys;
};

} // namespace brivola
