#pragma once
// The keys that press a focused button-like control of our own (picture buttons, link captions).

#include <QKeyEvent>

namespace brivola {

// Space, Return or Enter (the keypad's too) without other modifiers.
inline bool isPressKey(const QKeyEvent &event)
{
    const int key = event.key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event.modifiers() & ~Qt::KeypadModifier);
}

} // namespace brivola
