#include "input/pinyintrans.h"

namespace brivola {

namespace {
bool isVowel(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'a': case u'e': case u'i': case u'o': case u'u': case 0x00FC:
        return true;
    default:
        return false;
    }
}

bool isPinyinLetter(QChar c) { return c.isLetter() || c == u':'; }

// "u:" and "v" written for ü, as ü.
QString withUmlaut(QString text)
{
    text.replace(QStringLiteral("u:"), QStringLiteral("\u00FC"));
    text.replace(QStringLiteral("U:"), QStringLiteral("\u00DC"));
    text.replace(QLatin1Char('v'), QChar(0x00FC));
    text.replace(QLatin1Char('V'), QChar(0x00DC));
    return text;
}

// Index in s (within [from, to)) of the vowel that carries the mark, or -1.
int markedVowel(const QString &s, int from, int to)
{
    for (char16_t wanted : {u'a', u'e'})
        for (int k = from; k < to; ++k)
            if (s.at(k).toLower() == QChar(wanted))
                return k;
    for (int k = from; k + 1 < to; ++k)
        if (s.at(k).toLower() == u'o' && s.at(k + 1).toLower() == u'u')
            return k;
    for (int k = to - 1; k >= from; --k)
        if (isVowel(s.at(k)))
            return k;
    return -1;
}
} // namespace

QChar toneMark(int tone)
{
    static const char16_t marks[] = {0x0304, 0x0301, 0x030C, 0x0300};
    return tone >= 1 && tone <= 4 ? QChar(marks[tone - 1]) : QChar();
}

QString PinyinTrans(const QString &s, const PinyinTransOptions &options)
{
    QString out;
    int pending = 0; // start of the text not yet written
    bool anyTone = false;
    bool anyNeutral = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool afterLetter = i > 0 && isPinyinLetter(s.at(i - 1));
        if (c == u'5' && afterLetter && options.removeNeutralDigit) {
            out += QStringView(s).mid(pending, i - pending);
            pending = i + 1;
            anyNeutral = true;
            continue;
        }
        const int tone = c.unicode() - u'0';
        if (tone < 1 || tone > 4 || !afterLetter)
            continue;
        // The syllable the digit closes: the letters right before it.
        int start = i;
        while (start > pending && isPinyinLetter(s.at(start - 1)))
            --start;
        // Word lists from elsewhere write ü as "u:" ("lu:4", "nu:e4"), pinyin keyboards as "v"
        // ("lv4", "nve4"): the syllable takes "ü".
        const QString syllable = withUmlaut(s.mid(start, i - start));
        const int v = markedVowel(syllable, 0, int(syllable.size()));
        if (v < 0)
            continue; // a syllable without a vowel keeps its digit
        anyTone = true;
        out += QStringView(s).mid(pending, start - pending);
        out += QStringView(syllable).left(v + 1);
        out += toneMark(tone);
        out += QStringView(syllable).mid(v + 1);
        pending = i + 1;
    }
    if (!anyTone && !(anyNeutral && options.neutralOnlyReading))
        return options.unchangedWithoutTones ? s : QString();
    out += QStringView(s).mid(pending);
    if (options.precomposed)
        out = out.normalized(QString::NormalizationForm_C);
    return out;
}

QString comparedReading(const QString &reading)
{
    QString t = readingWithMarks(reading).toLower();
    t.removeIf([](QChar c) { return c.isSpace(); });
    return withUmlaut(t).normalized(QString::NormalizationForm_C);
}

} // namespace brivola
