/*
 * Feeds the key presses and edits of a line edit to the input method and carries out what the
 * method asks of the widgets. The event filter sees a key press before the box does, translates it
 * with keyCodeOf() and shiftOf(), and lets the box handle it afterwards. The resulting edit then
 * arrives through textChanged, so the method gets the key first and the changed text second. Text
 * the method writes itself is kept out of that path by m_writing. Characters added to or removed
 * from the Chinese box are reported through optional callbacks.
 */
#include "input/ui/pinyininputbinder.h"

#include "common/sharedstate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brivola {

PinyinInputBinder::PinyinInputBinder(QLineEdit *input, QLabel *candidates, QWidget *chineseBox, QWidget *window)
    : QObject(input), m_input(input), m_label(candidates), m_chinese(chineseBox), m_window(window), m_method(*this)
{
    m_input->installEventFilter(this);
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        if (!m_writing)
            m_method.PinyinInputChange();
    });
}

namespace {
// A digit or punctuation mark counts by the character it typed, as the United States keyboard
// types it, so that a German # or a French 1 (a shifted key there) gives the full-width # and 1.
std::optional<PinyinKeys::UsKey> typedUsKey(const QKeyEvent &event)
{
    // With Ctrl or Alt held the text does not count, and the callers go by the key itself and its
    // modifiers.
    if (event.text().size() != 1 || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return std::nullopt;
    return PinyinKeys::usKeyFor(event.text().at(0));
}
} // namespace

// The typed character decides first, the key only when that lookup gives nothing. Ctrl+5, for
// example, skips the lookup and gives 48 + 5 = 53.
int PinyinInputBinder::keyCodeOf(const QKeyEvent &event)
{
    using namespace PinyinKeys;
    if (const auto typed = typedUsKey(event))
        return typed->code;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + key - Qt::Key_0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + key - Qt::Key_A;
    switch (key) {
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Enter;
    case Qt::Key_Space: return Space;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    // The shifted digits share the code of their digit: ")" gives 48 just as Key_0 does. The
    // difference between the two lies only in shiftOf().
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return Semicolon;
    case Qt::Key_Equal: case Qt::Key_Plus: return Equals;
    case Qt::Key_Comma: case Qt::Key_Less: return Comma;
    case Qt::Key_Minus: case Qt::Key_Underscore: return Minus;
    case Qt::Key_Period: case Qt::Key_Greater: return Period;
    case Qt::Key_Slash: case Qt::Key_Question: return Slash;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return Grave;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return LeftBracket;
    case Qt::Key_Backslash: case Qt::Key_Bar: return Backslash;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return RightBracket;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return Apostrophe;
    // The event filter does not pass a key with -1 on to the method.
    default: return -1;
    }
}

int PinyinInputBinder::shiftOf(const QKeyEvent &event)
{
    // This must use the same lookup as keyCodeOf(), so that code and shift describe one and the
    // same key. The modifiers really held are then ignored.
    if (const auto typed = typedUsKey(event))
        return typed->shift;
    const Qt::KeyboardModifiers m = event.modifiers();
    int shift = 0;
    if (m & Qt::ShiftModifier)
        shift |= PinyinKeys::Shift;
    if (m & Qt::ControlModifier)
        shift |= PinyinKeys::Ctrl;
    if (m & Qt::AltModifier)
        shift |= PinyinKeys::Alt;
    // Shifted punctuation reported without the modifier (some keyboards) still counts as shifted.
    static const QString shifted = QStringLiteral("!@#$%^&*():+<_>?~{|}\"");
    if (!(m & Qt::ShiftModifier) && event.text().size() == 1 && shifted.contains(event.text()))
        shift |= PinyinKeys::Shift;
    return shift;
}

bool PinyinInputBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCodeOf(*key);
        if (code >= 0)
            m_method.PinyinInputKeyDown(code, shiftOf(*key));
    }
    // The base class returns false, so the box still processes the key, even when the method has
    // acted on it.
    return QObject::eventFilter(watched, event);
}

QString PinyinInputBinder::inputText() const { return m_input->text(); }

void PinyinInputBinder::setInputText(const QString &text)
{
    // setText() emits textChanged before it returns. Without the flag the method would take its
    // own write for typing and be called again from within it.
    m_writing = true;
    m_input->setText(text);
    m_writing = false;
}

int PinyinInputBinder::caretPosition() const { return m_input->cursorPosition(); }
void PinyinInputBinder::focusInput() { m_input->setFocus(); }
void PinyinInputBinder::setCandidateLabel(const QString &text) { m_label->setText(text); }

QString PinyinInputBinder::chineseText() const
{
    // The three box types are tried in turn. With another widget, or none, the text reads as empty
    // and setChineseText() does nothing.
    if (auto *e = qobject_cast<QLineEdit *>(m_chinese))
        return e->text();
    if (auto *e = qobject_cast<QTextEdit *>(m_chinese))
        return e->toPlainText();
    if (auto *e = qobject_cast<QPlainTextEdit *>(m_chinese))
        return e->toPlainText();
    return {};
}

void PinyinInputBinder::setChineseText(const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(m_chinese))
        e->setText(text);
    else if (auto *e = qobject_cast<QTextEdit *>(m_chinese))
        e->setPlainText(text);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(m_chinese))
        e->setPlainText(text);
}

void PinyinInputBinder::appendChinese(const QString &text, const QString &code)
{
    // The text goes to the end, wherever the cursor stands. The box is written first, so the
    // callback already finds the new character in it.
    setChineseText(chineseText() + text);
    if (onAppended)
        onAppended(text, code);
}

void PinyinInputBinder::removedLastChinese(bool dropCode)
{
    if (onRemoved)
        onRemoved(dropCode);
}

void PinyinInputBinder::hideWindow()
{
    // A callback replaces the default completely, so this window is then hidden only if the
    // callback does it.
    if (onHide) {
        onHide();
        return;
    }
    if (auto *hooks = MainWindowHooks::instance()) {
        m_window->hide();
        hooks->showMain();
    }
}

} // namespace brivola
