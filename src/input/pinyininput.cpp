/*
 * Turns the key-downs and text changes of a small input box into Chinese text. Key-down comes
 * first and deals with what has to be known before the box changes: Ctrl+Space, Backspace or Enter
 * in an empty box, and full-width characters. The change that follows examines the character
 * before the caret and looks up, pages or chooses. A lookup stores an entry range, the page within
 * it and the set it was found in; paging and choosing work on these numbers, so both first compare
 * that set with the loaded one. All texts live in the host.
 */
#include "input/pinyininput.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"

namespace brivola {

namespace PinyinKeys {
namespace {
// The punctuation keys of a United States keyboard with their plain and shifted characters.
struct Punct { int key; char plain; char shifted; };
constexpr Punct PunctuationKeys[] = {
    {Semicolon, ';', ':'}, {Equals, '=', '+'}, {Comma, ',', '<'}, {Minus, '-', '_'}, {Period, '.', '>'},
    {Slash, '/', '?'}, {Grave, '`', '~'}, {LeftBracket, '[', '{'}, {Backslash, '\\', '|'},
    {RightBracket, ']', '}'}, {Apostrophe, '\'', '"'}};
// Indexed by the digit itself: position 0 holds ')' and position 2 holds '@', so the order must
// stay as it is.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";
} // namespace

// Digit 7 is key 55 and gives 0x37 + 0xFEE0 = U+FF17. A shift state other than none or Shift alone
// gives a null QChar, so Ctrl+5 adds no character.
QChar fullWidthFor(int keyCode, int shift)
{
    // Full-width forms lie at U+FEE0 above their ASCII characters.
    auto wide = [](char ascii) { return QChar(char16_t(ascii + 0xFEE0)); };
    if (keyCode >= 48 && keyCode <= 57) {
        if (shift == 0)
            return wide(char('0' + keyCode - 48));
        if (shift == Shift)
            return wide(ShiftedDigits[keyCode - 48]);
        return {};
    }
    for (const Punct &p : PunctuationKeys)
        if (p.key == keyCode) {
            if (shift == 0)
                return wide(p.plain);
            if (shift == Shift)
                return wide(p.shifted);
        }
    return {};
}

// Searches the tables of fullWidthFor in the other direction: '%' stands at position 5 of
// ShiftedDigits, so it gives key 53 with Shift.
std::optional<UsKey> usKeyFor(QChar typed)
{
    if (typed >= u'0' && typed <= u'9')
        return UsKey{48 + typed.digitValue(), 0};
    // This range check must come before the narrowing to char, which would otherwise fold U+0121
    // into '!'.
    if (typed.unicode() == 0 || typed.unicode() > 0x7E)
        return std::nullopt;
    const char c = char(typed.unicode());
    for (int d = 0; d < 10; ++d)
        if (ShiftedDigits[d] == c)
            return UsKey{48 + d, Shift};
    for (const Punct &p : PunctuationKeys) {
        if (p.plain == c)
            return UsKey{p.key, 0};
        if (p.shifted == c)
            return UsKey{p.key, Shift};
    }
    return std::nullopt;
}
} // namespace PinyinKeys

namespace {
// U+FF01 to U+FF5E are '!' to '~' moved up by 0xFEE0. These characters and line breaks were added
// with an empty code, so removing one must not drop a code entry.
bool isFullWidthOrBreak(QChar c) { return (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) || c == u'\n' || c == u'\r'; }
} // namespace

void PinyinInput::PinyinInputKeyDown(int keyCode, int shift)
{
    using namespace PinyinKeys;
    // The key has not reached the box yet, so this is the state before the key: a Backspace that
    // deletes the last letter still finds the box filled and leaves the Chinese text alone.
    const bool empty = m_host.inputText().isEmpty();
    if (keyCode == Space && shift == Ctrl) {
        if (shared().ExtendedSetLoaded) {
            m_host.hideWindow();
        } else {
            loadCharacterSet(CharacterSet::Traditional);
            // The typed text and the page on show belong to the set loaded before, so both are
            // dropped along with the label.
            m_host.setInputText(QString());
            m_host.setCandidateLabel(QString());
            m_state.pageShown = false;
        }
        return;
    }
    if ((keyCode == Space && shift == 0 && empty) || keyCode == Tab || (keyCode >= Left && keyCode <= Down))
        return;
    if (keyCode == Backspace) {
        const QString chinese = m_host.chineseText();
        if (empty && !chinese.isEmpty()) {
            const QChar gone = chinese.back();
            m_host.setChineseText(chinese.left(chinese.size() - 1));
            m_host.removedLastChinese(!isFullWidthOrBreak(gone));
            m_host.focusInput();
        }
        return;
    }
    if (!empty)
        return;
    if (keyCode == Enter) {
        // A line break goes after the text (it gets no code-list entry).
        m_host.appendChinese(QStringLiteral("\n"), QString());
        m_host.focusInput();
        return;
    }
    const QChar wide = fullWidthFor(keyCode, shift);
    if (!wide.isNull()) {
        // The key still reaches the box afterwards; PinyinInputChange then clears the lone digit
        // or punctuation mark it leaves there.
        m_host.appendChinese(QString(wide), QString());
        m_host.setInputText(QString());
    }
}

// Needs a caret of at least 1. The character becomes a blank and blanks at the end are cut off, so
// "ni," turns into "ni " and then "ni".
void PinyinInput::removeBeforeCaret(const QString &lowered, int caret)
{
    QString s = lowered;
    s[caret - 1] = u' ';
    while (s.endsWith(u' '))
        s.chop(1);
    m_host.setInputText(s);
}

void PinyinInput::PinyinInputChange()
{
    const QString original = m_host.inputText();
    const QString s = original.toLower();
    // The caret is read before the lower-cased text is written back, because setInputText moves it
    // to the end.
    int caret = qBound(0, m_host.caretPosition(), static_cast<int>(s.size()));
    if (s != original)
        m_host.setInputText(s);
    if (caret == 0)
        return;
    const QChar c = s.at(caret - 1);

    if ((c == u',' || c == u'.' || c == u'<' || c == u'>') && s.size() > 1) {
        removeBeforeCaret(s, caret);
        if (m_state.first < 0 || !m_state.pageShown)
            return; // nothing to page through after a lookup that found nothing
        if (!pageMatchesLoadedSet()) {
            lookUp(); // the page on show belongs to the set loaded before
            return;
        }
        if (c == u',' || c == u'<') {
            // Already on the first page. Pages start at first plus a multiple of ten, so stepping
            // back by ten cannot pass it.
            if (m_state.pageStart == m_state.first)
                return;
            m_state.pageStart -= 10;
            m_state.pageEnd = m_state.pageStart + 9;
        } else {
            if (m_state.last - m_state.pageEnd <= 0)
                return;
            m_state.pageStart += 10;
            // The last page may be short: for entries 100 to 125 the pages end at 109, 119 and
            // 125, since only 6 entries remain after 119.
            m_state.pageEnd = m_state.last - m_state.pageEnd >= 10 ? m_state.pageEnd + 10 : m_state.last;
        }
        showPage();
        return;
    }
    if ((c >= u'a' && c <= u'z') || c == u':') {
        if (c == u':' && s.size() == 1) {
            removeBeforeCaret(s, caret);
            return;
        }
        lookUp();
        return;
    }
    if (c == u' ' || c.isDigit()) {
        if (s.size() == 1) {
            m_host.setInputText(QString());
            return;
        }
        const int digit = c.digitValue();
        // Offset on the page: a blank or 1 gives 0, 9 gives 8, and 0 stands for the tenth
        // candidate, offset 9. On a page from 120 to 125 the key 7 gives entry 126 and is turned
        // away.
        const int k = c == u' ' ? 0 : (digit == 0 ? 9 : digit - 1);
        if (!m_state.pageShown || m_state.pageStart + k > m_state.pageEnd) {
            removeBeforeCaret(s, caret); // no such candidate on the page
            return;
        }
        if (!pageMatchesLoadedSet()) {
            // The entry number would pick a character of the other set, not the one on show:
            // show the candidates of the loaded set instead and let the learner choose again.
            removeBeforeCaret(s, caret);
            lookUp();
            return;
        }
        if (!choose(k))
            removeBeforeCaret(s, caret);
        return;
    }
    removeBeforeCaret(s, caret);
}

bool PinyinInput::choose(int k)
{
    const QString chosen = CharacterTables::instance().character(m_state.pageStart + k);
    // Cleared before appendChinese because the host may call refuseChoice during that call. On a
    // refusal the label and page stay, and the caller takes the key out of the box.
    m_choiceRefused = false;
    if (!chosen.isEmpty()) // the code comes from the character itself, whichever set is loaded
        m_host.appendChinese(chosen, CharCode::charNumber(chosen.at(0)));
    if (m_choiceRefused) {
        m_choiceRefused = false;
        return false;
    }
    m_host.setCandidateLabel(QString());
    m_state.pageShown = false;
    m_host.setInputText(QString());
    return true;
}

// The page on show is not redrawn here; the next paging or choosing key notices the changed set
// and looks the text up again.
void PinyinInput::SelectCharacterSet(CharacterSet set)
{
    loadCharacterSet(set);
    m_host.focusInput();
}

QString PinyinInput::pageLabel(const CandidateState &st)
{
    QString label = st.first != st.pageStart ? QStringLiteral("< ") : QStringLiteral("  ");
    const CharacterTables &tables = CharacterTables::instance();
    int n = 1;
    // The number is printed modulo 10, so the tenth candidate carries the 0 that chooses it.
    for (int i = st.pageStart; i <= st.pageEnd; ++i, ++n)
        label += QString::number(n % 10) + QLatin1Char(' ') + tables.character(i) + QLatin1Char(' ');
    if (st.last != st.pageEnd)
        label += QStringLiteral(" >");
    return label;
}

void PinyinInput::showPage()
{
    m_host.setCandidateLabel(pageLabel(m_state));
    m_state.pageShown = true;
}

void PinyinInput::lookUp()
{
    const SyllableIndexEntry range = FindSyllableRange(m_host.inputText());
    m_state.first = range.first;
    m_state.last = range.last;
    // Only first and last have changed by now. pageStart, pageEnd and set still describe the page
    // in the label, so a digit can choose from it while paging stops at the negative first.
    if (range.first < 0)
        return; // the label keeps the page it showed
    m_state.set = CharacterTables::instance().characterSet();
    m_state.pageStart = range.first;
    // Eleven entries or more fill a page of ten; with ten or fewer the page ends at the last
    // entry.
    m_state.pageEnd = range.last - range.first >= 10 ? range.first + 9 : range.last;
    showPage();
}

bool PinyinInput::pageMatchesLoadedSet() const
{
    return m_state.set == CharacterTables::instance().characterSet();
}

} // namespace brivola
