#pragma once
// The pinyin input method of every Chinese entry box: the learner types toneless pinyin (ni, zh)
// into a small input box, a label shows ten candidate characters of all syllables that begin
// with it ("  1 你 2 呢 ... 0 腻  >"), "," and "." page back and forth, a digit or a blank picks a
// candidate and adds it to the window's Chinese text (and its code to the window's code list).
// Digits and punctuation typed into the empty box become full-width characters; Ctrl+Space
// switches to the traditional set, or hides the window once that set is loaded.
//
// The state machine knows nothing of widgets: a window implements PinyinInputHost and forwards
// key-down and text-change events (see input/ui/pinyininputbinder.h for the Qt binding).

#include "input/chartables.h"

#include <QString>
#include <optional>

namespace brivola {

class PinyinInputHost {
public:
    virtual ~PinyinInputHost() = default;
    virtual QString inputText() const = 0;
    // Replaces the input box's text; the caret goes to the end. The binder does not report this
    // change back to the state machine.
    virtual void setInputText(const QString &text) = 0;
    virtual int caretPosition() const = 0;
    virtual void focusInput() = 0;
    virtual void setCandidateLabel(const QString &text) = 0;
    virtual QString chineseText() const = 0;
    virtual void setChineseText(const QString &text) = 0;
    // A chosen or full-width character arrives; code is its CharNumber, empty for full-width
    // characters and line breaks (they get no code-list entry).
    virtual void appendChinese(const QString &text, const QString &code) = 0;
    // The last character of the Chinese box went; dropCode tells whether it had a code entry.
    virtual void removedLastChinese(bool dropCode) = 0;
    // Ctrl+Space once the traditional set is loaded.
    virtual void hideWindow() = 0;
};

// Key codes as a United States keyboard gives them to key-down handlers.
namespace PinyinKeys {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
inline constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191,
                     Grave = 192, LeftBracket = 219, Backslash = 220, RightBracket = 221, Apostrophe = 222;
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
// The full-width character of a key and shift state typed into an empty input box (digits,
// shifted digits, punctuation), or a null QChar.
QChar fullWidthFor(int keyCode, int shift);
// The key and shift state that type a digit or punctuation character on a United States
// keyboard ('?' is Slash with Shift), or nullopt for any other character.
struct UsKey {
    int code;
    int shift;
};
std::optional<UsKey> usKeyFor(QChar typed);
} // namespace PinyinKeys

struct CandidateState {
    int first = 0;      // first entry of the candidate range; -1 after a lookup that found nothing
    int last = 0;       // last entry of the range
    int pageStart = 0;  // entry shown as candidate 1
    int pageEnd = 0;    // last entry shown
    bool pageShown = false;
    CharacterSet set = CharacterSet::Simplified; // the set whose entries the range counts
};

class PinyinInput {
public:
    explicit PinyinInput(PinyinInputHost &host) : m_host(host) {}

    // Key-down of the input box, before the box handles the key (the key is never swallowed).
    void PinyinInputKeyDown(int keyCode, int shift);
    // After every change of the input box's text.
    void PinyinInputChange();
    // The "Simplified"/"Traditional" choice of the window.
    void SelectCharacterSet(CharacterSet set);

    const CandidateState &state() const { return m_state; }
    // Called by the host while a chosen character arrives (appendChinese) to turn the choice
    // down: the page stays on show and the typed key leaves the input box, so another key
    // chooses again from the same page.
    void refuseChoice() { m_choiceRefused = true; }
    // The label for a page of candidates: "  1 你 2 呢 ... 0 腻  >"; "< " in front when an earlier
    // page exists, " >" at the end when a later one does.
    static QString pageLabel(const CandidateState &state);

private:
    void showPage();
    // Looks the input box's text up in the loaded set and shows the first page of what it finds.
    void lookUp();
    // True when the range on show was found in the set that is loaded now: another set loaded
    // meanwhile (the option buttons, Ctrl+Space, the dictionary) puts other characters under
    // the same entry numbers.
    bool pageMatchesLoadedSet() const;
    void removeBeforeCaret(const QString &lowered, int caret);
    // False when the host refused the choice.
    bool choose(int k);

    PinyinInputHost &m_host;
    CandidateState m_state;
    bool m_choiceRefused = false;
};

} // namespace brivola
