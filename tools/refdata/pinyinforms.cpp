/*
 * Converts readings between marked syllables, tone digits and combining marks by string work
 * alone, without state. The table of four marks serves both directions: its index plus one is the
 * tone. Going to digits, the marks are taken out of the decomposed syllable; going to marks,
 * markPosition chooses the letter that the mark follows.
 */
#include "pinyinforms.h"

#include <QStringList>

namespace brivola::refdata {

namespace {
const char16_t kMarks[4] = {u'\u0304', u'\u0301', u'\u030C', u'\u0300'};

bool isVowel(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'a': case u'e': case u'i': case u'o': case u'u': case u'\u00FC':
        return true;
    default:
        return false;
    }
}

// Index of the letter that takes the tone mark in one syllable, or -1.
int markPosition(const QString &s)
{
    const QString lower = s.toLower();
    int i = lower.indexOf(QLatin1Char('a'));
    if (i >= 0)
        return i;
    i = lower.indexOf(QLatin1Char('e'));
    if (i >= 0)
        return i;
    i = lower.indexOf(QLatin1String("ou"));
    if (i >= 0)
        return i;
    // Only syllables without a, e and ou get here: guo gives 2 for its o, gui gives 2 for its i.
    for (int k = s.size() - 1; k >= 0; --k)
        if (isVowel(s.at(k)))
            return k;
    // Syllabic nasals (m2, n2, ng2) carry the mark on their first letter.
    if (!lower.isEmpty() && (lower.at(0) == QLatin1Char('m') || lower.at(0) == QLatin1Char('n')))
        return 0;
    return -1;
}
} // namespace

QString toneDigitFromMarked(const QString &syllable)
{
    // Decomposition turns ǚ into u, diaeresis and caron. Only the caron is in kMarks, so composing
    // the rest again at the end restores ü, and nǚ becomes nü3.
    const QString decomposed = syllable.normalized(QString::NormalizationForm_D);
    int tone = 5;
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        bool mark = false;
        for (int t = 0; t < 4; ++t)
            if (c.unicode() == kMarks[t]) {
                tone = t + 1;
                mark = true;
            }
        if (!mark)
            base.append(c);
    }
    return base.normalized(QString::NormalizationForm_C) + QString::number(tone);
}

QString cedictToToneDigit(const QString &reading)
{
    QString out = reading;
    out.replace(QLatin1String("u:"), QStringLiteral("\u00FC"));
    out.replace(QLatin1String("U:"), QStringLiteral("\u00DC"));
    return out;
}

QString toneMarkFromDigits(const QString &reading)
{
    QString out;
    out.reserve(reading.size() + 4);
    const QStringList tokens = reading.split(QLatin1Char(' '));
    for (int n = 0; n < tokens.size(); ++n) {
        if (n > 0)
            out.append(QLatin1Char(' '));
        const QString &token = tokens.at(n);
        const QChar last = token.isEmpty() ? QChar() : token.back();
        // Empty tokens pass through here as well, so repeated spaces survive, and a digit standing
        // alone is kept.
        if (token.size() < 2 || last < QLatin1Char('1') || last > QLatin1Char('5')) {
            out.append(token);
            continue;
        }
        QString syllable = token.left(token.size() - 1);
        const int tone = last.unicode() - u'0';
        if (tone <= 4) {
            const int at = markPosition(syllable);
            // In zhong1 the o is at 2, so the mark is inserted at 3, since a combining mark
            // follows its letter.
            if (at >= 0)
                syllable.insert(at + 1, QChar(kMarks[tone - 1]));
        }
        out.append(syllable);
    }
    return out;
}

} // namespace brivola::refdata
