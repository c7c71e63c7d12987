#include "input/tonekeys.h"

#include "input/pinyininput.h"
#include "input/pinyintrans.h"

namespace brivola {

namespace {
constexpr QChar Umlaut = QChar(0x00FC);

// A letter of a syllable still without its mark (combining marks and Chinese end the syllable).
bool isSyllableLetter(QChar c) { return (c.isLetter() && c.unicode() < 0x0300) || c == u':'; }
} // namespace

std::optional<ToneEdit> ToneKeys::applyToneDigit(const QString &text, int caret, QChar digit)
{
    const int tone = digit.digitValue();
    if (tone < 1 || tone > 5)
        return std::nullopt;
    caret = qBound(0, caret, int(text.size()));
    int start = caret;
    while (start > 0 && isSyllableLetter(text.at(start - 1)))
        --start;
    const QString syllable = text.mid(start, caret - start);
    if (!syllable.isEmpty()) {
        if (tone == 5)
            return ToneEdit{text, caret}; // the neutral tone has no mark
        const QString marked = PinyinTrans(syllable + digit);
        if (marked != syllable + digit)
            return ToneEdit{text.left(start) + marked + text.mid(caret), int(start + marked.size())};
    }
    // After a mark, a blank or a syllable without a vowel the mark goes on the character before
    // the caret; a 5 there is typed as it is.
    if (tone == 5)
        return std::nullopt;
    return ToneEdit{text.left(caret) + toneMark(tone) + text.mid(caret), caret + 1};
}

bool ToneKeys::ToneKeyDown(int keyCode)
{
    if (keyCode != PinyinKeys::Backspace || !m_host.entryText().isEmpty() || m_host.lineText().isEmpty())
        return false;
    m_host.setLineText(m_host.lineText().chopped(1));
    return true;
}

bool ToneKeys::ToneKeyPress(QChar key)
{
    if (key == u'\r' || key == u'\n') {
        m_host.setLineText(m_host.entryText());
        m_host.entryAccepted();
        return true;
    }
    if (const auto edit = applyToneDigit(m_host.entryText(), m_host.entryCaret(), key)) {
        m_host.setEntryText(edit->text, edit->caret);
        return true;
    }
    if (key == u'u') {
        m_umlautState = 1;
        return false;
    }
    if (key != u'.' || m_umlautState == 0)
        return false;
    if (m_umlautState == 1) {
        m_umlautState = 2;
        return false;
    }
    // The second full stop: "u." before the caret becomes ü. Anything typed in between (other
    // keys leave the state as it is) keeps this full stop an ordinary one.
    m_umlautState = 0;
    const QString text = m_host.entryText();
    const int caret = qBound(0, m_host.entryCaret(), int(text.size()));
    if (!text.left(caret).endsWith(QStringLiteral("u.")))
        return false;
    m_host.setEntryText(text.left(caret - 2) + Umlaut + text.mid(caret), caret - 1);
    return true;
}

void ToneKeys::PinyinBoxLostFocus()
{
    const QString entry = m_host.entryText();
    if (entry.isEmpty())
        return;
    m_host.setLineText(entry);
    m_host.setEntryText(QString(), 0);
}

} // namespace brivola
