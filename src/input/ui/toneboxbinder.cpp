/*
 * Passes key presses and loss of focus of a pinyin box to the tone keys and writes their results
 * back. The tone keys see a key before the box does, and their answer decides whether the box gets
 * it at all.
 */
#include "input/ui/toneboxbinder.h"

#include "input/pinyininput.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace brivola {

ToneBoxBinder::ToneBoxBinder(QLineEdit *entry, QLineEdit *line, QObject *parent)
    : QObject(parent), m_entry(entry), m_line(line), m_keys(*this)
{
    m_entry->installEventFilter(this);
}

QString ToneBoxBinder::entryText() const { return m_entry->text(); }
int ToneBoxBinder::entryCaret() const { return m_entry->cursorPosition(); }

void ToneBoxBinder::setEntryText(const QString &text, int caret)
{
    m_entry->setText(text);
    // setText() moves the cursor to the end, so the caret has to be set after it.
    m_entry->setCursorPosition(caret);
}

QString ToneBoxBinder::lineText() const { return m_line ? m_line->text() : QString(); }

void ToneBoxBinder::setLineText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
}

void ToneBoxBinder::entryAccepted()
{
    if (onAccepted)
        onAccepted();
}

bool ToneBoxBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true swallows the key, so the box does not handle it a second time.
        if (key->key() == Qt::Key_Backspace)
            return m_keys.ToneKeyDown(PinyinKeys::Backspace);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return m_keys.ToneKeyPress(u'\r');
        // Keys without a single character of text, such as the arrows, go straight to the box.
        return key->text().size() == 1 && m_keys.ToneKeyPress(key->text().at(0));
    }
    // The focus event is passed on, since the box needs it too.
    if (watched == m_entry && event->type() == QEvent::FocusOut)
        m_keys.PinyinBoxLostFocus();
    return QObject::eventFilter(watched, event);
}

} // namespace brivola
