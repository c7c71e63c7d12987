#pragma once
// The tone keys of a pinyin entry box, the same in every window that has one: the learner types
// letters and a tone digit, and the syllable just typed becomes tone-marked pinyin in standard
// orthography ("hao3" gives hǎo, "gou3" gǒu, "ma5" ma); a digit typed right after the vowel that
// carries the mark works as well ("ha3o"). "u" followed by two full stops types ü. Enter hands
// the box's text to the pinyin line it feeds, and so does leaving the box; Backspace in the
// empty box shortens that line.
//
// No widgets here: a window (or a test front end) implements ToneKeysHost and forwards the key
// events (see input/ui/toneboxbinder.h for the Qt binding).

#include <QChar>
#include <QString>
#include <optional>

namespace brivola {

class ToneKeysHost {
public:
    virtual ~ToneKeysHost() = default;
    // The entry box the learner types into.
    virtual QString entryText() const = 0;
    virtual int entryCaret() const = 0;
    virtual void setEntryText(const QString &text, int caret) = 0;
    // The pinyin line that receives the finished entry.
    virtual QString lineText() const = 0;
    virtual void setLineText(const QString &text) = 0;
    // Enter handed the entry to the line: the window moves the focus on.
    virtual void entryAccepted() = 0;
};

// The entry box's text and caret after a tone key.
struct ToneEdit {
    QString text;
    int caret = 0;
};

class ToneKeys {
public:
    explicit ToneKeys(ToneKeysHost &host) : m_host(host) {}

    // Key-down of the entry box with the key code of input/pinyininput.h (PinyinKeys). Returns
    // true when the key was handled and must not reach the box.
    bool ToneKeyDown(int keyCode);
    // A character typed into the entry box ('\r' for Enter). Returns true when the key was
    // handled and must not reach the box.
    bool ToneKeyPress(QChar key);
    // The entry box lost the focus.
    void PinyinBoxLostFocus();
    // Forgets a half-typed ü (a new word starts).
    void reset() { m_umlautState = 0; }

    // The entry after tone digit 1 to 5 is typed at the caret, or nullopt when the digit is an
    // ordinary character there (5 with no syllable before it, any other character).
    static std::optional<ToneEdit> applyToneDigit(const QString &text, int caret, QChar digit);

private:
    ToneKeysHost &m_host;
    // Progress of u, full stop, full stop: 0 nothing, 1 after u, 2 after the first full stop.
    int m_umlautState = 0;
};

} // namespace brivola
